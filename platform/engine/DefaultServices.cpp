// The install list: what every engine brings up when it is made, in this order.
//
// Platform subsystems that need a frame hook (input, physics, pointer events, the preference
// commit, ...) add ONE line here calling their own Install function, which registers its hooks
// with Engine::AddFrameHook (keeping the subscriptions in a service made after the services the
// hooks use) and makes its services with Engine::Service<T>(). Keep each subsystem's logic in its
// own folder; this file only lists them. Services are destroyed in reverse order of creation, so
// install what others depend on first.
#include "platform/engine/DefaultServices.h"

#include "platform/engine/Engine.h"
#include "platform/internal/WorldHooks.h"
#include "platform/services/PlatformServices.h"

void InstallDefaultServices(Engine& engine) {
    InstallPlatformServices(engine);  // log file, preference store and its end-of-frame commit, random seed
    InstallWorldHooks(engine);        // input, 2D physics and triggers, pointer events, animation, audio
}
