// FrameQueue: work that a service stand-in hands to the main thread at a definite frame.
//
// Its clock counts frames of real time (60 a second, as the game steps both headless and in its
// window), so a load with a latency of 0.5 s completes 30 frames after it was asked for, in a
// Debug, a Release or a sanitizer build alike, and a recorded session replays to the same frame.
// Work is run by Advance, which the owner calls once a frame from its frame hook; it runs on the
// main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class FrameQueue {
public:
    static constexpr int kFramesPerSecond = 60;

    // Whole frames for a span in seconds, rounded up (0.5 s is 30 frames, 0.1 s is 6; 0 or less is 0).
    static long FramesFor(double seconds);
    // Frames that a step of `seconds` of real time counts for: the nearest whole number, and at
    // least one for any step forward (0 for none).
    static long FramesIn(double seconds);

    // Runs `fn` once the clock has moved `frames` frames on from now, in a RunDue that starts
    // after this call (a post from inside RunDue waits for the next one): posted during a frame's
    // Update with 0 frames it runs in the next frame, with 30 frames 30 frames later.
    void Post(long frames, std::function<void()> fn);
    // Moves the clock on by `frames` (0 or more).
    void Tick(long frames) { frame_ += frames > 0 ? frames : 0; }
    // Runs what is due, the earliest due first and in posting order among equals.
    void RunDue();
    void Advance(long frames) {
        Tick(frames);
        RunDue();
    }

    long frame() const { return frame_; }  // frames advanced so far
    std::size_t pending() const { return queue_.size(); }

private:
    struct Posted {
        long due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    long frame_ = 0;
    std::uint64_t seq_ = 0;
    std::vector<Posted> queue_;
};
