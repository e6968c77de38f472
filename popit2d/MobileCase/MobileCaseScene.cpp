/*
 * Assembles the phone-case mode: camera, sounds, the level manager, a hidden level object per
 * board, the in-play panel and the selection with its cards. A card press passes its index to the
 * manager, which opens the level object at that index. The board table, its drawings, `Levels`,
 * `ButtonUI` and the unlock ids therefore all have to keep one order. Button callbacks hold copied
 * refs to the manager or the counter and test them before use.
 */
#include "popit2d/MobileCase/MobileCaseScene.h"

#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "ads/LockingScreenSlection.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/UI.h"
#include "popit2d/MobileCaseManger.h"
#include "popit2d/MobileCase/Popit2D.h"
#include "popit2d/MobileCase/Popit2DManager.h"
#include "prefs_audio/MobileCase/SoundManager.h"
#include "prefs_audio/SoundClips.h"
#include "shell/ApplicationQuit.h"
#include "shell/ExitPanel.h"
#include "shell/LoadingMobileCase.h"
#include "shell/moregame.h"

namespace MobileCaseScene {
namespace {
using namespace SceneUi;

const ThemedScene::Look kLook{ArtKit::Hex(0xFF6FA8), ArtKit::Hex(0x3A2148), KitBackground::Studio, ArtKit::Hex(0x3A2148)};

// The loading overlay copied in at each change: it fills in about 2 s and then removes itself.
ObjectTemplate Can() {
    // Each call builds a new canvas and ignores the parent it is given. Its order of 50, against 1
    // for the game canvas and 5 for the menu canvas, puts it in front of both.
    return [](Ref<Transform>) -> Ref<GameObject> {
        auto canvas = MakeCanvas("CaseLoadingCanvas", 50);
        auto card = ThemedScene::MakeLoadingCard(canvas->transform(), "CaseLoading", kLook, "Fitting the case...");
        card.root->SetActive(true);
        auto loading = canvas->gameObject()->AddComponent<LoadingMobileCase>();
        // The spinner is looked up by name, and those names start with the "CaseLoading" prefix
        // passed to MakeLoadingCard above; a new prefix has to be carried into both strings.
        loading->Load = card.root->transform()->Find("CaseLoadingCard")->Find("CaseLoadingSpinner")->gameObject();
        loading->FilImg = card.fill->gameObject();
        loading->loadimg = ArtKit::SpinnerFrames();
        return canvas->gameObject();
    };
}
}  // namespace

// A row's position is its level number, and saved coins are stored under that number. Swapping
// Classic and Dual Lens would show each with the other's coins, while a row added at the end
// disturbs none of the earlier ones.
const std::vector<ThemedScene::BoardDef>& Boards() {
    using S = BoardShape;
    using B = KitBackground;
    // Names key nothing here (the coins go by level number), but stay unique all the same.
    static const std::vector<ThemedScene::BoardDef> boards = {
        {"CaseClassic", "Classic", S::PhoneCase, {0xFF6FA8, 0xFFB3D1}, B::Peach, 0xFFFFFF, false},
        {"CaseDual", "Dual Lens", S::PhoneDual, {0x5BC0EB, 0x9BE7FF}, B::Sky, 0xFFFFFF, false},
        {"CaseTriple", "Triple Cam", S::PhoneTriple, {0x8E7CFF, 0xC3B8FF}, B::Lavender, 0xFFFFFF, false},
        {"CaseRound", "Round Cam", S::PhoneRound, {0x7ED957, 0xC9F7A5}, B::Mint, 0xFFFFFF, false},
        {"CaseFlip", "Flip", S::PhoneFlip, {0xFFB347, 0xFFE08A}, B::Lemon, 0xFFFFFF, false},
        {"CaseVisor", "Visor", S::PhoneVisor, {0xFF5A5A, 0xFF9A8B}, B::Peach, 0xFFFFFF, true},
        {"CaseStrap", "Strap", S::PhoneStrap, {0x26C6DA, 0x80DEEA}, B::Sky, 0xFFFFFF, false},
        {"CaseMini", "Mini", S::PhoneMini, {0xBA68C8, 0xF48FB1, 0xFFCC80}, B::Lavender, 0xFFFFFF, true},
    };
    return boards;
}

// Draws row 1, Dual Lens, in its first colour alone (0x5BC0EB) and returns just the plate.
SpriteRef MenuIcon(int px) {
    const ThemedScene::BoardDef& hero = Boards()[1];  // light on the button's colour
    return ArtKit::Board(hero.shape, {ArtKit::Hex(hero.colours.front())}, px).plate;
}

void Build() {
    MakeCamera(ArtKit::Hex(0xFFEAF2));
    SceneBuilders::MakeSoundService<MobileCase::SoundManager>("CaseSoundManager", SoundClips::CasePops(),
                                                             SoundClips::Interface());
    auto m = GameObject::Create("CaseLevelManager")->AddComponent<MobileCase::Popit2DManager>();
    const auto& defs = Boards();
    // The drawings are made once and serve twice: for the boards in play and for the cards of the
    // selection.
    const auto arts = ThemedScene::DrawBoards(defs);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        auto level = GameObject::Create("CaseLevel" + std::to_string(i));
        // MakeBoard fills this in through the pointer; the board then keeps it as `BG`, where
        // StartToPlay finds the background to show.
        Ref<GameObject> background;
        auto go = ThemedScene::MakeBoard(defs[i], arts[i], &background, level->transform());
        go->SetActive(true);  // the level object shows and hides it
        auto board = go->AddComponent<MobileCase::Popit2D>();
        board->PopitsParent = go->transform();
        board->BG = background;
        // Levels start hidden. StartToPlay shows the chosen one, and going home hides them all
        // again.
        level->SetActive(false);
        m->Levels.push_back(level);
    }
    m->confettiParticles = ThemedScene::MakeConfetti("CaseConfetti");
    m->Can = Can();

    // ---- in play ---------------------------------------------------------------------------
    auto game = MakeCanvas("CaseGameCanvas", 1);
    auto panel = MakeRect(game->transform(), "CaseGamepanel", {0, 0}, {1080, 1920});
    m->Gamepanel = panel->gameObject();
    Ref<MobileCase::Popit2DManager> mm = m;
    MakeButton(panel, "CaseHomeButton", ArtKit::RoundButton(KitIcon::Home, kLook.accent, 160), {-420, kTopRowY},
               {150, 150}, [mm] {
                   if (mm) mm->HomeButtonFun();
               });
    auto counterGo = GameObject::Create("MobileCaseManger");
    auto counterLabel = ThemedScene::MakeCoinTag(panel, "CaseCoins", {355, kTopRowY}, 96);
    // Hidden until AdsShow brings the panel up in place of the selection; HomeButtonFun hides it
    // again.
    panel->gameObject()->SetActive(false);

    // ---- the selection -----------------------------------------------------------------------
    auto menus = MakeCanvas("CaseMenuCanvas", 5);
    auto selection = MakeImage(menus->transform(), "CaseSelection", ArtKit::Background(kLook.backdrop), {0, 0}, {0, 0});
    // The image was made with a size of 0 by 0, so this stretch is what gives it its extent.
    Stretch(RefCast<RectTransform>(selection->transform()));
    m->SelectionUI = selection->gameObject();
    MakeText(selection->transform(), "CaseTitle", "Phone Cases", {-50, kTopRowY}, {540, 110}, 64, kLook.title);
    MakeText(selection->transform(), "CaseSubtitle", "Pick a case and pop it for coins", {0, kTopRowY - 90},
             {900, 60}, 38, kLook.title * glm::vec4(1, 1, 1, 0.8f))
        ->bold = false;
    // Shows the sum over all the cases, whereas the tag on the game panel shows the coins of the
    // case being played.
    m->CoinsText = ThemedScene::MakeCoinTag(selection->transform(), "CaseCoinsSum", {355, kTopRowY}, 96);

    auto cards = ThemedScene::MakeLevelCards(
        selection->transform(), "Case", defs, arts, kLook, 3, {300, 330}, kTopRowY - 150,
        [](const Ref<Transform>& card, int index) {
            // The slot the case's selection lock takes away once the case is open.
            MakeRect(card, "CaseLevel" + std::to_string(index) + "Slot", {0, 0}, {1, 1});
        },
        true);
    // Each card carries two locks, and their places matter: selectionButtons looks for
    // RewardBaseUnlock on the parent of the pressed button, which is the holder, and for
    // LockingScreenSlection on the button itself.
    for (std::size_t k = 0; k < cards.buttons.size(); ++k) {
        auto unlock = cards.holders[k]->gameObject()->AddComponent<GameWork::Scripts::RewardBaseUnlock>();
        unlock->modeId = "MobileCase";
        unlock->isManualIdSelect = true;
        unlock->id = int(k);
        unlock->isLocked = defs[k].locked;
        // The mark has the same size as the cards passed to MakeLevelCards, so the two sizes
        // change together.
        unlock->lockedObj = ThemedScene::LockMark({300, 330});
        auto lock = cards.buttons[k]->gameObject()->AddComponent<LockingScreenSlection>();
        // This lock starts open, which leaves the table's `locked` flag to decide. Were it false,
        // a press on a case that is not behind the other lock would ask for an advert instead of
        // opening it.
        lock->IsUnlockedItemTrue = true;
        // `k` is copied into the callback, so each card keeps its own number: Visor, row 5, calls
        // selectionButtons(5).
        cards.buttons[k]->onClick.AddListener([mm, k] {
            if (mm) mm->selectionButtons(int(k));
        });
        m->ButtonUI.push_back(cards.buttons[k]->gameObject());
    }

    // The counter comes after the cards: back goes home through it.
    auto counter = counterGo->AddComponent<MobileCaseManger>();
    counter->coinsText = counterLabel;
    Ref<MobileCaseManger> counterRef = counter;
    SceneBuilders::MakeBackButton(selection->transform(), "CaseBackButton", [counterRef] {
        if (counterRef) counterRef->Home();
    });
    // Along the bottom: more games in the store, and the exit panel.
    auto more = MakeButton(selection->transform(), "CaseMoreGamesButton",
                           ArtKit::RoundButton(KitIcon::Star, ArtKit::Hex(0xFFC93C), 160), {-120, -800}, {150, 150});
    more->gameObject()->AddComponent<moregame>();
    MakeButton(selection->transform(), "CaseExitButton", ArtKit::RoundButton(KitIcon::Exit, ArtKit::Hex(0xFF6F91), 160),
               {120, -800}, {150, 150}, [] {
                   // Without a quit object, or without a panel on it, the press does nothing.
                   if (auto quit = ApplicationQuit::applicationQuitInstance.get())
                       if (quit->exitPanel) quit->exitPanel->SetActive(true);
               });
    ExitPanel::EnsureOne();
}

}  // namespace MobileCaseScene
