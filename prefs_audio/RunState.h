// Class-wide values last for the process, which runs one engine. A process that runs several
// engines one after another (the tests, the driver) gives each the class-wide state of a fresh
// run: the first use in an engine says so, and the owner resets its values.
#pragma once

#include "platform/engine/Engine.h"

namespace RunState {

// True the first time it is asked for `Tag` in the current engine.
template <class Tag>
bool FirstUseInThisRun() {
    struct Mark {
        bool used = false;
    };
    auto& mark = Engine::Current().Service<Mark>();
    if (mark.used) return false;
    mark.used = true;
    return true;
}

}  // namespace RunState
