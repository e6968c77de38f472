// The long-lived advertising services of the game: the ad manager with its real-time timer and
// its overlays, the app-open ad component, the remote-configuration start-up and the consent
// form, all on one object "GMAdsManager" that survives scene loads. The splash scene makes them
// before anything calls them.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace AdServices {
inline constexpr const char* kObjectName = "GMAdsManager";
inline constexpr const char* kRemoteAdSwitch = "ads_on";

// Makes the services unless a live ad manager already exists; returns the manager's object.
Ref<GameObject> MakeAdServices();
}  // namespace AdServices
