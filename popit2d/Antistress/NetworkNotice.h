// The pop-it scene's "No internet" notice: a locked board pressed while the device is offline
// shows it (its advert cannot come); Retry does nothing while still offline, and once online
// hides the notice and lets the manager go on with the board; Later only hides it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Antistress {
class Popit2DManager;

class NetworkNotice : public ScriptBehaviour {
public:
    Ref<Popit2DManager> manager;

    // A board button was pressed: shows the notice when the board is still locked and offline.
    void BoardPressed(const Ref<GameObject>& boardButton);
    void Retry();
    void Later();
};
}  // namespace Antistress
