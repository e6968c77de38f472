// BesideWork on a machine with threads: each piece of work on a worker thread of its own.
#include "platform/services/BesideWork.h"

#include <thread>

bool BesideWork::HasThreads() { return true; }

void BesideWork::Run(std::function<void()> work) { std::thread(std::move(work)).detach(); }
