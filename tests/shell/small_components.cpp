// The small scene components: the countdown, the self-hiding object, the panel toggle, the
// shape switchers, the exit panel and the link to more games.
#include <string>
#include <vector>

#include "shell/ApplicationQuit.h"
#include "shell/CountdownTimer.h"
#include "GameFixture.h"
#include "shell/MultiShapButton.h"
#include "shell/MultiShape.h"
#include "shell/OpenClosePanel.h"
#include "shell/TurnMeOff.h"
#include "shell/moregame.h"

namespace {

// Groups the tests of components that need little more than one object each. Most build their
// objects in RunScene, set the public fields there, and then call methods or let time pass.
class SmallComponents : public GameFixture {};

// ---- CountdownTimer ----

TEST_F(SmallComponents, CountdownReadsThreeTwoOneAndRestartsWhenEnabledAgain) {
    Ref<CountdownTimer> timer;
    Ref<Text> label;
    Ref<GameObject> panel;
    RunScene([&] {
        // Two panels are in play: this one is the parent that switches the countdown on and off,
        // while timer->panel is the object the countdown hides when it ends.
        panel = GameObject::Create("CountdownPanel", {}, true);
        auto go = GameObject::Create("Countdown", panel->transform(), true);
        label = go->AddComponent<Text>();
        timer = go->AddComponent<CountdownTimer>();
        timer->txt = label;
        timer->panel = GameObject::Create("Panel");
    });
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The count runs down from 3.45 and the label shows it rounded: 2.55 at 0.9 s still reads
        // 3, 2.35 at 1.1 s reads 2, and 1.35 at 2.1 s reads 1. The panel goes at about 2.95 s,
        // when 0.5 is left.
        EXPECT_EQ(label->text, "3");
        Wait(0.9f);
        EXPECT_EQ(label->text, "3");
        Wait(0.2f);
        EXPECT_EQ(label->text, "2");
        Wait(1.0f);
        EXPECT_EQ(label->text, "1");
        EXPECT_TRUE(timer->panel->activeSelf());
        Wait(0.8f);
        EXPECT_TRUE(timer->panel->activeSelf()) << "2.92 s";
        Wait(0.1f);
        EXPECT_FALSE(timer->panel->activeSelf()) << "hidden about 2.95 s after enabling";
        // i turns 1 when the panel is hidden and returns to 0 on the next enable, so it marks
        // whether the current count has already done its hiding.
        EXPECT_EQ(timer->i, 1);
        // Shown again later: the count starts over at 3.45 and may hide the panel again.
        timer->panel->SetActive(true);
        // Toggling the parent disables and enables the timer beneath it, which has to reset both
        // num and i.
        panel->SetActive(false);
        panel->SetActive(true);
        EXPECT_FLOAT_EQ(timer->num, 3.45f);
        EXPECT_EQ(timer->i, 0);
        // Gives the restarted timer one frame, so the next round opens with 3 on the label.
        Frame();
    }
}

// ---- TurnMeOff ----

TEST_F(SmallComponents, TurnMeOffHidesItsObjectAfterItsDelayEachTimeItIsShown) {
    Ref<GameObject> toast;
    RunScene([&] {
        toast = GameObject::Create("Toast");
        toast->AddComponent<TurnMeOff>()->delay = 0.5f;
    });
    for (int round = 0; round < 2; ++round) {
        Wait(0.4f);
        EXPECT_TRUE(toast->activeSelf());
        Wait(0.2f);
        EXPECT_FALSE(toast->activeSelf());
        // Showing the object again has to start a fresh delay, which the second round measures
        // with the same two checks at 0.4 s and 0.6 s.
        toast->SetActive(true);
    }
}

// ---- OpenClosePanel, MultiShape, MultiShapButton ----

TEST_F(SmallComponents, OpenClosePanelStartsHiddenAndFlips) {
    Ref<OpenClosePanel> toggle;
    RunScene([&] {
        toggle = GameObject::Create("SoundButton")->AddComponent<OpenClosePanel>();
        // The panel is created active, so finding it hidden afterwards is the component's doing.
        toggle->SoundPanel = GameObject::Create("SoundPanel");
    });
    EXPECT_FALSE(toggle->SoundPanel->activeSelf());
    toggle->ToggleObject();
    EXPECT_TRUE(toggle->SoundPanel->activeSelf());
    toggle->ToggleObject();
    EXPECT_FALSE(toggle->SoundPanel->activeSelf());
}

// Turns the active flags into a list that can be compared in one go, in the order of the objects.
// It dereferences every entry, so none may be null.
std::vector<bool> Shown(const std::vector<Ref<GameObject>>& objects) {
    std::vector<bool> out;
    for (auto& o : objects) out.push_back(o->activeSelf());
    return out;
}

TEST_F(SmallComponents, MultiShapButtonWrapsFromTheLastEntryToTheFirst) {
    Ref<MultiShapButton> button;
    RunScene([&] {
        button = GameObject::Create("Switch")->AddComponent<MultiShapButton>();
        for (int i = 0; i < 3; ++i) {
            auto b = GameObject::Create("Shape" + std::to_string(i));
            // The first shape alone is on, which matches a current index of 0 before any press.
            b->SetActive(i == 0);
            button->Buttons.push_back(b);
        }
    });
    // The third press wraps back to the first shape, and the fourth repeats the first press: (4 %
    // 3) = 1.
    const std::vector<std::vector<bool>> expected = {
        {false, true, false}, {false, false, true}, {true, false, false}, {false, true, false}};
    for (size_t press = 0; press < expected.size(); ++press) {
        button->SwitchButton();
        EXPECT_EQ(Shown(button->Buttons), expected[press]) << "press " << press + 1;
        EXPECT_EQ(button->current, int((press + 1) % 3));
    }
}

TEST_F(SmallComponents, MultiShapeShowsOneShapeOrNone) {
    Ref<MultiShape> shapes;
    RunScene([&] {
        shapes = GameObject::Create("Shapes")->AddComponent<MultiShape>();
        // All three shapes start active, so ShowShape(1) has to switch the other two off as well
        // as leave its own on.
        for (int i = 0; i < 3; ++i) shapes->shapes.push_back(GameObject::Create("S" + std::to_string(i)));
    });
    shapes->ShowShape(1);
    EXPECT_EQ(Shown(shapes->shapes), (std::vector<bool>{false, true, false}));
    shapes->HideAll();
    EXPECT_EQ(Shown(shapes->shapes), (std::vector<bool>{false, false, false}));
}

// ---- ApplicationQuit ----

TEST_F(SmallComponents, ExitPanelShowsOnWInEverySceneAndExitEndsTheGame) {
    Ref<ApplicationQuit> quit;
    Run({{"A", [&] {
              auto go = GameObject::Create("ApplicationQuit");
              quit = go->AddComponent<ApplicationQuit>();
              // The panel is a child of the ApplicationQuit object, so it is carried along when
              // that object survives the scene change.
              quit->exitPanel = GameObject::Create("ExitPanel", go->transform());
              quit->exitPanel->SetActive(false);
          }},
         {"B", [] {}}});
    EXPECT_EQ(ApplicationQuit::applicationQuitInstance, quit);
    Key(KeyCode::Escape);  // the only key it answers is W
    EXPECT_FALSE(quit->exitPanel->activeSelf());
    Key(KeyCode::W);
    EXPECT_TRUE(quit->exitPanel->activeSelf());
    quit->PlayAgainGame();
    EXPECT_FALSE(quit->exitPanel->activeSelf());

    SceneManager::LoadScene("B");
    Frame();
    ASSERT_EQ(SceneName(), "B");
    ASSERT_TRUE(quit) << "survives the scene load";
    Key(KeyCode::W);
    EXPECT_TRUE(quit->exitPanel->activeSelf());

    // Checked just before ExitGame, so the quit found afterwards cannot have come from an earlier
    // step.
    EXPECT_FALSE(Quit());
    quit->ExitGame();
    EXPECT_TRUE(Quit());
    EXPECT_TRUE(Debug::Contains("application off"));
}

TEST_F(SmallComponents, ALaterExitPanelBecomesTheRecordedOne) {
    Ref<ApplicationQuit> first, second;
    Run({{"A", [&] { first = GameObject::Create("Q1")->AddComponent<ApplicationQuit>(); }},
         {"B", [&] { second = GameObject::Create("Q2")->AddComponent<ApplicationQuit>(); }}});
    SceneManager::LoadScene("B");
    Frame();
    // The earlier object stays alive after the scene change and is not replaced; only the static
    // record moves on to the newer one.
    EXPECT_TRUE(first);
    EXPECT_EQ(ApplicationQuit::applicationQuitInstance, second);
}

// ---- moregame ----

TEST_F(SmallComponents, MoreGamesButtonOpensThePublishersStorePage) {
    Ref<GameObject> button;
    // No click handler is added here, so the page can open only if moregame connects itself to the
    // Button on its own object.
    RunScene([&] {
        auto canvas = GameObject::Create("Canvas", {}, true);
        canvas->AddComponent<Canvas>();
        button = GameObject::Create("MoreGames", canvas->transform(), true);
        button->SetLayer(5);
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        button->AddComponent<moregame>();
    });
    Tap(button);
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{moregame::StoreUriFor(KELVARO_STORE_ID)}));
    EXPECT_TRUE(Application::IsOpenableUrl(Application::OpenedUrls().at(0)));
}

// The store id setting names an app, a developer account or a publisher; each gets the store page
// of its kind, and only an app's package name may follow details?id=.
TEST(MoreGamesStoreUri, EachKindOfStoreIdGetsItsOwnStorePage) {
    struct Case {
        const char* id;
        const char* uri;
    };
    // Digits alone give the developer page, and a dotted name whose parts are well formed gives
    // the app page. The rest become a publisher search, including a part that starts with a digit
    // and one that is empty.
    const Case cases[] = {
        {"com.kelvaro.bubbles", "market://details?id=com.kelvaro.bubbles"},
        {"com.kelvaro.pop_it2", "market://details?id=com.kelvaro.pop_it2"},
        {"5700313618786177705", "https://play.google.com/store/apps/dev?id=5700313618786177705"},
        {"Kelvaro Games", "https://play.google.com/store/search?q=pub:Kelvaro+Games&c=apps"},
        {"Kelvaro+Games", "https://play.google.com/store/search?q=pub:Kelvaro+Games&c=apps"},
        {"Kelvaro", "https://play.google.com/store/search?q=pub:Kelvaro&c=apps"},  // one part: not a package
        {"com.1kelvaro.app", "https://play.google.com/store/search?q=pub:com.1kelvaro.app&c=apps"},
        {"com..kelvaro", "https://play.google.com/store/search?q=pub:com..kelvaro&c=apps"},
        {"Pop & Co/\"Fun\"", "https://play.google.com/store/search?q=pub:Pop+%26+Co%2F%22Fun%22&c=apps"},
    };
    // A space becomes + and an existing + is kept, so two of the rows share one address. In the
    // last row & becomes %26, since a bare & would end the query value there, and the slash and
    // quotes are escaped too.
    for (const auto& c : cases) {
        EXPECT_EQ(moregame::StoreUriFor(c.id), c.uri) << c.id;
        EXPECT_TRUE(Application::IsOpenableUrl(moregame::StoreUriFor(c.id))) << c.id;
    }
}

}  // namespace
