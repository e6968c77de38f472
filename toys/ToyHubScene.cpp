// The toy hub "Selection": a card per toy scene with the coins that scene has earned, its price
// and whether it is owned, opening the scene behind the loading overlay. A little squish tray
// along the bottom is there to fidget with while choosing.
#include <string>

#include "ads/SelectionScreen.h"
#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "kit/SceneRegistry.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "shell/LoadingOverlay.h"
#include "toys/BlendShapes.h"
#include "toys/FidgetScenes.h"
#include "toys/ToyRig.h"
#include "toys/ToyScenes.h"

namespace ToyScenes {

// Tries the phone cases by name, then the fidget scenes, then falls back to a plain card, so a
// scene added to the table gets a usable card before anyone draws one for it.
HubCard HubCardOf(const std::string& scene) {
    using namespace SceneNames;
    // The pictures follow the scenes' own colours (kit/art and toys/PhoneCaseScenes.cpp).
    const auto hex = [](std::uint32_t c) { return ArtKit::Hex(c); };
    if (scene == kCaseBubbles) return {"Bubble Case", ArtKit::Board(BoardShape::PhoneCase, ArtKit::Rainbow(), 300).plate, 0xFF7EB6};
    if (scene == kCaseHearts)
        return {"Candy Case", ArtKit::Board(BoardShape::PhoneCase, {hex(0xFF7EB6), hex(0xFFB3D9), hex(0xC792EA)}, 300).plate,
                0x8E7CFF};
    if (scene == kCaseButtons)
        return {"Button Case", ArtKit::ButtonCase(hex(0x45C8E6), {hex(0xFFD84D), hex(0xFF6F9C), hex(0x6FD672)}, 3, 4), 0x45C8E6};
    if (scene == kCaseKeys)
        return {"Keypad Case", ArtKit::ButtonCase(hex(0xFFA24C), {hex(0xFFFFFF), hex(0xFFE3C2)}, 3, 5), 0xFFA24C};
    // CardOf fills fidget and reports whether it knew the scene; fidget is read just when it did.
    if (FidgetScenes::Card fidget; FidgetScenes::CardOf(scene, fidget)) return {fidget.title, fidget.picture, fidget.colour};
    // The fallback shows the raw scene name as the title.
    return {scene, ArtKit::Board(BoardShape::Circle, {hex(0x7ED957)}, 300).plate, 0x7ED957};
}

SpriteRef PopItIcon(int px) { return ArtKit::Board(BoardShape::Circle, ArtKit::Rainbow(), px).plate; }
SpriteRef HubIcon(int px) { return ArtKit::Board(BoardShape::RoundedSquare, ArtKit::Palettes()[2], px).plate; }

// The SelectionScreen is created early and filled as the widgets are made: its two texts, then one
// entry per card in Buttons and in buttonScenes. The card callbacks hold it as well, so it has to
// exist before the loop.
void BuildSelection() {
    using namespace SceneUi;
    ToyRig::MakeCamera(ArtKit::Hex(0xEAF4FF));
    ToyRig::MakeBackdrop(ArtKit::BackdropTints()[3]);
    SceneBuilders::MakeSoundService<SoundManager>("SoundManager", SoundClips::Pops(), SoundClips::Interface());

    auto canvas = MakeCanvas("Canvas");
    auto root = canvas->transform();
    auto title = MakeText(root, "Title", "Fidget Toys", {50, kTopRowY}, {760, 130}, 88, {1, 1, 1, 1});
    title->outlineColor = ArtKit::Hex(0x5B8DEF);
    SceneBuilders::MakeBackButton(root, "BackButton", [] { SceneManager::LoadScene(std::string(SceneNames::kMainMenu)); });

    auto screenGo = GameObject::Create("SelectionScreen");
    auto screen = screenGo->AddComponent<SelectionScreen>();
    // Set as a template, so the overlay is not built along with this screen.
    screen->LoadingScreen = LoadingOverlay::Template(0, 1.0f);

    // The coins earned in the toys, and the purse that buys them.
    auto totals = MakeImage(root, "Totals", ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.88f), 44), {0, kTopRowY - 150},
                            {900, 110}, false);
    MakeImage(totals->transform(), "TotalCoinIcon", ArtKit::Coin(96), {-380, 0}, {80, 80}, false);
    MakeText(totals->transform(), "EarnedLabel", "Earned", {-235, 2}, {180, 70}, 42, Ink())->bold = false;
    screen->CoinsText = MakeText(totals->transform(), "CoinsText", "0", {-75, 2}, {170, 80}, 56, Ink());
    MakeText(totals->transform(), "PurseLabel", "Purse", {130, 2}, {170, 70}, 42, Ink())->bold = false;
    screen->PurseText = MakeText(totals->transform(), "PurseText", "0", {300, 2}, {200, 80}, 56, Ink());

    // The full-size card. Everything inside a card is laid out in these units, and cardScale
    // shrinks the finished button as a whole.
    const glm::vec2 card{450, 470};
    // Up to six toys sit two to a row at full size; more sit three to a row, smaller.
    const bool many = SceneRegistry::Current().OfKind(SceneKind::Toy).size() > 6;
    // The column count, scale, gaps and tray height all follow from many, so a seventh toy in the
    // table switches the whole screen to the small layout. The count is taken before the loop
    // skips scenes that have no build index.
    const int columns = many ? 3 : 2;
    const float cardScale = many ? 0.6f : 1.0f;
    // The step from one card to the next, gap included: 490 by 500 with two columns, 290 by 298
    // with three.
    const glm::vec2 cell = card * cardScale + glm::vec2(many ? 20.0f : 40.0f, many ? 16.0f : 30.0f);
    int shown = 0;
    // A card for every toy scene of the table.
    for (const SceneRow* row : SceneRegistry::Current().OfKind(SceneKind::Toy)) {
        const int scene = SceneManager::GetBuildIndexByName(row->name);
        // A scene without a build index cannot be opened. It is skipped before shown advances, so
        // the grid has no hole.
        if (scene < 0) continue;
        const HubCard toy = HubCardOf(row->name);
        const int i = shown++;
        const std::string n = std::to_string(i);
        // Centres the columns on 0: two columns give -245 and 245, three give -290, 0 and 290.
        const float x = (static_cast<float>(i % columns) - static_cast<float>(columns - 1) * 0.5f) * cell.x;
        // Half the scaled card height is taken off because y is the card's centre: the first row
        // lies 495 below kTopRowY at full size and 401 below it when small.
        const float y = kTopRowY - 260 - card.y * cardScale / 2 - static_cast<float>(i / columns) * cell.y;
        const glm::vec4 c = ArtKit::Hex(toy.colour);
        const glm::vec4 light{c.r + (1 - c.r) * 0.72f, c.g + (1 - c.g) * 0.72f, c.b + (1 - c.b) * 0.72f, 1.0f};
        // Opening a toy passes the scene's build index, whereas Purchase further down passes the
        // card's number i. The two differ as soon as the build order is not the card order, so
        // they must not be swapped.
        auto button = MakeButton(root, "ToyScene" + n, ArtKit::Panel(light, 44), {x, y}, card,
                                 [screen, scene] {
                                     if (Ref<SoundManager> s = SoundManager::Instance) s->PlayOneShot("Click", 1.0f);
                                     if (screen) screen->CallSceneNumer(scene);
                                 });
        RefCast<Image>(button->targetGraphic)->preserveAspect = false;
        // Scaling the button carries its children along, so a small card is 270 wide without
        // changing any offset below.
        button->transform()->SetLocalScale(glm::vec3(cardScale, cardScale, 1.0f));
        // The three groups that follow are told apart by child position, so keep their order and
        // put new widgets inside a group, not between them.
        auto b = button->transform();
        // Child 0: the picture and the name.
        auto face = MakeRect(b, "ToyFace" + n, {0, 0}, card);
        MakeImage(face, "ToyPicture" + n, toy.picture, {0, 70}, {260, 250}, false)
            ->preserveAspect = true;
        MakeText(face, "ToyName" + n, toy.title, {0, -92}, {420, 60}, 44, Ink());
        // Child 1: its coins and the price (until bought).
        auto forSale = MakeRect(b, "ForSale" + n, {0, -170}, {card.x, 100});
        MakeImage(forSale, "CoinIcon" + n, ArtKit::Coin(96), {-170, 0}, {64, 64}, false);
        MakeText(forSale, "Coins" + n, "0", {-80, 2}, {120, 64}, 44, Ink())->alignment = Text::Align::Left;
        // i is the card's place in Buttons, which is why a skipped scene must not use up a number.
        auto buy = MakeLabelButton(forSale, "Buy" + n, std::to_string(SelectionScreen::kScenePrice), ArtKit::Hex(0x7ED957),
                                   {98, 0}, {190, 80}, [screen, i] {
                                       if (screen) screen->Purchase(i);
                                   },
                                   38);
        // The price's coin at the start of the pill.
        MakeImage(buy->transform(), "BuyCoin" + n, ArtKit::Coin(96), {-62, 4}, {44, 44}, false);
        // Looks the label up by the name built from the button's own, and moves it 18 to the right
        // to make room for the coin. If no child has that name, the label stays where it was.
        if (auto label = buy->transform()->Find("Buy" + n + "Label"))
            RefCast<RectTransform>(label)->SetAnchoredPosition({18, 4});
        // Child 2: owned.
        auto owned = MakeRect(b, "Owned" + n, {0, -170}, {card.x, 100});
        // Lies at the same place as the for-sale group, so the two must not be shown together.
        MakeImage(owned, "OwnedCoinIcon" + n, ArtKit::Coin(96), {-170, 0}, {64, 64}, false);
        MakeText(owned, "OwnedCoins" + n, "0", {-80, 2}, {120, 64}, 44, Ink())->alignment = Text::Align::Left;
        MakeImage(owned, "OwnedBadge" + n, ArtKit::RoundButton(KitIcon::Check, ArtKit::Hex(0x7ED957), 120), {120, 0},
                  {84, 84}, false);
        // The card starts in its for-sale state, with the owned group built but hidden.
        owned->gameObject()->SetActive(false);
        // Both lists grow together, once per card shown, so entry i of each belongs to card i.
        screen->Buttons.push_back(button->gameObject());
        screen->buttonScenes.push_back(scene);
    }

    // The squish tray: one row of bubbles that spring back together.
    ToyRig::TraySpec spec;
    spec.name = "SquishTray";
    spec.mesh.shape = ToyShape::Square;
    // A height of 1.0 has room for one row at the 0.74 pitch used below; a second row would need
    // more.
    spec.mesh.size = {4.6f, 1.0f};
    spec.mesh.cell = 0.12f;
    spec.mesh.domeRadius = 0.27f;
    spec.mesh.domeHeight = 0.16f;
    // Comes after shape, size and dome because the layout is computed from them.
    spec.mesh.bubbles = ToyBubbleLayout(spec.mesh, 0.74f, 0.08f);
    spec.twoSided = false;
    spec.tag = "Blend";
    spec.rows = {ArtKit::Silicone(ArtKit::Hex(0xFF9EC4))};
    ToyRig::Tray tray = ToyRig::MakeTray(spec);
    // With the small layout the tray sits 0.35 lower.
    tray.root->transform()->SetPosition({0.0f, many ? -4.45f : -4.1f, 0.0f});
    auto squish = tray.root->AddComponent<BlendShapes>();
    // The tray is one-sided, so its front bubbles are the ones to press.
    squish->Blends = tray.frontBubbles;
}

}  // namespace ToyScenes
