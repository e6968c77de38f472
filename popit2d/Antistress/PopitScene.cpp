// The anti-stress pop-it scene, built from the art and sound kit.
//
// World: the current board's background, the board plate with a dimple under every bubble, the
// bubbles over the dimples, and the confetti. Canvases, bottom to top: the in-game bar and buttons,
// the menus (start screen and the two selections, each opaque and full-screen), then the dialogs
// and notices.
#include "popit2d/Antistress/PopitScene.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "ads/LockedPopit.h"
#include "kit/ArtKit.h"
#include "kit/BoardObject.h"
#include "kit/DialogLayout.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "kit/SceneRegistry.h"
#include "kit/SoundKit.h"
#include "popit2d/Antistress/NetworkNotice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Application.h"
#include "popit2d/Antistress/PopitHud.h"
#include "popit2d/Antistress/Popit2D.h"
#include "popit2d/Antistress/Popit2DManager.h"
#include "popit2d/Antistress/ThemeCycle.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "prefs_audio/PopSounds.h"
#include "prefs_audio/SettingPanel.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "shell/TurnMeOff.h"

namespace PopitScene {
namespace {

using namespace SceneUi;
using namespace SceneBuilders;
using Manager = Antistress::Popit2DManager;

struct BoardEntry {
    const char* title;
    BoardShape shape;
    int palette;       // ArtKit::Palettes() row; -1: one colour
    std::uint32_t plain;
    KitBackground background;
    std::uint32_t backgroundTint;
    bool locked;       // behind a rewarded ad until unlocked
};

// Simple boards first, then the E-pop boards, then retired boards kept for old saves.
const std::vector<BoardEntry>& Boards() {
    static const std::vector<BoardEntry> boards = {
        {"Rainbow Square", BoardShape::Square, 0, 0, KitBackground::Sky, 0xFFFFFF, false},
        {"Bubble Circle", BoardShape::Circle, 1, 0, KitBackground::Peach, 0xFFFFFF, false},
        {"Sweet Heart", BoardShape::Heart, 0, 0, KitBackground::Lavender, 0xFFFFFF, false},
        {"Lucky Star", BoardShape::Star, 2, 0, KitBackground::Lemon, 0xFFFFFF, false},
        {"Honeycomb", BoardShape::Hexagon, 3, 0, KitBackground::Mint, 0xFFFFFF, false},
        {"Dino", BoardShape::Dinosaur, -1, 0x7ED957, KitBackground::Mint, 0xE6FFE0, false},
        {"Kitty", BoardShape::CatFace, 4, 0, KitBackground::Peach, 0xFFE8F0, true},
        {"Octopus", BoardShape::Octopus, 1, 0, KitBackground::Sky, 0xE0F4FF, false},
        {"Blossom", BoardShape::Flower, 2, 0, KitBackground::Lavender, 0xFFF0FA, false},
        {"Butterfly", BoardShape::Butterfly, 0, 0, KitBackground::Lemon, 0xFFF8E0, true},
        {"Ocean Tile", BoardShape::RoundedSquare, 3, 0, KitBackground::Sky, 0xDDF3FF, false},
        {"Phone Case", BoardShape::PhoneCase, 4, 0, KitBackground::Peach, 0xFFEFE0, true},
        // E-pop boards.
        {"Glow Square", BoardShape::Square, 1, 0, KitBackground::Lavender, 0xE8E0FF, false},
        {"Glow Circle", BoardShape::Circle, 0, 0, KitBackground::Sky, 0xE0ECFF, false},
        {"Glow Heart", BoardShape::Heart, 2, 0, KitBackground::Peach, 0xFFE0EA, false},
        {"Glow Star", BoardShape::Star, 3, 0, KitBackground::Mint, 0xE0FFF4, false},
        {"Glow Hexagon", BoardShape::Hexagon, 4, 0, KitBackground::Lemon, 0xFFF4D6, false},
        {"Glow Flower", BoardShape::Flower, 0, 0, KitBackground::Lavender, 0xF4E6FF, false},
        // Retired boards: never started (their selection buttons are gone).
        {"Classic Square", BoardShape::Square, -1, 0xFF9AA2, KitBackground::Sky, 0xFFFFFF, false},
        {"Classic Circle", BoardShape::Circle, -1, 0x9AD0FF, KitBackground::Sky, 0xFFFFFF, false},
    };
    return boards;
}
constexpr int kFirstRetired = kSimpleBoards + kEpopBoards;

std::vector<glm::vec4> Colours(const BoardEntry& entry) {
    if (entry.palette < 0) return {ArtKit::Hex(entry.plain)};
    return ArtKit::Palettes()[std::size_t(entry.palette) % ArtKit::Palettes().size()];
}

constexpr int kPlatePx = 640;
constexpr float kBoardWidth = 5.1f;   // world units the plate may take across (the view is 5.6 wide)
constexpr float kBoardHeight = 6.3f;
// Low enough that the tallest plate clears the progress bar under the top row of buttons.
const glm::vec3 kBoardCentre{0.0f, -0.6f, 0.0f};
// The in-game top row sits under the banner band, the progress bar under the row.
constexpr float kRowY = kTopRowY;
constexpr float kBarY = kTopRowY - 145.0f;

glm::vec4 Lighter(glm::vec4 c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1.0f}; }

// A board's selection card, a pale tint of its first colour.
SpriteRef CardArt(const BoardEntry& entry) { return ArtKit::Panel(Lighter(Colours(entry)[0], 0.72f), 40); }
SpriteRef LockShadeArt() { return ArtKit::Panel(ArtKit::Hex(0x2B1F45, 0.55f), 40); }
SpriteRef LockBadgeArt() { return ArtKit::RoundButton(KitIcon::WatchAd, ArtKit::Hex(0xFF7A59), 160); }
// The start screen, the first the scene shows.
constexpr KitBackground kMainBackground = KitBackground::Lavender;
SpriteRef TitleBubbleArt(int i) { return ArtKit::Bubble(ArtKit::Rainbow()[std::size_t(i)], 110); }
SpriteRef SimpleIconArt() { return ArtKit::Bubble(ArtKit::Hex(0xFFC2DD), 110); }
SpriteRef EpopIconArt() { return ArtKit::GlowBubble(ArtKit::Hex(0xFFE45C), 110); }
SpriteRef ProgressBubbleArt() { return ArtKit::Bubble(ArtKit::Hex(0x7ED957), 110); }

// A board: the plate on the board object itself, one child per bubble over its dimple.
Ref<GameObject> MakeBoard(int index, const BoardEntry& entry, const BoardArt& art, bool epop,
                          const Ref<PopAfterglow>& afterglow) {
    const auto placed = BoardObject::Make("Board" + std::to_string(index), art, kBoardCentre,
                                          {kBoardWidth, kBoardHeight}, [&](std::size_t i) {
                                              return epop ? Lighter(art.bubbleColours[i], 0.25f) : art.bubbleColours[i];
                                          });
    const Ref<GameObject>& go = placed.board;
    auto board = go->AddComponent<Antistress::Popit2D>();
    board->GlowSpr = ArtKit::GlowBubble(ArtKit::Hex(0xFFE45C), art.bubblePx);
    board->afterglow = afterglow;
    auto warning = SoundKit::Get("warning");
    for (std::size_t i = 0; i < placed.bubbles.size(); ++i) {
        const Ref<GameObject>& bubble = placed.bubbles[i];
        auto source = bubble->AddComponent<AudioSource>();
        auto sounds = bubble->AddComponent<PopSounds>();
        sounds->PopsoundManager = source;
        sounds->Popsound = SoundKit::Get("pop" + std::to_string(1 + int(i) % 5));
        sounds->warningSound = warning;
    }

    auto bg = MakeWorldBackdrop("Board" + std::to_string(index) + "Background", ArtKit::Background(entry.background));
    bg->color = ArtKit::Hex(entry.backgroundTint);
    bg->gameObject()->SetActive(false);
    board->BG = bg->gameObject();

    // Boards wait hidden until the manager shows one.
    go->SetActive(false);
    return go;
}

// The lock mark a locked board button carries until its ad is watched.
ObjectTemplate LockMark() {
    return [](Ref<Transform> parent) -> Ref<GameObject> {
        // The dim shade covers the picture only, so the board's name under it stays readable;
        // the badge and its line sit inside the shade, clear of the name.
        auto mark = MakeRect(parent, "LockMark", {0, 0}, {300, 330});
        auto shade = MakeImage(mark, "LockShade", LockShadeArt(), {0, 30}, {300, 270}, false);
        MakeImage(shade->transform(), "LockBadge", LockBadgeArt(), {0, 35}, {130, 130}, false);
        MakeText(shade->transform(), "LockText", "Watch an ad", {0, -80}, {290, 50}, 32, {1, 1, 1, 1});
        return mark->gameObject();
    };
}

struct Selection {
    Ref<GameObject> root;
    std::vector<Ref<GameObject>> buttons;
};

// A full-screen selection with a title, a back button and a grid of board cards.
Selection MakeSelection(const Ref<Transform>& canvas, const std::string& name, const std::string& title,
                        const std::string& subtitle, KitBackground background, int first, int count, int columns,
                        const std::vector<BoardArt>& arts, const Ref<Manager>& manager, bool lockable,
                        glm::vec2 card) {
    Selection sel;
    auto root = MakeImage(canvas, name, ArtKit::Background(background), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(root->transform()));
    sel.root = root->gameObject();
    // Title beside the back button (its right edge at x -350), both under the banner band.
    MakeText(root->transform(), name + "Title", title, {50, kTopRowY}, {800, 120}, 78, Ink());
    MakeText(root->transform(), name + "Subtitle", subtitle, {0, kTopRowY - 88}, {1000, 70}, 42,
             {0.45f, 0.38f, 0.58f, 1.0f});

    const float gapX = 40, gapY = 40;
    const int rows = (count + columns - 1) / columns;
    const float top = kTopRowY - 150 - card.y / 2;
    for (int k = 0; k < count; ++k) {
        const int index = first + k;
        const BoardEntry& entry = Boards()[std::size_t(index)];
        const int col = k % columns, row = k / columns;
        const float x = (float(col) - float(columns - 1) / 2.0f) * (card.x + gapX);
        const float y = top - float(row) * (card.y + gapY);
        (void)rows;
        auto button = MakeButton(root->transform(), name + "Board" + std::to_string(k), CardArt(entry), {x, y}, card);
        RefCast<Image>(button->targetGraphic)->preserveAspect = false;
        // The first child is the slot the board's lock component hides once it is open.
        MakeImage(button->transform(), name + "Board" + std::to_string(k) + "Slot", nullptr, {0, 0}, {1, 1}, false)
            ->color.a = 0.0f;
        auto thumb = MakeImage(button->transform(), name + "Board" + std::to_string(k) + "Plate",
                               arts[std::size_t(index)].plate, {0, card.y * 0.08f}, card * glm::vec2(0.83f, 0.7f),
                               false);
        thumb->preserveAspect = true;
        MakeText(button->transform(), name + "Board" + std::to_string(k) + "Label", entry.title,
                 {0, -card.y / 2 + 40}, {card.x - 24, 56}, card.x > 320 ? 38.0f : 28.0f, Ink());
        auto unlock = button->gameObject()->AddComponent<GameWork::Scripts::RewardBaseUnlock>();
        unlock->modeId = SceneNames::kPopit;  // the boards' unlock keys carry the mode's name
        unlock->isManualIdSelect = true;
        unlock->id = index;
        unlock->isLocked = lockable && entry.locked;
        unlock->lockedObj = LockMark();
        unlock->position = {0, 0, 0};
        unlock->scale = {1, 1, 1};
        button->gameObject()->AddComponent<LockedPopit>()->showAd = false;
        button->onClick.AddListener([manager, index] {
            if (manager) manager->selectionButtons(index);
        });
        sel.buttons.push_back(button->gameObject());
    }
    return sel;
}

// A small notice with a title, a line and buttons, shown and hidden directly.
Ref<GameObject> MakeNotice(const Ref<Transform>& canvas, const std::string& name, const std::string& title,
                           const std::string& line, glm::vec4 accent, Ref<Transform>& cardOut) {
    auto dim = MakeImage(canvas, name, ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.55f)), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(dim->transform()));
    auto card = MakeImage(dim->transform(), name + "Card", ArtKit::DialogPanel(accent), {0, 0}, {860, 700}, true);
    // The texts keep clear of the card's coloured rim: a line too long for them wraps.
    MakeText(card->transform(), name + "Title", title, {0, 220}, {700, 110}, 66, Ink());
    MakeText(card->transform(), name + "Line", line, {0, 85}, {680, 140}, 42, {0.42f, 0.36f, 0.55f, 1.0f});
    cardOut = card->transform();
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

void ShiftLabel(const Ref<Button>& button, const std::string& label, float dx) {
    if (auto t = button->transform()->Find(label)) RefCast<RectTransform>(t)->SetAnchoredPosition({dx, 6});
}

}  // namespace

void Build() {
    MakeCamera(ArtKit::Hex(0xF6EEFF));
    MakeSoundService<SoundManager>("SoundManager", SoundClips::Pops(), SoundClips::Interface());
    // The boards' haptics follow the shared flag of the dinosaur service.
    Dino::SoundManager::EnsureOne();

    // Boards, their art drawn once and shared with the selection thumbnails.
    std::vector<BoardArt> arts;
    for (const auto& entry : Boards()) arts.push_back(ArtKit::Board(entry.shape, Colours(entry), kPlatePx));

    // One afterglow serves every board: the sinking copy and ring of a pop, the rise of a refill.
    auto afterglow = GameObject::Create("PopAfterglow")->AddComponent<PopAfterglow>();
    afterglow->ring = ArtKit::PopRing();

    auto managerGo = GameObject::Create("Popit2DManager");
    Ref<Manager> manager = managerGo->AddComponent<Manager>();
    for (std::size_t i = 0; i < Boards().size(); ++i)
        manager->Levels.push_back(MakeBoard(int(i), Boards()[i], arts[i],
                                            int(i) >= kSimpleBoards && int(i) < kFirstRetired, afterglow));
    for (int i = kFirstRetired; i < int(Boards().size()); ++i) manager->obseletelevelPopitIndex.push_back(i);
    manager->minigameNameArr = SceneRegistry::Current().NamesOfKind(SceneKind::MiniGame);
    manager->moregameLink = {"https://kelvaro.example.com/games",
                             "market://details?id=" + Application::identifier() + ".bubbles"};

    ConfettiDef confetti;
    confetti.position = {0.0f, 0.6f, -1.0f};  // thrown up from the board, drifting down over it
    confetti.scale = 0.22f;
    manager->confettiParticles = MakeConfetti(confetti)->gameObject();

    // ---- in-game interface ------------------------------------------------------------------
    auto hud = MakeCanvas("GameCanvas", 1);
    auto hudRoot = hud->transform();
    auto home = MakeButton(hudRoot, "HomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160),
                           {-420, kRowY}, {150, 150}, [manager] {
                               if (manager) manager->HomeButtonFun();
                           });
    home->gameObject()->SetActive(false);
    manager->Home = home->gameObject();

    auto theme = MakeButton(hudRoot, "ThemeButton", ArtKit::RoundButton(KitIcon::Theme, ArtKit::Hex(0xFFB347), 160),
                            {80, kRowY}, {150, 150});
    Ref<Antistress::ThemeCycle> themes = theme->gameObject()->AddComponent<Antistress::ThemeCycle>();
    themes->manager = manager;
    theme->onClick.AddListener([themes] {
        if (themes) themes->Next();
    });
    theme->gameObject()->SetActive(false);
    manager->ThemeButton = theme->gameObject();

    // One exit button serves both modes: back to the main menu.
    auto exit = MakeButton(hudRoot, "ExitButton", ArtKit::RoundButton(KitIcon::Close, ArtKit::Hex(0xFF6F91), 160),
                           {420, kRowY}, {150, 150}, [] { SceneManager::LoadScene(SceneNames::kMainMenu); });
    exit->gameObject()->SetActive(false);
    manager->SimpleGameplayExitBtn = exit->gameObject();
    manager->E_GameplayExitBtn = exit->gameObject();

    auto track = MakeImage(hudRoot, "ProgressTrack", ArtKit::ProgressFrame(600, 64), {0, kBarY}, {640, 68}, false);
    auto bar = MakeImage(hudRoot, "ProgressBar", ArtKit::ProgressFill(ArtKit::Hex(0x7ED957), 600, 64), {0, kBarY},
                         {640, 68}, false);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    MakeImage(bar->transform(), "ProgressBubble", ProgressBubbleArt(), {-330, 4}, {110, 110}, false);
    manager->fillAmountImage = bar;

    // The pop-out settings between the theme and exit buttons, drawn over the bar; a touch on the
    // board closes it again.
    SettingPanel::Build(hudRoot, {250, kRowY});

    // ---- menus ------------------------------------------------------------------------------
    auto menus = MakeCanvas("MenuCanvas", 5);
    auto menuRoot = menus->transform();

    auto main = MakeImage(menuRoot, "MainScreen", ArtKit::Background(kMainBackground), {0, 0}, {0, 0}, true);
    Stretch(RefCast<RectTransform>(main->transform()));
    manager->mainScreenPanel = main->gameObject();
    auto mm = MakeRect(main->transform(), "MM", {0, 0}, {1080, 1920});
    manager->MM = mm->gameObject();
    auto logo = MakeImage(mm, "PopitLogo", ArtKit::Logo(), {0, 630}, {620, 320}, false);
    logo->preserveAspect = true;
    MakeText(mm, "PopitTagline", "Pop it your way", {0, 430}, {900, 90}, 60, Ink());
    // A little rainbow row of bubbles under the title.
    for (int i = 0; i < 6; ++i)
        MakeImage(mm, "TitleBubble" + std::to_string(i), TitleBubbleArt(i), {(float(i) - 2.5f) * 120.0f, 320},
                  {100, 100}, false);

    auto simple = MakeLabelButton(main->transform(), "SimpleModeButton", "Simple Pop", ArtKit::Hex(0xFF7EB6),
                                  {0, 90}, {780, 210}, [manager] {
                                      if (manager) manager->LoadSelectionPanel();
                                  },
                                  76);
    ShiftLabel(simple, "SimpleModeButtonLabel", 50);
    MakeImage(simple->transform(), "SimpleModeIcon", SimpleIconArt(), {-290, 6}, {130, 130}, false);
    auto epop = MakeLabelButton(main->transform(), "EpopModeButton", "E-Pop Challenge", ArtKit::Hex(0x8E7CFF),
                                {0, -160}, {780, 210}, [manager] {
                                    if (manager) manager->LoadEpopitSelection();
                                },
                                60);
    ShiftLabel(epop, "EpopModeButtonLabel", 45);
    MakeImage(epop->transform(), "EpopModeIcon", EpopIconArt(), {-300, 6}, {150, 150}, false);
    MakeText(main->transform(), "EpopHint", "Pop only the glowing bubbles!", {0, -300}, {900, 60}, 38,
             {0.42f, 0.36f, 0.55f, 1.0f});

    auto more = MakeButton(mm, "MoreGamesButton", ArtKit::RoundButton(KitIcon::Star, ArtKit::Hex(0xFFC93C), 160),
                           {-300, -560}, {170, 170}, [manager] {
                               if (manager) manager->MoregamePanel();
                           });
    auto restart = MakeButton(mm, "RestartButton", ArtKit::RoundButton(KitIcon::Replay, ArtKit::Hex(0x5BC0EB), 160),
                              {0, -560}, {170, 170}, [manager] {
                                  if (manager) manager->RestartGame();
                              });
    auto toMenu = MakeButton(mm, "MainMenuButton", ArtKit::RoundButton(KitIcon::Back, ArtKit::Hex(0x9B7BFF), 160),
                             {300, -560}, {170, 170}, [] { SceneManager::LoadScene(SceneNames::kMainMenu); });
    manager->ButtonUI = {simple->gameObject(), epop->gameObject(), more->gameObject(), restart->gameObject(),
                         toMenu->gameObject()};

    auto simpleSel = MakeSelection(menuRoot, "SimpleSelection", "Pick a pop-it", "Pop every bubble to fill the bar",
                                   KitBackground::Sky, 0, kSimpleBoards, 3, arts, manager, true, {300, 330});
    manager->selectionPanel = simpleSel.root;
    manager->SelectionUI = simpleSel.root;
    auto epopSel = MakeSelection(menuRoot, "EpopSelection", "E-Pop Challenge", "Only the glowing bubbles count",
                                 KitBackground::Lavender, kSimpleBoards, kEpopBoards, 2, arts, manager, false, {420, 440});
    manager->EpopsSelectionUI = epopSel.root;
    MakeBackButton(simpleSel.root->transform(), "SimpleSelectionBack", [manager] {
        if (!manager) return;
        manager->HomeButtonFun();
        manager->LoadMainScreenPanel();
    });
    MakeBackButton(epopSel.root->transform(), "EpopSelectionBack", [manager] {
        if (!manager) return;
        manager->EpopSelectionHome();
        manager->LoadMainScreenPanel();
    });
    simpleSel.root->SetActive(false);
    epopSel.root->SetActive(false);

    // ---- dialogs and notices ----------------------------------------------------------------
    auto top = MakeCanvas("DialogCanvas", 20);
    auto topRoot = top->transform();

    CompletionDialogDef def;
    def.accent = ArtKit::Hex(0xFF7EB6);
    def.size = {900, 1040};
    def.title = "Popped it!";
    def.titleSize = 92.0f;
    def.pictures.assign(3, ArtKit::Icon(KitIcon::Star, 160, ArtKit::Hex(0xFFC93C)));
    def.raiseMiddle = true;
    def.line = "All popped! Ready for a puzzle?";
    def.nextColour = ArtKit::Hex(0x7ED957);
    def.nextY = -120.0f;
    CompletionDialog dialog = MakeCompletionDialog(topRoot, def);
    dialog.next->onClick.AddListener([manager] {
        if (manager) manager->GetCallMiniGameOnCompletePopHit();
    });
    dialog.replay->onClick.AddListener([manager] {
        if (manager) manager->ResetPopits();
    });
    dialog.home->onClick.AddListener([manager] {
        if (!manager) return;
        manager->CloseDialogeAnim(manager->completeDialoge);
        manager->HomeButtonFun();
    });
    manager->completeDialoge = dialog.root;

    Ref<Transform> card;
    auto caution = MakeNotice(topRoot, "AdCaution", "Bonus board", "A short ad is on its way to unlock this board.",
                              ArtKit::Hex(0xFFB347), card);
    caution->AddComponent<TurnMeOff>()->delay = 2.5f;
    manager->AdCautionImage = caution;

    auto offline = MakeNotice(topRoot, "NoNetworkNotice", "No internet", "Connect to the internet to unlock bonus boards.",
                              ArtKit::Hex(0x5BC0EB), card);
    Ref<Antistress::NetworkNotice> notice = offline->AddComponent<Antistress::NetworkNotice>();
    notice->manager = manager;
    MakeLabelButton(card, "RetryButton", "Retry", ArtKit::Hex(0x7ED957), {-170, -190}, {320, 150}, [notice] {
        if (notice) notice->Retry();
    });
    MakeLabelButton(card, "NoNetworkClose", "Later", ArtKit::Hex(0xB8B0C8), {170, -190}, {320, 150}, [notice] {
        if (notice) notice->Later();
    });
    // A locked board pressed while offline also explains why its ad cannot come.
    for (auto& b : simpleSel.buttons) {
        Ref<GameObject> buttonGo = b;
        b->GetComponent<Button>()->onClick.AddListener([notice, buttonGo] {
            if (notice) notice->BoardPressed(buttonGo);
        });
    }

    auto morePanel = MakeNotice(topRoot, "MoreGamesPanel", "More games", "More squishy toys\nfrom Kelvaro.",
                                ArtKit::Hex(0xFFC93C), card);
    MakeLabelButton(card, "MoreGamesWeb", "Website", ArtKit::Hex(0x5BC0EB), {-190, -160}, {340, 140}, [manager] {
        if (manager) manager->MoreGameLink(0);
    });
    MakeLabelButton(card, "MoreGamesStore", "Store", ArtKit::Hex(0x7ED957), {190, -160}, {340, 140}, [manager] {
        if (manager) manager->MoreGameLink(1);
    });
    Ref<GameObject> moreRef = morePanel;
    MakeButton(card, "MoreGamesClose", ArtKit::RoundButton(KitIcon::Close, ArtKit::Hex(0xFF6F91), 160), {360, 290},
               {120, 120}, [moreRef] {
                   if (moreRef) moreRef->SetActive(false);
               });
    manager->MoreGamePanel = morePanel;

    auto hudKeeper = GameObject::Create("PopitHud")->AddComponent<Antistress::PopitHud>();
    hudKeeper->manager = manager;
    hudKeeper->barTrack = track->gameObject();
}

ArtRequests AheadArt() {
    ArtRequests art;
    for (const auto& entry : Boards()) {
        art.push_back([shape = entry.shape, colours = Colours(entry)] { ArtKit::Board(shape, colours, kPlatePx); });
    }
    art.push_back([] { ArtKit::Logo(); });
    for (const std::uint32_t accent : {0xFF7EB6u, 0xFFB347u, 0x5BC0EBu, 0xFFC93Cu})
        art.push_back([accent] { ArtKit::DialogPanel(ArtKit::Hex(accent)); });
    const std::pair<KitIcon, std::uint32_t> buttons[] = {
        {KitIcon::Home, 0x9B7BFF},  {KitIcon::Theme, 0xFFB347},  {KitIcon::Close, 0xFF6F91},
        {KitIcon::Star, 0xFFC93C},  {KitIcon::Replay, 0x5BC0EB}, {KitIcon::Back, 0x9B7BFF}};
    for (const auto& button : buttons)
        art.push_back([button] { ArtKit::RoundButton(button.first, ArtKit::Hex(button.second), 160); });
    for (const std::uint32_t pill : {0x8E7CFFu, 0xFF7EB6u}) art.push_back([pill] { ArtKit::PillButton(ArtKit::Hex(pill), 390, 105); });
    // The label buttons of the dialog and the notices (a pill at half the button's size).
    const std::pair<std::uint32_t, glm::ivec2> pills[] = {
        {0x7ED957, {290, 85}}, {0x7ED957, {160, 75}}, {0xB8B0C8, {160, 75}}, {0x5BC0EB, {170, 70}}, {0x7ED957, {170, 70}}};
    for (const auto& pill : pills) art.push_back([pill] { ArtKit::PillButton(ArtKit::Hex(pill.first), pill.second.x, pill.second.y); });
    art.push_back([] {
        ArtKit::ProgressFrame(600, 64);
        ArtKit::ProgressFill(ArtKit::Hex(0x7ED957), 600, 64);
        ArtKit::PopRing();
        ArtKit::Icon(KitIcon::Star, 160, ArtKit::Hex(0xFFC93C));
        ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.55f));
        ArtKit::Solid(ArtKit::Hex(DialogLayout::kDimColour, DialogLayout::kDimAlpha));
        ArtKit::Confetti();
    });
    for (int i = 0; i < kFirstRetired; ++i) art.push_back([i] { CardArt(Boards()[std::size_t(i)]); });
    art.push_back([] { LockShadeArt(); });
    art.push_back([] { LockBadgeArt(); });
    for (auto& request : SettingPanel::AheadArt()) art.push_back(std::move(request));
    // The pictures the first frame shows that would be painted only when first drawn (the start
    // screen's, and the bar's bubble under it): painted here, so that frame only puts them on screen.
    art.push_back([] { ArtKit::Painted(ArtKit::Background(kMainBackground)); });
    art.push_back([] {
        for (int i = 0; i < 6; ++i) ArtKit::Painted(TitleBubbleArt(i));
        ArtKit::Painted(SimpleIconArt());
        ArtKit::Painted(EpopIconArt());
        ArtKit::Painted(ProgressBubbleArt());  // under the menus, drawn too
    });
    return art;
}

}  // namespace PopitScene
