// InputRecorder: writes a windowed session's input as a driver script, frame-exact: "frames N"
// between input lines, so the script replays the same input on the same engine frames. A key
// line takes two frames when replayed (down, then up), which the recorder takes off the gap that
// follows it.
#pragma once

#include <fstream>
#include <string>

class InputRecorder {
public:
    explicit InputRecorder(std::string header) : text_(std::move(header)) {}
    // Writes to `path` as the session goes (each input line at once), so a session that ends
    // badly still leaves its input up to the last line; Save then writes the whole script.
    bool Follow(const std::string& path, std::string& error);
    // One engine frame has been stepped.
    void Frame() { ++frame_; }
    // An input line that takes effect before the next frame.
    void Line(const std::string& line, int replayFrames = 0);
    // The script so far, ending with the frames stepped since the last input.
    std::string Text() const;
    bool Save(const std::string& path, std::string& error);
    long frame() const { return frame_; }

private:
    std::string text_;
    std::ofstream follow_;
    long frame_ = 0;
    long lastFrame_ = 0;
    long debt_ = 0;  // frames that replayed lines step by themselves, not yet taken off a gap
};
