// A sound toggle and a vibration toggle bound to a preference facade. Written once for the two
// themed settings panels: `SettingUI` (the dinosaur facade, and its sound toggle also flips the
// master volume) and `SettingUIVarnel` (the Varnel facade, master volume untouched).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/UI.h"
#include "prefs_audio/SoundManager.h"

template <class Facade, bool kFlipsMasterVolume>
class SettingUIBase : public ScriptBehaviour {
public:
    Ref<Toggle> Sound;
    Ref<Toggle> Vibration;

    void Start() override {
        auto facade = Facade::Instance.get();
        if (!facade) return;  // the scene holds no facade: nothing to show
        if (Sound) Sound->SetIsOn(facade->Sound());
        if (Vibration) Vibration->SetIsOn(facade->Vibration());
    }

    void ToggleSound(bool value) {
        if (auto facade = Facade::Instance.get()) facade->SetSound(value);
        if constexpr (kFlipsMasterVolume) {
            // Flips rather than sets: toggle and volume stay in step as long as they start in step.
            if (auto sound = SoundManager::Instance.get()) sound->ToggleMusic();
        }
    }

    void ToggleVibration(bool value) {
        if (auto facade = Facade::Instance.get()) facade->SetVibration(value);
    }
};
