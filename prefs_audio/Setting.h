// The pop-out settings panel: a sound toggle and a vibration toggle, opened and closed by the
// settings button through the animator states "Open" and "Close", and closed by any touch
// outside the user interface. Sound off also silences every source that is playing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Animation.h"
#include "platform/render/UI.h"

class Setting : public ScriptBehaviour {
public:
    static constexpr int kUILayer = 5;

    Ref<Toggle> SoundToggle;
    Ref<Toggle> VibrationToggle;
    Ref<Animator> SettingAnimator;  // may be empty
    // The check image shows "on", the other "off"; the sound pair may be empty.
    Ref<Image> SoundImage;
    Ref<Image> SoundCheckImage;
    Ref<Image> VibrationImage;
    Ref<Image> VibrationCheckImage;
    bool settingIsOpen = false;

    void Start() override;
    void Update() override;

    void ToggleAnimator();
    void OnSoundChanged(bool value);
    void OnVibrationChanged(bool value);
    // Whether the pointer is over an element of the user-interface layer.
    bool IsPointerOverUIElement() const;
};
