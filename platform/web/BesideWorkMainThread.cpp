// BesideWork in a browser page without threads: the work runs on the main thread at once; its
// callers still take the result at the frame they chose.
#include "platform/services/BesideWork.h"

bool BesideWork::HasThreads() { return false; }

void BesideWork::Run(std::function<void()> work) {
    if (work) work();
}

void BesideWork::WaitForAll() {}  // work is done as it is started
