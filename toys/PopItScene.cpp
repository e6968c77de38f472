// The 3D pop-it screen: six silicone toys, one shown at a time under a perspective camera, the
// toy selection over them, and while playing the home and theme buttons and the coin counter.
#include <memory>
#include <string>

#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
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
#include "popit2d/MobileCaseManger.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "shell/LoadingOverlay.h"
#include "toys/OwnColorSelection.h"
#include "toys/PopIt.h"
#include "toys/RewardedToyBadge.h"
#include "toys/ToyRig.h"
#include "toys/ToyScenes.h"
#include "toys/TwoSidedBlendShapes.h"

namespace ToyScenes {
namespace {

using namespace SceneUi;

// A row's place in the table is the toy's number, used alike for PopIt::Levels, the toy buttons
// and the "Rewarded" key, so a row that moves takes over the stored advert flag of its new number.
struct ToyEntry {
    const char* title;
    ToyShape shape;
    BoardShape picture;
    glm::vec2 size;
    float pitch;
    // OwnSet adds an OwnColorSelection with three materials, Rainbow gives the tray one material
    // per rainbow colour and sets isVarnel, and Theme does neither.
    enum class Colours { OwnSet, Theme, Rainbow } colours;
    bool staggered;  // rows shifted by half a pitch (round outlines)
    // Sets both the tray's twoSided and the toy's isRotatable, so the two cannot disagree.
    bool turns;
    bool rewarded;  // behind a rewarded advert until watched
};

const std::vector<ToyEntry>& Toys() {
    static const std::vector<ToyEntry> toys = {
        {"Round", ToyShape::Round, BoardShape::Circle, {4.2f, 4.2f}, 0.7f, ToyEntry::Colours::OwnSet, true, true, false},
        {"Rainbow", ToyShape::Square, BoardShape::Square, {3.9f, 4.5f}, 0.74f, ToyEntry::Colours::Rainbow, false, true,
         false},
        {"Heart", ToyShape::Heart, BoardShape::Heart, {4.5f, 4.2f}, 0.66f, ToyEntry::Colours::Theme, true, true, false},
        {"Star", ToyShape::Star, BoardShape::Star, {4.6f, 4.4f}, 0.6f, ToyEntry::Colours::Theme, true, false, false},
        {"Kitty", ToyShape::Cat, BoardShape::CatFace, {4.3f, 4.7f}, 0.7f, ToyEntry::Colours::OwnSet, true, true, true},
        {"Phone Case", ToyShape::PhoneCase, BoardShape::PhoneCase, {3.1f, 5.3f}, 0.7f, ToyEntry::Colours::Theme, false,
         true, true},
    };
    return toys;
}

const glm::vec3 kToyCentre{0.0f, -0.45f, 0.0f};

ToyRig::TraySpec SpecOf(const ToyEntry& e, int index) {
    ToyRig::TraySpec spec;
    spec.name = "Toy" + std::to_string(index);
    spec.mesh.shape = e.shape;
    spec.mesh.size = e.size;
    spec.mesh.cell = 0.14f;
    // The dome scales with the pitch so that neighbours keep a gap: a pitch of 0.7 gives a radius
    // of 0.259, which leaves about 0.18 between bubbles one pitch apart.
    spec.mesh.domeRadius = e.pitch * 0.37f;
    spec.mesh.domeHeight = e.pitch * 0.22f;
    spec.mesh.thickness = 0.26f;
    // The layout is computed from the mesh spec as filled so far, so shape, size and dome must be
    // set above this line.
    spec.mesh.bubbles = ToyBubbleLayout(spec.mesh, e.pitch, 0.12f, e.staggered);
    spec.twoSided = e.turns;
    // The rainbow toy gets a list of row materials; the others get a single one, picked by toy
    // number and wrapped to the palette's length.
    if (e.colours == ToyEntry::Colours::Rainbow)
        for (auto c : ArtKit::Rainbow()) spec.rows.push_back(ArtKit::Silicone(c));
    else
        spec.rows = {ArtKit::ToyColours()[static_cast<std::size_t>(index) % ArtKit::ToyColours().size()]};
    return spec;
}

// The curtain `Can` puts up while a toy comes in: the loading card, gone again in 1.5 s.
ObjectTemplate Curtain() {
    return [](Ref<Transform> parent) -> Ref<GameObject> {
        auto card = LoadingOverlay::Template(-1, 1.3f)(parent);
        // Summed from PopIt's own waits, 1.0 + 0.5, so changing either one also moves the moment
        // the card goes. Each use of the template schedules the removal of the card it made, and
        // an empty card is passed back as it is.
        if (card) Destroy(card, PopIt::kCanWait + PopIt::kCanWaitMore);
        return card;
    };
}

}  // namespace

// The manager is created before the toys and buttons because the loops and callbacks below fill it
// or capture it. Toys and buttons are built in two separate loops over the same table, which is
// what makes button n and Levels[n] mean the same toy.
void BuildPopIt() {
    ToyRig::MakeCamera(ArtKit::Hex(0xF4F0FF));
    SceneBuilders::MakeSoundService<SoundManager>("SoundManager", SoundClips::Pops(), SoundClips::Interface());

    auto managerGo = GameObject::Create("PopIt");
    Ref<PopIt> manager = managerGo->AddComponent<PopIt>();
    // The plane starts on the tint that is also BGMats[0], in step with MatAsign starting at 0.
    manager->BGPlane = ToyRig::MakeBackdrop(ArtKit::BackdropTints()[0]);
    manager->BGMats = ArtKit::BackdropTints();
    manager->PopMats = ArtKit::ToyColours();
    manager->Can = Curtain();

    for (std::size_t i = 0; i < Toys().size(); ++i) {
        const ToyEntry& e = Toys()[i];
        ToyRig::Tray tray = ToyRig::MakeTray(SpecOf(e, static_cast<int>(i)));
        tray.root->transform()->SetPosition(kToyCentre);
        auto toy = tray.root->AddComponent<TwoSidedBlendShapes>();
        toy->Rotatable = tray.rotatable;
        toy->Main = tray.body;
        toy->FrontParent = tray.front;
        toy->BackParent = tray.back;
        toy->isRotatable = e.turns;
        toy->isVarnel = e.colours == ToyEntry::Colours::Rainbow;
        if (e.colours == ToyEntry::Colours::OwnSet) {
            auto own = tray.root->AddComponent<OwnColorSelection>();
            // A toy's own set: three neighbours on the colour wheel.
            const auto& all = ArtKit::ToyColours();
            // Steps by two from the toy's number: Round (0) takes entries 0, 2 and 4, Kitty (4)
            // takes 4, 6 and 8, wrapped to the palette's length. The first pick is the colour
            // SpecOf already gave the tray.
            for (std::size_t k = 0; k < 3; ++k) own->shapMats.push_back(all[(i + 2 * k) % all.size()]);
        }
        // All the toys share kToyCentre, so they start inactive; two active at once would overlap.
        tray.root->SetActive(false);
        manager->Levels.push_back(tray.root);
    }

    // ---- playing: home, coins, theme ------------------------------------------------------
    auto hud = MakeCanvas("GameCanvas", 1);
    auto hudRoot = hud->transform();
    auto home = MakeButton(hudRoot, "HomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160),
                           {-420, kTopRowY}, {150, 150}, [manager] {
                               if (manager) manager->HomeButtonFun();
                           });
    // Home and theme start hidden, and the manager keeps their objects so it can show them; the
    // coin panel is left visible.
    home->gameObject()->SetActive(false);
    manager->Home = home->gameObject();
    auto theme = MakeButton(hudRoot, "ThemeButton", ArtKit::RoundButton(KitIcon::Star, ArtKit::Hex(0xFFB347), 160),
                            {420, kTopRowY}, {150, 150}, [manager] {
                                // A tap without a manager does nothing, not even click, while a
                                // missing SoundManager costs just the sound.
                                if (!manager) return;
                                manager->ThemeChange();
                                if (Ref<SoundManager> s = SoundManager::Instance) s->PlayOneShot("Click", 1.0f);
                            });
    theme->gameObject()->SetActive(false);
    manager->ThemeButton = theme->gameObject();
    // At 330 wide the panel spans -165 to 165, clear of the buttons, whose inner edges are at -345
    // and 345.
    auto purse = MakeImage(hudRoot, "CoinsPanel", ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.85f), 44), {0, kTopRowY},
                           {330, 110}, false);
    MakeImage(purse->transform(), "CoinIcon", ArtKit::Coin(96), {-105, 0}, {84, 84}, false);
    auto coinsText = MakeText(purse->transform(), "CoinsText", "0", {45, 2}, {200, 90}, 60, Ink());
    auto counterGo = GameObject::Create("MobileCaseManger");
    counterGo->AddComponent<MobileCaseManger>()->coinsText = coinsText;

    // ---- the toy selection ----------------------------------------------------------------
    auto menus = MakeCanvas("MenuCanvas", 5);
    auto menuRoot = menus->transform();
    auto selection = MakeImage(menuRoot, "SelectionUI", ArtKit::Background(KitBackground::Lavender), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(selection->transform()));
    manager->SelectionUI = selection->gameObject();
    // The title hangs on the canvas, not on the selection, so hiding SelectionUI does not hide it;
    // the manager therefore gets it as a separate object. The hint and back button are children of
    // the selection and go with it.
    auto title = MakeText(menuRoot, "Tittle", "3D Pop It", {50, kTopRowY}, {760, 130}, 88, {1, 1, 1, 1});
    title->outlineColor = ArtKit::Hex(0x8E6CEF);
    manager->Tittle = title->gameObject();
    MakeText(selection->transform(), "SelectionHint", "Press every bubble, then flip it over!", {0, kTopRowY - 100},
             {1000, 70}, 42, {0.42f, 0.36f, 0.55f, 1.0f});
    SceneBuilders::MakeBackButton(selection->transform(), "BackButton",
                                  [] { SceneManager::LoadScene(std::string(SceneNames::kMainMenu)); });

    const glm::vec2 card{440, 400};
    for (std::size_t i = 0; i < Toys().size(); ++i) {
        const ToyEntry& e = Toys()[i];
        const int n = static_cast<int>(i);
        // Even toys go left and odd ones right, at -240 and 240, which leaves 40 between cards 440
        // wide.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (card.x / 2 + 20);
        // The integer division i / 2 is the row: toys 0 and 1 sit 400 below kTopRowY, 2 and 3 at
        // 836, 4 and 5 at 1272.
        const float y = kTopRowY - 200 - card.y / 2 - static_cast<float>(i / 2) * (card.y + 36);
        const glm::vec4 tint = ArtKit::ToyColours()[i % ArtKit::ToyColours().size()]->color;
        // Moves each channel 70% of the way to white, so 0.2 becomes 0.76, and forces the panel
        // opaque.
        const glm::vec4 light{tint.r + (1 - tint.r) * 0.7f, tint.g + (1 - tint.g) * 0.7f, tint.b + (1 - tint.b) * 0.7f, 1};
        auto button = MakeButton(selection->transform(), "ToyButton" + std::to_string(i), ArtKit::Panel(light, 44),
                                 {x, y}, card, [manager, n, rewarded = e.rewarded] {
                                     if (!manager) return;
                                     // A rewarded toy keeps taking this path after its advert was
                                     // watched; the button is not rewired, so SelectRewardedButton
                                     // has to handle both cases.
                                     if (rewarded) manager->SelectRewardedButton(n);
                                     else manager->selectionButtons(n);
                                 });
        RefCast<Image>(button->targetGraphic)->preserveAspect = false;
        // Matches the picture to the tray, which SpecOf colours from the same sources.
        const std::vector<glm::vec4> colours =
            e.colours == ToyEntry::Colours::Rainbow ? ArtKit::Rainbow() : std::vector<glm::vec4>{tint};
        auto thumb = MakeImage(button->transform(), "ToyPicture" + std::to_string(i),
                               ArtKit::Board(e.picture, colours, 320).plate, {0, 36}, {300, 270}, false);
        thumb->preserveAspect = true;
        MakeText(button->transform(), "ToyName" + std::to_string(i), e.title, {0, -card.y / 2 + 46}, {400, 64}, 46,
                 Ink());
        if (e.rewarded) {
            // Centred at (158, 138) in the card, so the 110 wide badge ends 7 inside the top and
            // right edges.
            auto badge = MakeImage(button->transform(), "ToyAdBadge" + std::to_string(i),
                                   ArtKit::RoundButton(KitIcon::WatchAd, ArtKit::Hex(0xFF7A59), 160),
                                   {card.x / 2 - 62, card.y / 2 - 62}, {110, 110}, false);
            // The watcher sits on the button rather than on the badge it switches off. Its toy
            // number must be the one passed to SelectRewardedButton, since both stand for the same
            // advert flag.
            auto watcher = button->gameObject()->AddComponent<RewardedToyBadge>();
            watcher->toy = n;
            watcher->badge = badge->gameObject();
        }
    }
}

}  // namespace ToyScenes
