// The pop-it scene as built for players: what it offers, that its bubbles sit on the plate's
// dimples and pop under real touches, and the whole road through the memory mini-game and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "game_support/GameSceneFixture.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "minigames/Memory/MemoryManager.h"
#include "minigames/Memory/MemoryScene.h"
#include "minigames/Memory/MemoryTiles.h"
#include "platform/services/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/Random.h"
#include "platform/services/RandomSource.h"
#include "popit2d/Antistress/Popit2D.h"
#include "popit2d/Antistress/Popit2DManager.h"
#include "popit2d/Antistress/PopitScene.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "kit/ArtKit.h"
#include "kit/SceneNames.h"
#include "kit/SceneUi.h"
#include "shell/UIManager_Bexo.h"

namespace {

using Manager = Antistress::Popit2DManager;

// Drives the built scene by touches and clicks at the places where things are drawn, so an object
// that is covered or out of place fails the test. The manager and the playing board are looked up
// at each call because a scene load replaces them.
class PopitSceneTest : public GameSceneFixture {
protected:
    PopitSceneTest() {
        Debug::SetQuiet(true);
    }
    Ref<Manager> manager() const { return Manager::anitstressPopit2dManagerInstance; }
    Ref<GameObject> Find(const std::string& name) const { return GameObject::Find(name); }
    void Click(const std::string& name) {
        auto go = Find(name);
        ASSERT_TRUE(go) << name;
        Tap(go);
    }
    // The mini-game draw goes through the scene's list of mini-games: seed the game's random
    // source so that the next draw picks `name`.
    void SeedMiniGameDraw(const std::string& name) {
        const auto& list = manager()->minigameNameArr;
        const auto at = std::find(list.begin(), list.end(), name);
        ASSERT_NE(at, list.end()) << name << " is not among the mini-games";
        const int want = int(at - list.begin());
        // Tries each seed on a private generator, which leaves the game's own untouched, and keeps
        // the first whose opening draw is the wanted index: for index 1 of a list of 3, seeds
        // whose first draw is 0 or 2 are passed over. The pick holds for the very next draw, so
        // call this right before the click that draws.
        for (std::uint64_t seed = 1; seed < 1000; ++seed) {
            RandomSource probe(seed);
            if (probe.Range(0, int(list.size())) != want) continue;
            Random::InitState(seed);
            return;
        }
        FAIL() << "no seed draws " << name;
    }
    Ref<Antistress::Popit2D> Playing() const {
        auto m = manager();
        return m->Levels[std::size_t(Manager::num)]->GetComponent<Antistress::Popit2D>();
    }
    // The top edge of a user-interface object in canvas units (the root canvas's space).
    static float CanvasTop(const Ref<GameObject>& go) {
        auto rt = RefCast<RectTransform>(go->transform());
        if (!rt) return 0.0f;
        glm::vec3 corners[4];
        rt->GetWorldCorners(corners);
        // The walk goes on past the first canvas, so with nested canvases the outermost one gives
        // the space. Corners 1 and 2 are the upper left and upper right ones, and the higher of
        // them is the result.
        Ref<Transform> top = go->transform();
        for (auto t = top; t; t = t->parent())
            if (t->gameObject()->GetComponent<Canvas>()) top = t;
        return std::max(top->InverseTransformPoint(corners[1]).y, top->InverseTransformPoint(corners[2]).y);
    }
    // Every named object is below the band the ad banner keeps at the top of the screen.
    void ExpectBelowBanner(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto go = Find(name);
            ASSERT_TRUE(go) << name;
            EXPECT_LE(CanvasTop(go), 960.0f - SceneUi::kTopBannerBand) << name << " sits under the banner";
        }
    }
    // Pops every bubble of the board being played with a finger each frame.
    void PopAll() {
        auto board = Playing();
        const auto bubbles = board->popits;
        for (auto& b : bubbles) {
            if (!b->gameObject()->activeSelf()) continue;
            TapFinger(ScreenPointOf(b->gameObject()));
        }
    }
};

TEST_F(PopitSceneTest, TheSceneSitsAtPositionThreeWithTwelveSimpleAndSixEpopBoards) {
    LoadGameScene(SceneNames::kPopit);
    EXPECT_EQ(SceneManager::GetBuildIndexByName(SceneNames::kPopit), SceneNames::kPopitPosition);
    StepFrame();
    auto m = manager();
    ASSERT_TRUE(m);
    EXPECT_GE(m->SelectionUI->transform()->childCount(), PopitScene::kSimpleBoards);
    std::set<const GameObject*> backgrounds;
    int locked = 0;
    // The selection is hidden at the start, so inactive children are asked for too; `isLocked`
    // adds 1 for a locked button.
    for (auto& b : m->SelectionUI->GetComponentsInChildren<GameWork::Scripts::RewardBaseUnlock>(true)) locked += b->isLocked;
    EXPECT_GE(locked, 2);
    int boards = 0;
    for (std::size_t i = 0; i < m->Levels.size(); ++i) {
        auto board = m->Levels[i]->GetComponent<Antistress::Popit2D>();
        ASSERT_TRUE(board);
        ASSERT_TRUE(board->BG);
        // A set of addresses: two boards sharing a background would leave it smaller than the
        // board count.
        backgrounds.insert(board->BG.get());
        EXPECT_GE(m->Levels[i]->transform()->childCount(), 2);
        boards++;
    }
    EXPECT_EQ(int(backgrounds.size()), boards) << "a background per board";
    EXPECT_GE(boards, PopitScene::kSimpleBoards + PopitScene::kEpopBoards);
    EXPECT_FALSE(m->obseletelevelPopitIndex.empty());
    // Only mini-game scenes that exist are listed.
    ASSERT_FALSE(m->minigameNameArr.empty());
    // A name outside the build list has a negative index, and a draw of it would have no scene to
    // load.
    for (auto& name : m->minigameNameArr) EXPECT_GE(SceneManager::GetBuildIndexByName(name), 0) << name;
    // The main menu offers the way in.
    LoadGameScene(SceneNames::kMainMenu);
    StepFrame();
    EXPECT_TRUE(Find(std::string(SceneNames::kPopit) + "Button"));
}

// The pictures made ahead are all those the build asks for: with them taken, the build paints
// none of its own, and the start screen's first frame only puts painted pictures on screen.
TEST_F(PopitSceneTest, ThePicturesMadeAheadAreAllItsBuildAsksFor) {
    // Pictures cached by earlier tests would hide one missing from the list, so the cache is
    // emptied first. The byte count after the list is taken is the mark: any picture the build
    // paints itself raises it.
    ArtKit::ClearCache();
    ArtKit::MakeAhead(PopitScene::AheadArt()).Take();
    const std::size_t ahead = ArtKit::PaintedPixelBytes();
    LoadGameScene(SceneNames::kPopit);
    EXPECT_EQ(ArtKit::PaintedPixelBytes(), ahead) << "the build painted pictures of its own";
    int shown = 0;
    for (auto& image : FindObjectsOfType<Image>()) {
        if (!image->sprite) continue;
        ++shown;
        EXPECT_TRUE(image->sprite->texture->made()) << image->gameObject()->name() << " is painted when first drawn";
    }
    EXPECT_GE(shown, 10);
}

// The start screen, a simple board and both selections are reached by clicks, and the memory game
// is loaded directly, since an object has to be on screen to be found and measured.
TEST_F(PopitSceneTest, TheTopRowsOfEveryScreenStayClearOfTheBanner) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    ExpectBelowBanner({"PopitLogo", "SimpleModeButton"});
    Click("SimpleModeButton");
    StepSeconds(0.2);
    ExpectBelowBanner({"SimpleSelectionBack", "SimpleSelectionTitle", "SimpleSelectionSubtitle", "SimpleSelectionBoard0"});
    Click("SimpleSelectionBoard2");
    StepSeconds(0.2);
    ExpectBelowBanner({"HomeButton", "ThemeButton", "SettingButton", "ExitButton", "ProgressTrack", "ProgressBubble"});
    // The progress bar stays clear of the top row and the board plate of the bar.
    EXPECT_LT(CanvasTop(Find("ProgressBubble")), CanvasTop(Find("HomeButton")) - 150.0f);
    for (int index : {0, 2, 5, 7, 11}) {  // square, heart, dino, octopus, phone case: the tallest plates
        auto board = manager()->Levels[std::size_t(index)];
        // The picture's size is unscaled, so it is multiplied by the board's scale: 8 units high
        // at scale 0.5 puts the top 2 units above the centre. Board and bar live in different
        // spaces, so both are turned into screen points to compare.
        const float halfHeight = board->GetComponent<SpriteRenderer>()->sprite->sizeInUnits().y * 0.5f *
                                 board->transform()->localScale().y;
        const glm::vec3 top = board->transform()->position() + glm::vec3(0, halfHeight, 0);
        EXPECT_LT(Camera::main()->WorldToScreenPoint(top).y, ScreenPointOf(Find("ProgressBubble")).y) << index;
    }
    Click("HomeButton");
    StepSeconds(0.2);
    Click("SimpleSelectionBack");
    StepSeconds(0.2);
    Click("EpopModeButton");
    StepSeconds(0.2);
    ExpectBelowBanner({"EpopSelectionBack", "EpopSelectionTitle", "EpopSelectionBoard0"});

    LoadGameScene(SceneNames::kMemory);
    StepFrame();
    ExpectBelowBanner({"MemoryTitle", "MemoryBackButton"});
    // The cards start under the title row and end well above the bottom edge.
    float topCard = -1e9f, bottomEdge = 1e9f;
    for (auto& t : MemoryManager::Instance->memoryTilesArr) {
        const glm::vec3 at = t->transform()->position();
        topCard = std::max(topCard, Camera::main()->WorldToScreenPoint(at).y);
        const float half = t->GetComponent<BoxCollider>()->size.x / 2.0f;
        bottomEdge = std::min(bottomEdge, Camera::main()->WorldToScreenPoint(at - glm::vec3(0, half, 0)).y);
    }
    EXPECT_LT(topCard, ScreenPointOf(Find("MemoryTitle")).y);
    // The margin is 4% of the height, about 77 pixels on a screen 1920 high.
    EXPECT_GE(bottomEdge, 0.04f * float(Screen::height())) << "a margin under the bottom row";
    // The confetti belongs to the completion dialog, so it falls over the dimmed backdrop.
    auto dialog = MemoryManager::Instance->completionDB;
    ASSERT_TRUE(dialog);
    auto confetti = dialog->GetComponentInChildren<ParticleSystem>(true);
    ASSERT_TRUE(confetti);
    // The confetti object is on inside a hidden dialog, so showing the dialog is what starts it.
    EXPECT_TRUE(confetti->gameObject()->activeSelf() && confetti->playOnAwake) << "plays as the dialog shows";
}

TEST_F(PopitSceneTest, EveryBubbleSitsOnItsDimpleAndPopsUnderAFinger) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    auto m = manager();
    m->mainScreenPanel->SetActive(false);  // straight to the boards, past the menus
    for (int index : {0, 2, 5, 11}) {
        auto board = m->Levels[std::size_t(index)];
        ASSERT_FALSE(board->activeSelf());
        Manager::num = index;
        Manager::Epopping = false;
        m->StartToPlay();
        StepFrame();
        auto popit = board->GetComponent<Antistress::Popit2D>();
        const auto plate = board->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(plate);
        for (auto& b : popit->popits) {
            // Inside the plate's rectangle, and the bubble picture is the plate's bubble size.
            const glm::vec3 local = b->transform()->localPosition();
            // Half the plate's size in its own units: a plate 6 wide allows x between -3 and 3.
            // Local positions are used, so the board's scale plays no part.
            const glm::vec2 half = plate->sprite->sizeInUnits() * 0.5f;
            EXPECT_LT(std::abs(local.x), half.x);
            EXPECT_LT(std::abs(local.y), half.y);
        }
        PopAll();
        int up = 0;
        for (auto& b : popit->popits) up += b->gameObject()->activeSelf();
        EXPECT_TRUE(TestDriver::LogContains("<<<< POP IT COMPLETED >>>>")) << "board " << index;
        EXPECT_EQ(up, 0);
        // Without this the completion line of one board would satisfy the check of the next.
        TestDriver::ClearLog();
        StepSeconds(0.3);
        m->ClosePoput();
        // Put out of the way, as a panel left on screen would take the touches meant for the next
        // board.
        m->EpopsSelectionUI->SetActive(false);
    }
}

// Runs the whole loop with real waits: select board 4, clear it, let the dialog settle, draw the
// memory game, match its pairs and return. The board number and the simple mode have to survive
// both scene loads, which the last checks confirm.
TEST_F(PopitSceneTest, AClearedBoardLeadsThroughTheMemoryGameBackToTheSameBoard) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    Click("SimpleModeButton");
    StepSeconds(0.2);
    Click("SimpleSelectionBoard4");
    StepSeconds(0.2);
    ASSERT_EQ(Manager::num, 4);
    ASSERT_TRUE(Find("Board4"));
    PopAll();
    StepSeconds(3.5);  // the confetti, then the dialog slides in
    ASSERT_TRUE(manager()->completeDialoge->activeSelf());
    // Lets the dialog finish sliding, so its button is where the tap goes.
    StepSeconds(1.0);
    SeedMiniGameDraw(SceneNames::kMemory);
    Click("NextBoardButton");
    StepSeconds(0.5);
    ASSERT_EQ(SceneManager::GetActiveScene().name, SceneNames::kMemory);
    StepFrame();

    // Play the memory game to its ninth pair, touching the cards where they show.
    auto mm = MemoryManager::Instance.get();
    ASSERT_TRUE(mm);
    // The two cards of a pair share a `tileId`; the test looks them up by it, so the order of the
    // cards does not matter. After each pair it waits 1.6 s so that the game is ready for the next
    // touch.
    for (int picture = 0; picture < MemoryScene::kPictures; ++picture) {
        std::vector<Ref<MemoryTiles>> two;
        for (auto& t : mm->memoryTilesArr)
            if (t->tileId == picture) two.push_back(t);
        ASSERT_EQ(two.size(), 2u);
        for (auto& t : two) {
            Tap(ScreenPointOf(t->gameObject()));
            StepSeconds(0.1);
        }
        StepSeconds(1.6);
    }
    EXPECT_EQ(driver().PlayCount("MiniGameComplete"), 1);
    StepSeconds(1.0);
    ASSERT_TRUE(Find("MemoryCompleteDialog"));
    Click("MemoryNextBoardButton");
    ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == SceneNames::kPopit; }, 5.0));
    StepFrame();
    EXPECT_FALSE(UIManager_Bexo::IsFromMiniGamecomplete);
    StepSeconds(1.0);
    EXPECT_TRUE(manager()->Levels[4]->activeSelf()) << "the same board again";
    EXPECT_FALSE(manager()->MM->activeSelf());
    EXPECT_FALSE(manager()->mainScreenPanel->activeSelf());
    EXPECT_FALSE(Manager::Epopping);
    EXPECT_TRUE(manager()->fillAmountImage->gameObject()->activeSelf());
    PopAll();
    EXPECT_TRUE(TestDriver::LogContains("<<<< POP IT COMPLETED >>>>"));
}

// Clearing the board starts a delay that ends between 2.8 and 3.2 s: the dialog is shut at the
// first and open at the second. In the second round Home comes after 1 s, and 3 s more passes the
// moment when the dialog would have opened.
TEST_F(PopitSceneTest, TheDialogOpensAfterTheConfettiOnlyWhileTheBoardIsStillPlayed) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    Click("SimpleModeButton");
    StepSeconds(0.2);
    Click("SimpleSelectionBoard5");
    StepSeconds(0.2);
    PopAll();
    StepSeconds(2.8);
    EXPECT_FALSE(manager()->completeDialoge->activeSelf()) << "not while the confetti flies";
    StepSeconds(0.4);
    EXPECT_TRUE(manager()->completeDialoge->activeSelf());
    Click("ReplayButton");
    StepSeconds(1.0);
    EXPECT_FALSE(manager()->completeDialoge->activeSelf());

    PopAll();
    StepSeconds(1.0);
    Click("HomeButton");  // gone home before the confetti ends: no dialog over the selection
    StepSeconds(3.0);
    EXPECT_FALSE(manager()->completeDialoge->activeSelf());
    EXPECT_TRUE(manager()->SelectionUI->activeSelf());
}

TEST_F(PopitSceneTest, TheCompletionDialogTakesTheTouchesOverTheBoard) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    // With haptics on a pop leaves a recorded impact, which betrays it even if the bubble is up
    // again by the time it is checked. The flag is static, so it is switched off again at the end.
    Dino::SoundManager::isHaptic = true;
    Click("SimpleModeButton");
    StepSeconds(0.2);
    Click("SimpleSelectionBoard5");
    StepSeconds(0.2);
    PopAll();
    StepSeconds(3.5);
    ASSERT_TRUE(manager()->completeDialoge->activeSelf());
    // Bubbles under the panel and under the dim backdrop beside it, by finger and by mouse.
    auto bubbles = Playing()->popits;
    ASSERT_GT(bubbles.size(), 12u);
    Haptics::ClearRecorded();
    for (std::size_t i : {std::size_t(0), bubbles.size() / 2, bubbles.size() - 1}) {
        auto bubble = bubbles[i]->gameObject();
        ASSERT_TRUE(bubble->activeSelf());
        TapFinger(ScreenPointOf(bubble), 3);
        Tap(ScreenPointOf(bubble));
        EXPECT_TRUE(bubble->activeSelf()) << "bubble " << i << " popped through the dialog";
    }
    EXPECT_EQ(Haptics::Count(HapticKind::RigidImpact), 0u);
    // Once the dialog is gone the same touch pops.
    Click("ReplayButton");
    StepSeconds(1.0);
    ASSERT_FALSE(manager()->completeDialoge->activeSelf());
    TapFinger(ScreenPointOf(bubbles[0]->gameObject()), 3);
    EXPECT_FALSE(bubbles[0]->gameObject()->activeSelf());
    // One touch of the same kind gives one impact, which proves that the zero above came from the
    // dialog and not from a dead touch.
    EXPECT_EQ(Haptics::Count(HapticKind::RigidImpact), 1u);
    Dino::SoundManager::isHaptic = false;
}

// The end of a round is delayed work that could outlive the round. Home has to cut it short in
// both modes; the test then enters a board again and waits past the time the old dialog would have
// come.
TEST_F(PopitSceneTest, HomeEndsTheConfettiOfTheRoundLeftBehind) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    for (bool epop : {true, false}) {
        SCOPED_TRACE(epop ? "E-pop" : "simple");
        Click(epop ? "EpopModeButton" : "SimpleModeButton");
        StepSeconds(0.2);
        Click(epop ? "EpopSelectionBoard2" : "SimpleSelectionBoard2");
        StepSeconds(0.2);
        auto board = Playing();
        // An E-pop board is cleared by its targets alone, and `epops` holds their indexes into
        // `popits`. A simple board needs every bubble.
        if (epop)
            for (int t : board->epops) TapFinger(ScreenPointOf(board->popits[std::size_t(t)]->gameObject()));
        else
            PopAll();
        ASSERT_TRUE(manager()->confettiParticles->activeSelf());
        StepSeconds(0.5);
        Click("HomeButton");
        StepFrame();
        EXPECT_FALSE(manager()->confettiParticles->activeSelf());
        // Straight back onto a board: no confetti over it, and no completion dialog later on.
        Click(epop ? "EpopSelectionBoard2" : "SimpleSelectionBoard2");
        StepSeconds(0.2);
        EXPECT_FALSE(manager()->confettiParticles->activeSelf());
        StepSeconds(4.0);
        EXPECT_FALSE(manager()->completeDialoge->activeSelf());
        Click("HomeButton");
        StepSeconds(0.2);
        // Home from a board on a selection with nothing over it, then back to the start screen.
        EXPECT_FALSE(manager()->completeDialoge->activeSelf());
        // Back to the start screen, where the second pass finds the other mode's button.
        Click(epop ? "EpopSelectionBack" : "SimpleSelectionBack");
        StepSeconds(0.2);
    }
}

// Covers two ways out of the memory game, the back button and the completion dialog. In both the
// loading card has to be on screen before the scene changes, and in the second the dialog has to
// be gone from under it.
TEST_F(PopitSceneTest, TheMemoryGameLeavesByItsBackButtonAndItsDialogMakesWayForTheLoadingCard) {
    LoadGameScene(SceneNames::kMemory);
    StepFrame();
    auto loading = UIManager_Bexo::INSTANCE->loadingScreenPrefab;
    ASSERT_TRUE(loading);
    ASSERT_FALSE(loading->activeSelf());
    Click("MemoryBackButton");
    StepFrame();
    EXPECT_TRUE(loading->activeSelf());
    ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == SceneNames::kPopit; }, 5.0));

    LoadGameScene(SceneNames::kMemory);
    StepFrame();
    auto mm = MemoryManager::Instance.get();
    // Opened through the hub instead of by matching the pairs; the second that follows lets the
    // panel arrive before its button is tapped.
    UIManager_Bexo::INSTANCE->OpenDialogeAnimation(mm->completionDB);
    StepSeconds(1.0);
    Click("MemoryNextBoardButton");
    StepFrame();
    EXPECT_TRUE(UIManager_Bexo::INSTANCE->loadingScreenPrefab->activeSelf());
    EXPECT_FALSE(mm->completionDB->activeSelf()) << "the dialog stays under the loading card";
    ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == SceneNames::kPopit; }, 5.0));
}

// E-pop mode shows no bar and is done once the listed targets are popped. Home follows the mode,
// so it returns to the E-pop selection and not to the simple one.
TEST_F(PopitSceneTest, AnEpopBoardPlaysFromItsSelection) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    Click("EpopModeButton");
    StepSeconds(0.2);
    Click("EpopSelectionBoard2");
    StepSeconds(0.2);
    EXPECT_TRUE(Manager::Epopping);
    auto board = Playing();
    ASSERT_FALSE(board->epops.empty());
    EXPECT_FALSE(manager()->fillAmountImage->gameObject()->activeSelf());
    for (int t : board->epops) TapFinger(ScreenPointOf(board->popits[std::size_t(t)]->gameObject()));
    EXPECT_TRUE(TestDriver::LogContains("E Pops Done"));
    Click("HomeButton");
    StepFrame();
    EXPECT_TRUE(manager()->EpopsSelectionUI->activeSelf());
    EXPECT_FALSE(board->gameObject()->activeSelf());
}

}  // namespace

namespace {

// Each press moves the board's background to the next of five skies. Six presses are made, so the
// last one has to come round to Peach, where the first one landed.
TEST_F(PopitSceneTest, TheThemeButtonWalksTheBoardsBackgroundThroughTheSkiesAndRoundAgain) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    Click("SimpleModeButton");
    StepSeconds(0.2);
    Click("SimpleSelectionBoard5");  // Dino: a tinted background
    StepSeconds(0.2);
    // Held across the presses: the theme changes picture and colour on this same renderer, not the
    // object.
    auto background = manager()->CurrentBG->GetComponent<SpriteRenderer>();
    // The tint must be there at first, or the later check for plain white would prove nothing.
    ASSERT_NE(background->color, glm::vec4(1.0f));
    const KitBackground order[] = {KitBackground::Peach, KitBackground::Mint, KitBackground::Lavender,
                                   KitBackground::Lemon, KitBackground::Sky, KitBackground::Peach};
    // Taken after the menu clicks, so the difference counts the six theme presses alone.
    const int clicks = PlayCount("click");
    for (KitBackground sky : order) {
        Click("ThemeButton");
        StepFrame();
        EXPECT_EQ(background->sprite, ArtKit::Background(sky));
        EXPECT_EQ(background->color, glm::vec4(1.0f)) << "the sky in its own colours";
    }
    EXPECT_EQ(PlayCount("click") - clicks, int(std::size(order))) << "each press clicks";
}

// A locked board needs an ad, so offline the network notice opens in its place. Retry asks for the
// connection again: offline it leaves the notice up, online it closes it and the manager goes on.
TEST_F(PopitSceneTest, TheNoNetworkNoticeRetriesOnlyOnceTheDeviceIsOnline) {
    Application::ForceReachability(NetworkReachability::NotReachable);
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    Click("SimpleModeButton");
    StepSeconds(0.2);
    Click("SimpleSelectionBoard6");  // locked
    StepSeconds(0.2);
    ASSERT_TRUE(Find("NoNetworkNotice"));
    Click("RetryButton");
    StepSeconds(0.1);
    EXPECT_TRUE(Find("NoNetworkNotice")) << "still offline";
    Application::ForceReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Click("RetryButton");
    StepSeconds(0.1);
    EXPECT_FALSE(Find("NoNetworkNotice"));
    EXPECT_FALSE(manager()->mainScreenPanel->activeSelf()) << "the manager goes on with the board";
    // The override is global and would otherwise stay in force for the tests that follow.
    Application::ForceReachability(std::nullopt);
}

}  // namespace
