// The locked-item marker of the control the player has just pressed, for the race's tray and
// screen buttons. A press that carries none (the selection went elsewhere, or the control has no
// marker) is a scene fault: it is logged and the operation does nothing.
#pragma once

#include <string>

#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/input/EventSystem.h"
#include "platform/services/Debug.h"

inline Ref<GameWork::Scripts::RewardBaseUnlock> PressedLock(const std::string& operation) {
    const Ref<GameObject> pressed = EventSystem::currentSelectedGameObject();
    auto lock = pressed ? pressed->GetComponent<GameWork::Scripts::RewardBaseUnlock>()
                        : Ref<GameWork::Scripts::RewardBaseUnlock>{};
    if (!lock)
        Debug::LogError(operation + ": the pressed control carries no lock marker (" +
                        (pressed ? pressed->name() : std::string("nothing pressed")) + "); nothing happens");
    return lock;
}
