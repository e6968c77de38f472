/*
 * Turns the stored settings into the live master volume and haptics flag on first activation, and
 * makes the service on demand for scenes that need the flag.
 */
#include "prefs_audio/Dino/SoundManager.h"

#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"
#include "kit/SceneBuilders.h"
#include "prefs_audio/SoundClips.h"

namespace Dino {

void SoundManager::OnFirstActivation() {
    AudioListener::SetVolume(Preferences::GetInt(PrefKeys::SoundVolume, 0) != 0 ? 0.0f : 1.0f);
    SetHapticFlag();
}

void SoundManager::EnsureOne() {
    // A living service is kept, so repeated calls make no second one.
    if (Instance) return;
    // The dinosaur boards draw their pops from it.
    SceneBuilders::MakeSoundService<SoundManager>("Dino.SoundManager", SoundClips::DinoPops(), SoundClips::Interface());
}

void SoundManager::SetHapticFlag() {
    isHaptic = Preferences::GetInt(PrefKeys::HapticEnabled, 0) == 0;
    Debug::Log(std::string("is haptics in sound manager is ") + (isHaptic ? "True" : "False"));
}

}  // namespace Dino
