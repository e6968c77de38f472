/*
 * Runs a pop-out panel and its two settings. The change handlers write the Sound and Vibration
 * preferences and swap the paired images, while Update closes the open panel on a press outside
 * the interface layer. settingIsOpen links the two ways of closing: ToggleAnimator flips it, and
 * Update acts only while it is true.
 */
#include "prefs_audio/Setting.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"

namespace {
void Show(const Ref<Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

void Setting::Start() {
    // Only a stored 1 changes the toggle; with 0 or no key it keeps the state the scene gave it.
    if (Preferences::GetInt(PrefKeys::Sound, 0) == 1) {
        if (SoundToggle) SoundToggle->SetIsOn(false);
        Debug::Log("SoundEnable");
    }
    if (Preferences::GetInt(PrefKeys::Vibration, 0) == 1 && VibrationToggle) VibrationToggle->SetIsOn(false);
}

void Setting::Update() {
    const bool pressed = Input::GetMouseButtonDown(0) ||
                         (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
    // ToggleAnimator flips, so without the settingIsOpen test an outside press would open a closed
    // panel. Presses on the interface layer are left to its controls; otherwise a button that
    // calls ToggleAnimator would flip the panel twice.
    if (pressed && settingIsOpen && !IsPointerOverUIElement()) ToggleAnimator();
}

void Setting::ToggleAnimator() {
    if (SettingAnimator) SettingAnimator->Play(settingIsOpen ? "Close" : "Open");
    // Flips even without an animator, so the state still follows the calls.
    settingIsOpen = !settingIsOpen;
}

bool Setting::IsPointerOverUIElement() const {
    // The touch that just began, else the mouse: on a phone the finger is the pointer.
    glm::vec2 at{Input::mousePosition()};
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) at = Input::GetTouch(0).position;
    const Ref<GameObject> hit = EventSystem::RaycastUI(at);
    return hit && hit->layer() == kUILayer;
}

void Setting::OnSoundChanged(bool value) {
    if (value) {
        Preferences::SetInt(PrefKeys::Sound, 0);
        if (SoundImage) {
            Show(SoundImage, false);
            Show(SoundCheckImage, true);
        }
    } else {
        if (SoundImage) {
            Show(SoundImage, true);
            Show(SoundCheckImage, false);
        }
        Preferences::SetInt(PrefKeys::Sound, 1);
        // The stored setting does not reach sounds that have already started, so they are stopped
        // here; switching sound on again does not restart them.
        for (const auto& source : FindObjectsOfType<AudioSource>())
            if (source && source->isPlaying()) source->Stop();
    }
    Debug::Log(value ? "True" : "False");
}

void Setting::OnVibrationChanged(bool value) {
    Preferences::SetInt(PrefKeys::Vibration, value ? 0 : 1);
    if (VibrationCheckImage) {
        Show(VibrationCheckImage, value);
        Show(VibrationImage, !value);
    }
}
