// The theme button of the pop-it boards: each press dresses the current board's background in
// the next of the kit's skies (after the last, the first again) and plays the click.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Antistress {
class Popit2DManager;

class ThemeCycle : public ScriptBehaviour {
public:
    Ref<Popit2DManager> manager;

    void Next();
    int step() const { return step_; }

private:
    int step_ = 0;  // 0: the board's own background
};
}  // namespace Antistress
