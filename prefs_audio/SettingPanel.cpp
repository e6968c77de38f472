#include "prefs_audio/SettingPanel.h"

#include "kit/SceneUi.h"
#include "kit/ArtKit.h"

namespace SettingPanel {
namespace {

// The panel's scale from `from` to `to`; a closed panel (scale 0) is hidden too, so nothing of
// it is drawn or touched.
AnimationClipData ScaleClip(const char* name, float from, float to, const Ref<Transform>& panel) {
    AnimationClipData clip;
    clip.name = name;
    clip.length = 0.25f;
    clip.loop = false;
    AnimationClipData::Curve curve;
    curve.property = AnimationClipData::Property::Custom;
    curve.custom = [panel](glm::vec4 v) {
        if (!panel) return;
        panel->SetLocalScale({v.x, v.y, 1.0f});
        const bool shown = v.x > 0.001f;
        if (panel->gameObject()->activeSelf() != shown) panel->gameObject()->SetActive(shown);
    };
    // A little overshoot on the way open feels springy.
    if (to > from)
        curve.keys = {{0.0f, {from, from, 1, 0}}, {0.18f, {1.08f, 1.08f, 1, 0}}, {0.25f, {to, to, 1, 0}}};
    else
        curve.keys = {{0.0f, {from, from, 1, 0}}, {0.25f, {to, to, 1, 0}}};
    clip.curves.push_back(std::move(curve));
    return clip;
}

// A round plate with the "on" icon (the check image) and the "off" icon over it.
Ref<Toggle> IconToggle(const Ref<Transform>& parent, const std::string& name, glm::vec2 pos, KitIcon on, KitIcon off,
                       glm::vec4 colour, Ref<Image>& onImage, Ref<Image>& offImage) {
    using namespace SceneUi;
    auto plate = MakeImage(parent, name, ArtKit::RoundButton(KitIcon::Check, colour, 200), pos, {210, 210});
    plate->sprite = ArtKit::Solid({0, 0, 0, 0});
    auto toggle = plate->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = plate;
    onImage = MakeImage(plate->transform(), name + "On", ArtKit::RoundButton(on, colour, 200), {0, 0}, {210, 210}, false);
    offImage = MakeImage(plate->transform(), name + "Off", ArtKit::RoundButton(off, ArtKit::Hex(0xB8B0C8), 200), {0, 0},
                         {210, 210}, false);
    offImage->gameObject()->SetActive(false);
    return toggle;
}

}  // namespace

Ref<Setting> Build(const Ref<Transform>& canvas, glm::vec2 buttonPos) {
    using namespace SceneUi;
    auto root = MakeRect(canvas, "Setting", {0, 0}, {0, 0});
    Stretch(root);
    auto setting = root->gameObject()->AddComponent<Setting>();
    Ref<Setting> ref = setting;

    // The panel opens below the button, springing out of the corner next to it.
    const glm::vec2 panelSize{620.0f, 470.0f};
    auto panelRect = MakeRect(root, "SettingPanel", {buttonPos.x + 10.0f, buttonPos.y - 100.0f}, panelSize);
    panelRect->pivot = {0.85f, 1.0f};
    panelRect->SetAnchoredPosition({buttonPos.x + 10.0f, buttonPos.y - 100.0f});
    auto panel = panelRect->gameObject()->AddComponent<Image>();
    panel->sprite = ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.97f));
    panel->type = Image::Type::Sliced;
    auto p = panelRect;
    MakeText(p, "SettingTitle", "Settings", {0, 165}, {560, 90}, 64, Accent());

    Ref<Image> soundOn, soundOff, vibrationOn, vibrationOff;
    auto sound = IconToggle(p, "SoundToggle", {-140, -15}, KitIcon::SoundOn, KitIcon::SoundOff, ArtKit::Hex(0x5B8DEF),
                            soundOn, soundOff);
    auto vibration = IconToggle(p, "VibrationToggle", {140, -15}, KitIcon::VibrationOn, KitIcon::VibrationOff,
                                ArtKit::Hex(0xFF9F5A), vibrationOn, vibrationOff);
    MakeText(p, "SoundLabel", "Sound", {-140, -165}, {280, 70}, 44, Ink());
    MakeText(p, "VibrationLabel", "Vibration", {140, -165}, {280, 70}, 44, Ink());

    setting->SoundToggle = sound;
    setting->VibrationToggle = vibration;
    setting->SoundCheckImage = soundOn;
    setting->SoundImage = soundOff;
    setting->VibrationCheckImage = vibrationOn;
    setting->VibrationImage = vibrationOff;
    sound->onValueChanged.AddListener([ref](bool v) { if (ref) ref->OnSoundChanged(v); });
    vibration->onValueChanged.AddListener([ref](bool v) { if (ref) ref->OnVibrationChanged(v); });

    // The animator lives on the always-shown root, so it can bring the hidden panel back.
    auto animator = root->gameObject()->AddComponent<Animator>();
    animator->states["Open"] = ScaleClip("Open", 0.0f, 1.0f, panelRect);
    animator->states["Close"] = ScaleClip("Close", 1.0f, 0.0f, panelRect);
    setting->SettingAnimator = animator;
    panelRect->SetLocalScale({0.0f, 0.0f, 1.0f});  // closed until the button opens it
    panelRect->gameObject()->SetActive(false);

    MakeButton(root, "SettingButton", ArtKit::RoundButton(KitIcon::Settings, Accent(), 160), buttonPos, {150, 150},
               [ref] { if (ref) ref->ToggleAnimator(); });
    return setting;
}

}  // namespace SettingPanel
