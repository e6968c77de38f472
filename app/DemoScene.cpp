/*
 * Builds two showcase scenes from generated art. MakeTray makes the 3D tray for both and hands
 * back its motion component, so each caller adjusts the pace or the turning afterwards. BuildBoard
 * lays out the world first and the interface after it, and Build is the same scene with the tray
 * included. The level, coin, progress and timer figures on show are fixed texts and fill amounts,
 * not values read from a game.
 */
#include "app/DemoScene.h"

#include "app/DemoTrayMotion.h"
#include "toys/ToyRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "kit/SceneUi.h"
#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"

namespace DemoScene {
namespace {

// The demo's 4 x 5 rainbow tray: one skinned mesh per bubble over the tray's body.
Ref<DemoTrayMotion> MakeTray(const std::string& name, glm::vec3 pos, float scale, int sortingOrder) {
    ToyRig::TraySpec spec;
    spec.name = name;
    spec.mesh.shape = ToyShape::Square;
    spec.mesh.size = {2.7f, 3.3f};
    spec.mesh.cell = 0.13f;
    // The layout is worked out from the mesh settings above, so shape, size and cell have to be
    // filled in first.
    spec.mesh.bubbles = ToyBubbleLayout(spec.mesh, 0.62f, 0.08f);
    spec.twoSided = true;
    for (auto c : ArtKit::Rainbow()) spec.rows.push_back(ArtKit::Silicone(c));
    ToyRig::Tray tray = ToyRig::MakeTray(spec);
    tray.root->transform()->SetPosition(pos);
    tray.root->transform()->SetLocalScale(glm::vec3(scale));
    tray.body->sortingOrder = sortingOrder;
    auto motion = tray.root->AddComponent<DemoTrayMotion>();
    motion->turner = tray.rotatable;
    // Only the front domes are handed to the motion, so the back ones take no part in the
    // travelling press.
    for (auto& b : tray.frontBubbles) {
        b->sortingOrder = sortingOrder;
        motion->bubbles.push_back(b);
    }
    for (auto& b : tray.backBubbles) b->sortingOrder = sortingOrder;
    // Mid-press: a few domes down, one on its way.
    for (int i : {1, 6, 11, 12})
        if (i < static_cast<int>(tray.frontBubbles.size())) tray.frontBubbles[static_cast<std::size_t>(i)]->SetBlendShapeWeight(0, 100.0f);
    // A starting pose only: DemoTrayMotion sets the weight of every front dome again on its first
    // update.
    if (tray.frontBubbles.size() > 9) tray.frontBubbles[9]->SetBlendShapeWeight(0, 55.0f);
    return motion;
}

Ref<SpriteRenderer> MakeSprite(const std::string& name, const SpriteRef& sprite, glm::vec3 pos, int order,
                               Ref<Transform> parent = {}) {
    auto go = GameObject::Create(name, parent);
    // Local to the parent: the board's bubbles pass positions on the plate, while a sprite without
    // a parent is placed in the world.
    go->transform()->SetLocalPosition(pos);
    auto sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return sr;
}

}  // namespace

// BuildBoard leaves the tray out by default, so the full demo has to ask for it.
void Build() { BuildBoard(true); }

void BuildBoard(bool withTray) {
    using namespace SceneUi;
    MakeCamera(ArtKit::Hex(0xF3EEFF));

    // The world: a backdrop, a rainbow heart board with its bubbles, and the 3D tray below it.
    SceneBuilders::MakeWorldBackdrop("Backdrop", ArtKit::Background(KitBackground::Lavender), 2.0f);

    const BoardArt board = ArtKit::Board(BoardShape::Heart, ArtKit::Rainbow(), 500);
    auto plate = MakeSprite("Board", board.plate, {0, 1.05f, 0}, 0);
    for (size_t i = 0; i < board.bubbles.size(); ++i) {
        const glm::vec4 colour = board.bubbleColours[i];
        SpriteRef sprite;
        std::string name = "Bubble" + std::to_string(i);
        // Bubble 7 also fits the dimple rule, as 7 % 5 is 2, so the glow is tested first. Among
        // bubbles 0 to 9, numbers 2 and 4 become dimples and the others, apart from 7, plain
        // bubbles.
        if (i == 7) sprite = ArtKit::GlowBubble(colour, board.bubblePx);
        else if (i % 5 == 2 || i % 7 == 4) sprite = ArtKit::Dimple(colour, board.bubblePx);
        else sprite = ArtKit::Bubble(colour, board.bubblePx);
        auto b = MakeSprite(name, sprite, glm::vec3(board.bubbles[i], -0.01f), 1, plate->transform());
        // This repeats the dimple rule, so the two have to change together or a dimple would get a
        // collider. Bubble 7 matches the rule as well and gets neither tag nor collider.
        if (i % 5 != 2 && i % 7 != 4) {
            b->gameObject()->SetTag("obj");
            auto col = b->gameObject()->AddComponent<CircleCollider2D>();
            col->radius = board.bubbleDiameter * 0.5f;
        }
    }
    auto glow = GameObject::Create("GlowSparkle", plate->transform());
    // Follows bubble 7, the glowing one, so the board needs at least eight bubbles. Its z of -0.05
    // keeps it apart from the bubbles at -0.01.
    glow->transform()->SetLocalPosition(glm::vec3(board.bubbles[7], -0.05f));
    auto sparkle = glow->AddComponent<ParticleSystem>();
    sparkle->style = ParticleSystem::Style::Sparkle;
    sparkle->loop = true;
    sparkle->duration = 1.2f;
    sparkle->burstCount = 7;
    sparkle->scale = 0.28f;
    sparkle->Play();

    if (withTray) {
        // Sorting order 2 puts the tray above the plate at 0 and the bubbles at 1.
        auto motion = MakeTray("Tray3D", {0, -2.75f, 0}, 0.78f, 2);
        // Slower than the default 0.35: a round over 20 domes takes 12 seconds instead of 7.
        motion->pressEvery = 0.6f;
    }

    SceneBuilders::ConfettiDef confetti;
    confetti.position = {0, 2.2f, -1};
    confetti.burstCount = 70;
    confetti.loop = true;
    confetti.active = true;
    SceneBuilders::MakeConfetti(confetti);

    // The interface: home and settings, the level title and its progress, a coin counter, a radial
    // timer, and the bottom row of round buttons.
    auto canvas = MakeCanvas("Canvas");
    auto root = canvas->transform();
    MakeButton(root, "HomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160), {-420, 820}, {150, 150});
    MakeButton(root, "SettingsButton", ArtKit::RoundButton(KitIcon::Settings, ArtKit::Hex(0x5B8DEF), 160), {420, 820},
               {150, 150});
    auto title = MakeText(root, "Title", "Level 7", {0, 835}, {560, 120}, 92, {1, 1, 1, 1});
    title->outlineColor = ArtKit::Hex(0x7A5CE0);
    MakeImage(root, "ProgressFrame", ArtKit::ProgressFrame(600, 64), {0, 715}, {600, 64}, false);
    auto fill = MakeImage(root, "ProgressFill", ArtKit::ProgressFill(ArtKit::Hex(0xFF7EB6), 600, 64), {0, 715},
                          {600, 64}, false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // The fill and the "62%" label below are separate constants, so a change to one needs the same
    // change in the other.
    fill->fillAmount = 0.62f;
    MakeText(root, "Progress", "62%", {0, 715}, {200, 64}, 40, {1, 1, 1, 1})->outlineColor = ArtKit::Hex(0xD94F8C);

    MakeImage(root, "TimerTrack", ArtKit::Dimple(ArtKit::Hex(0xC9B8FF), 180), {-395, -520}, {190, 190}, false);
    auto timer = MakeImage(root, "Timer", ArtKit::Bubble(ArtKit::Hex(0xFFB347), 180), {-395, -520}, {190, 190}, false);
    timer->type = Image::Type::Filled;
    timer->fillMethod = Image::FillMethod::Radial360;
    // 0.7 of a full circle is 252 degrees; the track drawn before it shows through in the rest.
    timer->fillAmount = 0.7f;
    MakeText(root, "TimerText", "7", {-395, -515}, {150, 110}, 80, {1, 1, 1, 1})->outlineColor = ArtKit::Hex(0xE07B1F);

    MakeImage(root, "CoinIcon", ArtKit::Coin(96), {300, -520}, {96, 96}, false);
    auto coins = MakeText(root, "Coins", "1,250", {410, -520}, {200, 90}, 56, Ink());
    coins->alignment = Text::Align::Left;
    // Replaces the x of 410 given to MakeText, so this is the line that decides where the label
    // ends up.
    coins->transform()->SetLocalPosition({440, -520, 0});

    // Four buttons 170 wide with centres 200 apart leave gaps of 30, and x from -300 to 300
    // centres the row.
    const float barY = -800.0f;
    MakeButton(root, "ReplayButton", ArtKit::RoundButton(KitIcon::Replay, ArtKit::Hex(0xFF9F5A), 180), {-300, barY},
               {170, 170});
    MakeButton(root, "SoundButton", ArtKit::RoundButton(KitIcon::SoundOn, ArtKit::Hex(0x5CCB8A), 180), {-100, barY},
               {170, 170});
    MakeButton(root, "HapticsButton", ArtKit::RoundButton(KitIcon::Haptics, ArtKit::Hex(0x5BC0EB), 180), {100, barY},
               {170, 170});
    MakeButton(root, "NextButton", ArtKit::RoundButton(KitIcon::Next, ArtKit::Hex(0xFF7EB6), 180), {300, barY},
               {170, 170});
}

void BuildTray() {
    using namespace SceneUi;
    auto cam = MakeCamera(ArtKit::Hex(0xFFF1F6));
    // The backdrop's size below depends on this view: 2 x 18 x tan(20°) is about 13.1 units. A
    // change to the angle or to the backdrop's distance needs a new drawSize, whose width is 9/16
    // of its height, about 7.4.
    cam->orthographic = false;
    cam->fieldOfView = 40.0f;
    auto bg = MakeSprite("Backdrop", ArtKit::Background(KitBackground::Peach), {0, 0, 8}, -10);
    // At 18 units from the camera a 40° view is 13.1 units tall.
    bg->drawSize = {13.2f * 9.0f / 16.0f, 13.2f};
    auto motion = MakeTray("Tray3D", {0, 0.1f, 0}, 1.15f, 0);
    motion->turnOver = true;
    // Tilts the tray less than the default -38 degrees; the motion adds its turning on top of
    // these angles.
    motion->baseEuler = {-16.0f, 0.0f, 0.0f};

    auto canvas = MakeCanvas("Canvas");
    auto root = canvas->transform();
    auto title = MakeText(root, "Title", "Press the domes!", {0, 760}, {900, 140}, 86, {1, 1, 1, 1});
    title->outlineColor = ArtKit::Hex(0xE0608F);
    MakeButton(root, "HomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160), {-400, -800},
               {160, 160});
    MakeButton(root, "ReplayButton", ArtKit::RoundButton(KitIcon::Replay, ArtKit::Hex(0xFF9F5A), 160), {400, -800},
               {160, 160});
}

}  // namespace DemoScene
