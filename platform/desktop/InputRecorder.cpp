/*
 * Builds the script in memory, turning the frames stepped between input lines into waits, and
 * mirrors each addition to the followed file once one is open.
 */
#include "platform/desktop/InputRecorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

bool InputRecorder::Follow(const std::string& path, std::string& error) {
    follow_.open(path, std::ios::binary | std::ios::trunc);
    if (!follow_) {
        error = "cannot write " + path;
        return false;
    }
    follow_ << text_ << std::flush;
    return true;
}

void InputRecorder::Line(const std::string& line, int replayFrames) {
    long gap = frame_ - lastFrame_;
    // After a line with replayFrames 2, a gap of 5 writes "frames 3"; a gap of 1 writes no wait
    // and leaves 1 owed to the next gap.
    const long used = std::min(gap, debt_);
    gap -= used;
    debt_ -= used;
    std::string add;
    if (gap > 0) add += "frames " + std::to_string(gap) + "\n";
    add += line + "\n";
    text_ += add;
    if (follow_.is_open()) follow_ << add << std::flush;
    lastFrame_ = frame_;
    debt_ += replayFrames;
}

std::string InputRecorder::Text() const {
    // Works out the closing wait without changing any counter, so recording can go on afterwards.
    const long gap = std::max(0L, frame_ - lastFrame_ - debt_);
    std::string t = text_;
    if (gap > 0) t += "frames " + std::to_string(gap) + "\n";
    return t;
}

bool InputRecorder::Save(const std::string& path, std::string& error) {
    if (follow_.is_open()) follow_.close();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << Text();
    out.close();
    // Buffered output may fail only when flushed by close, hence this second check.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
