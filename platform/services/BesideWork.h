// BesideWork: work that may run beside the frames. The desktop gives it a worker thread; a
// browser page (built without threads) runs it on the main thread at once. Callers take the
// result at a frame they choose (waiting there if need be), so that frame is the same whichever
// way the work ran. Which of the two a build uses is chosen by the build (BesideWorkThreads.cpp
// or platform/web/BesideWorkMainThread.cpp), never by the callers.
#pragma once

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace BesideWork {

// True when work runs on a thread of its own (false: it has already run when Run returns).
bool HasThreads();

// Runs `work` beside the frames; nothing waits for it unless the work itself says when it is done.
void Run(std::function<void()> work);

// Waits until no work runs beside or waits to run: the end of a run calls it before what work
// may still read (the program's statics among it) goes. Never called from work itself.
void WaitForAll();

// Runs `work` beside the frames; its result through the future.
template <class T>
std::future<T> Start(std::function<T()> work) {
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
    std::future<T> result = task->get_future();
    Run([task] { (*task)(); });
    return result;
}

// How many pieces `work` units split into at `perPiece` units each (at most four; one where work
// cannot run beside).
inline int PiecesFor(long long work, long long perPiece) {
    return HasThreads() ? static_cast<int>(std::clamp(work / perPiece, 1LL, 4LL)) : 1;
}

// Runs piece(0) .. piece(count - 1): the first on the caller, the others beside it; returns when
// all are done.
inline void InPieces(int count, const std::function<void(int)>& piece) {
    std::vector<std::future<void>> beside;
    for (int k = 1; k < count; ++k) beside.push_back(Start<void>([&piece, k] { piece(k); }));
    piece(0);
    for (auto& f : beside) f.get();
}

}  // namespace BesideWork
