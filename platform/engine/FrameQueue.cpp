/*
 * Converts seconds into frames at 60 a second and holds posted callbacks in an unsorted list;
 * RunDue picks out those whose frame has come and calls them by due frame, then by posting number.
 */
#include "platform/engine/FrameQueue.h"

#include <algorithm>
#include <cmath>

long FrameQueue::FramesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;
    // The small allowance keeps 0.1 s at 6 frames although 0.1 * 60 is a hair above 6.
    return static_cast<long>(std::ceil(seconds * kFramesPerSecond - 1e-6));
}

long FrameQueue::FramesIn(double seconds) {
    if (!(seconds > 0.0)) return 0;
    // A step of 0.004 s is 0.24 frames and rounds to 0; the lower bound makes it 1, so the clock
    // still moves.
    return std::max(1L, std::lround(seconds * kFramesPerSecond));
}

void FrameQueue::Post(long frames, std::function<void()> fn) {
    queue_.push_back({frame_ + std::max(0L, frames), seq_++, std::move(fn)});
}

void FrameQueue::RunDue() {
    auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                       [&](const Posted& p) { return p.due > frame_; });
    // Due entries leave the queue before the first one runs, so a callback can Post without
    // upsetting this loop.
    std::vector<Posted> due(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
    queue_.erase(split, queue_.end());
    std::stable_sort(due.begin(), due.end(), [](const Posted& a, const Posted& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& p : due) p.fn();
}
