// Keeps the pop-it scene's in-game interface in step with the manager: opens the completion dialog
// once the confetti of a cleared board has finished (while the board is still being played), and
// shows the progress bar's track whenever the bar itself shows.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Antistress {
class Popit2DManager;

class PopitHud : public ScriptBehaviour {
public:
    Ref<Popit2DManager> manager;
    Ref<GameObject> barTrack;

    void LateUpdate() override;

private:
    bool confettiWasOn_ = false;
};
}  // namespace Antistress
