#include "prefs_audio/SettingPanel.h"

#include "kit/ArtKit.h"
#include "kit/SceneUi.h"
#include "prefs_audio/SoundManager.h"
#include "prefs_audio/SettingSwitches.h"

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

constexpr int kSwitchPx = 200;
SpriteRef PanelArt() { return ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.97f)); }
SpriteRef ButtonArt() { return ArtKit::RoundButton(KitIcon::Settings, SceneUi::Accent(), 160); }

}  // namespace

ArtRequests AheadArt() {
    return {[] { PanelArt(); }, [] { ButtonArt(); }, [] { SettingSwitches::MakePictures(kSwitchPx); }};
}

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
    panel->sprite = PanelArt();
    panel->type = Image::Type::Sliced;
    auto p = panelRect;
    MakeText(p, "SettingTitle", "Settings", {0, 165}, {560, 90}, 64, Accent());

    // The same two switches as the main menu's, with the same meaning: sound is the whole game's
    // volume ("SoundVolume"), haptics the shared haptics flag ("HapticEnabled"). Each shows the
    // state the game is in when the scene starts, and a change holds here and in every later scene.
    SettingSwitches::Make(p, {{-140, -15}, {140, -15}, {210, 210}, kSwitchPx, 150, {270, 70}, 44}, [] {
        if (auto ui = SoundManager::Instance.get()) ui->PlayOneShot("Click", 1.0f);
    });

    // The animator lives on the always-shown root, so it can bring the hidden panel back.
    auto animator = root->gameObject()->AddComponent<Animator>();
    animator->states["Open"] = ScaleClip("Open", 0.0f, 1.0f, panelRect);
    animator->states["Close"] = ScaleClip("Close", 1.0f, 0.0f, panelRect);
    setting->SettingAnimator = animator;
    panelRect->SetLocalScale({0.0f, 0.0f, 1.0f});  // closed until the button opens it
    panelRect->gameObject()->SetActive(false);

    MakeButton(root, "SettingButton", ButtonArt(), buttonPos, {150, 150},
               [ref] { if (ref) ref->ToggleAnimator(); });
    return setting;
}

}  // namespace SettingPanel
