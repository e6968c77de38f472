// BesideWork on a machine with threads: each piece of work on a worker thread of its own. A
// worker that is done waits for the next piece instead of ending, so the bands and pieces of
// the start's pictures do not each pay for a new thread (its stack, its start and its exit).
#include "platform/services/BesideWork.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
struct Workers {
    std::mutex lock;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> queue;
    int waiting = 0;  // workers waiting for work; each piece queued is promised one of them
    int busy = 0;     // pieces queued or running

    void Serve() {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            ++waiting;
            wake.wait(held, [this] { return !queue.empty(); });
            --waiting;
            std::function<void()> work = std::move(queue.front());
            queue.pop_front();
            held.unlock();
            work();
            work = nullptr;  // what the work holds goes with it, not with the next piece
            held.lock();
            if (--busy == 0) idle.notify_all();
        }
    }
};

// Never destroyed: waiting workers still use it while the process exits.
Workers& TheWorkers() {
    static Workers* workers = new Workers;
    return *workers;
}
}  // namespace

bool BesideWork::HasThreads() { return true; }

void BesideWork::Run(std::function<void()> work) {
    Workers& w = TheWorkers();
    std::unique_lock<std::mutex> held(w.lock);
    w.queue.push_back(std::move(work));
    ++w.busy;
    // A piece never waits for a busy worker: work may wait for work queued after it.
    if (static_cast<std::size_t>(w.waiting) >= w.queue.size()) {
        held.unlock();
        w.wake.notify_one();
        return;
    }
    held.unlock();
    std::thread([&w] { w.Serve(); }).detach();
}

void BesideWork::WaitForAll() {
    Workers& w = TheWorkers();
    std::unique_lock<std::mutex> held(w.lock);
    w.idle.wait(held, [&w] { return w.busy == 0; });
}
