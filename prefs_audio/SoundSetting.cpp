/*
 * Keeps the listener's master volume, the stored SoundVolume preference and the button's picture
 * in step. The preference holds 1 for muted, and 0 or no entry for audible.
 */
#include "prefs_audio/SoundSetting.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Transform.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"

void SoundSetting::Start() {
    AudioListener::SetVolume(Preferences::GetInt(PrefKeys::SoundVolume, 0) != 0 ? 0.0f : 1.0f);
    ShowPicture(AudioListener::volume() != 1.0f ? soundOff : soundOn);
}

void SoundSetting::ToggleSound() {
    // Read once up front, as all three steps depend on the old volume: from 1 it shows soundOff,
    // stores 1 and sets 0.
    const float v = AudioListener::volume();
    ShowPicture(v != 1.0f ? soundOn : soundOff);
    Preferences::SetInt(PrefKeys::SoundVolume, v == 1.0f ? 1 : 0);
    AudioListener::SetVolume(v == 1.0f ? 0.0f : 1.0f);
}

void SoundSetting::ShowPicture(const SpriteRef& picture) {
    if (!soundButton) return;
    if (auto image = soundButton->GetComponent<Image>()) image->sprite = picture;
}
