// The main menu: the logo, a big button per mode of the scene table, and along the bottom the
// sound, haptics and more-games buttons and the privacy link. W brings up the exit panel.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneRegistry.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "prefs_audio/SettingSwitches.h"
#include "shell/ExitPanel.h"
#include "shell/MainMenuSetting.h"
#include "shell/ModeSelection.h"
#include "shell/PrivacyControl.h"
#include "kit/SceneUi.h"
#include "shell/ShellScenes.h"
#include "shell/moregame.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"

namespace ShellScenes {

void BuildMainMenu() {
    using namespace SceneUi;
    auto root = SceneBuilders::MakeScreen(ArtKit::Hex(0xE8F6FF), KitBackground::Sky);
    SceneBuilders::MakeSoundService<SoundManager>("SoundManager", SoundClips::Pops(), SoundClips::Interface());
    auto logo = MakeImage(root, "Logo", ArtKit::Logo(), {0, 590}, {700, 400}, false);
    logo->preserveAspect = true;

    auto menu = GameObject::Create("ModeButtons");
    menu->AddComponent<MainMenuSetting>();
    Ref<ModeSelection> modes = menu->AddComponent<ModeSelection>();

    // The modes, then the hubs that have a button of their own (the toy hub).
    std::vector<const SceneRow*> present = SceneRegistry::Current().OfKind(SceneKind::Mode);
    for (const SceneRow* hub : SceneRegistry::Current().OfKind(SceneKind::Hub))
        if (!hub->menu.label.empty()) present.push_back(hub);

    // One column of wide buttons, or two of narrower ones when the modes do not fit.
    const bool twoColumns = present.size() > 4;
    const glm::vec2 size = twoColumns ? glm::vec2{470, 170} : glm::vec2{820, 190};
    const float step = twoColumns ? 205.0f : 225.0f;
    // The rows sit centred between the logo and the bottom bar.
    const size_t rows = twoColumns ? (present.size() + 1) / 2 : present.size();
    // The first row stays under the line above the buttons (at 330, 90 tall).
    const float top = std::min(200.0f, -40.0f + step * float(rows > 0 ? rows - 1 : 0) / 2.0f);
    for (size_t i = 0; i < present.size(); ++i) {
        const SceneRow& m = *present[i];
        const float x = twoColumns ? (i % 2 == 0 ? -255.0f : 255.0f) : 0.0f;
        const float y = top - step * float(twoColumns ? i / 2 : i);
        const std::string scene = m.name;
        modes->scenes.push_back(scene);
        auto button = MakeLabelButton(root, scene + "Button", m.menu.label, ArtKit::Hex(m.menu.colour), {x, y}, size,
                                      [modes, scene] {
                                          if (!modes) return;
                                          modes->ButtonClickSound();
                                          modes->LoadScene(scene);
                                      },
                                      twoColumns ? 44.0f : 72.0f);
        // The mode's picture at the start of each button: by default a glossy bubble in a lighter
        // shade of the button.
        const glm::vec4 c = ArtKit::Hex(m.menu.colour);
        const glm::vec4 light{c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, 1.0f};
        const float bubble = size.y * (twoColumns ? 0.72f : 0.9f);  // room for the label beside it
        MakeImage(button->transform(), scene + "Bubble", m.menu.icon ? m.menu.icon(110) : ArtKit::Bubble(light, 110),
                  {-size.x / 2 + bubble * 0.5f + 14.0f, 4.0f}, {bubble, bubble}, false)
            ->preserveAspect = true;  // a phone case is tall, a gem wide
        if (auto label = button->transform()->Find(scene + "ButtonLabel"))
            RefCast<RectTransform>(label)->SetAnchoredPosition({bubble * 0.3f, 6.0f});
    }
    if (!present.empty())
        MakeText(root, "PickAToy", "Pick a toy and start popping!", {0, std::min(330.0f, top + 190.0f)}, {960, 90}, 52,
                 Ink())
            ->bold = false;
    if (present.empty())
        MakeText(root, "ComingSoon", "New toys are on their way!", {0, 150}, {900, 120}, 60, Ink());

    // The bottom bar: sound, haptics, more games.
    const float barY = -700.0f;
    const float labelY = barY - 125.0f;
    SettingSwitches::Make(root, {{-260, barY}, {0, barY}, {170, 170}, 180, 125, {260, 70}, 40}, [modes] {
        if (modes) modes->ButtonClickSound();
    });
    MakeText(root, "MoreGamesLabel", "More games", {260, labelY}, {280, 70}, 40, Ink());

    auto more = MakeButton(root, "MoreGamesButton", ArtKit::RoundButton(KitIcon::Star, ArtKit::Hex(0xFFC93C), 180),
                           {260, barY}, {170, 170});
    more->gameObject()->AddComponent<moregame>();

    PrivacyControl::Add(root, {0, labelY - 85.0f});

    ExitPanel::EnsureOne();
}

}  // namespace ShellScenes
