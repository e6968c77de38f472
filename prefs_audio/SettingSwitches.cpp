/*
 * Builds two icon buttons, attaches to each the component that owns its setting, and gives that
 * component the on and off pictures and the button whose image it changes. A click runs the
 * component's toggle first and the caller's sound second.
 */
#include "prefs_audio/SettingSwitches.h"

#include <utility>

#include "kit/ArtKit.h"
#include "kit/SceneUi.h"
#include "prefs_audio/HapticSetting.h"
#include "prefs_audio/SoundSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UI.h"

namespace SettingSwitches {

Pictures MakePictures(int iconPx) {
    const glm::vec4 soundColour = ArtKit::Hex(0x5B8DEF), hapticColour = ArtKit::Hex(0xFF9F5A);
    const glm::vec4 offColour = ArtKit::Hex(0xB8B0C8);
    return {ArtKit::RoundButton(KitIcon::SoundOn, soundColour, iconPx), ArtKit::RoundButton(KitIcon::SoundOff, offColour, iconPx),
            ArtKit::RoundButton(KitIcon::Haptics, hapticColour, iconPx),
            ArtKit::RoundButton(KitIcon::VibrationOff, offColour, iconPx)};
}

void Make(const Ref<Transform>& parent, const Layout& l, std::function<void()> clickSound) {
    using namespace SceneUi;
    const Pictures art = MakePictures(l.iconPx);
    // Both click handlers outlive this call, so they share ownership of one copy of the callback,
    // which lasts as long as either handler does.
    auto click = std::make_shared<std::function<void()>>(std::move(clickSound));

    auto soundButton = MakeButton(parent, "SoundButton", art.soundOn, l.soundPos, l.size);
    auto sound = soundButton->gameObject()->AddComponent<SoundSetting>();
    sound->soundOn = art.soundOn;
    sound->soundOff = art.soundOff;
    sound->soundButton = soundButton;
    Ref<SoundSetting> soundRef = sound;
    soundButton->onClick.AddListener([soundRef, click] {
        if (soundRef) soundRef->ToggleSound();
        // The inner test allows an empty callback, since calling an empty std::function throws.
        if (*click) (*click)();
    });

    // The on picture is only the starting image; HapticSetting::Start replaces it with the one for
    // the stored state.
    auto hapticButton = MakeButton(parent, "HapticButton", art.hapticOn, l.hapticPos, l.size);
    auto haptic = hapticButton->gameObject()->AddComponent<HapticSetting>();
    haptic->hapticOn = art.hapticOn;
    haptic->hapticOff = art.hapticOff;
    haptic->hapticButton = hapticButton;
    Ref<HapticSetting> hapticRef = haptic;
    hapticButton->onClick.AddListener([hapticRef, click] {
        // The Ref is tested at click time: if it is empty the toggle is skipped, but the click
        // sound still runs.
        if (hapticRef) hapticRef->ToggleHaptics();
        if (*click) (*click)();
    });

    // The y axis points up, so the label is placed by subtraction: a button at y -15 with
    // labelBelow 150 puts it at -165.
    MakeText(parent, "SoundLabel", "Sound", {l.soundPos.x, l.soundPos.y - l.labelBelow}, l.labelSize, l.labelFont,
             Ink());
    MakeText(parent, "HapticLabel", "Haptics", {l.hapticPos.x, l.hapticPos.y - l.labelBelow}, l.labelSize,
             l.labelFont, Ink());
}

}  // namespace SettingSwitches
