// The game's table of scenes: the positions that code loads by number, names and kinds, and that
// the main menu's mode buttons and the pop-it scene's mini-game draw are exactly its rows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "game_support/GameSceneFixture.h"
#include "app/BuildList.h"
#include "kit/ArtKit.h"
#include "kit/SceneNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "popit2d/Antistress/Popit2DManager.h"

namespace {

const SceneRegistry& Scenes() { return KelvaroScenes(); }

TEST(SceneTable, PositionsThatCodeLoadsByNumberHoldTheirScenes) {
    EXPECT_EQ(Scenes().PositionOf(SceneNames::kPrivacy), SceneNames::kPrivacyPosition);
    EXPECT_EQ(Scenes().PositionOf(SceneNames::kSplash), SceneNames::kSplashPosition);
    EXPECT_EQ(Scenes().PositionOf(SceneNames::kPopit), SceneNames::kPopitPosition);
    EXPECT_GE(Scenes().PositionOf(SceneNames::kMainMenu), 0) << "the splash's target";
    const auto list = Scenes().BuildList();
    ASSERT_EQ(list.size(), Scenes().rows().size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].name, Scenes().rows()[i].name);
}

TEST(SceneTable, IsSoundAndPrintsOneLinePerSceneWithAKnownKind) {
    EXPECT_EQ(Scenes().Problems(), std::vector<std::string>{});
    const std::set<std::string> kinds = {"start-up", "menu", "mode", "hub", "toy", "mini-game", "tool"};
    std::ostringstream out;
    Scenes().Print(out);
    std::istringstream lines(out.str());
    std::string line;
    std::size_t n = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::size_t position = 0;
        std::string name, kind, extra;
        words >> position >> name >> kind;
        EXPECT_FALSE(words >> extra) << line;
        EXPECT_EQ(position, n) << line;
        EXPECT_EQ(name, Scenes().rows()[n].name);
        EXPECT_TRUE(kinds.count(kind)) << line;
        ++n;
    }
    EXPECT_EQ(n, Scenes().rows().size());
}

TEST(SceneTable, NamesEachFaultOfABadTable) {
    const SceneBuilder none;
    const auto build = [] {};
    struct Case {
        const char* what;
        std::vector<SceneRow> rows;
        const char* problem;
    } cases[] = {
        {"a repeated name", {{"A", build, SceneKind::Tool}, {"A", build, SceneKind::Tool}}, "row 1 (\"A\"): the name is already taken"},
        {"an empty name", {{"", build, SceneKind::Tool}}, "row 0 (\"\"): a scene needs a name"},
        {"no builder", {{"A", none, SceneKind::Tool}}, "row 0 (\"A\"): no builder"},
        {"a mode without a label", {{"A", build, SceneKind::Mode}}, "row 0 (\"A\"): a mode needs a menu label"},
    };
    for (const Case& c : cases) {
        const auto problems = SceneRegistry(c.rows).Problems();
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.what << ": " << problems[0];
    }
}

class SceneTableInGame : public GameSceneFixture {
protected:
    SceneTableInGame() { Debug::SetQuiet(true); }
};

TEST_F(SceneTableInGame, TheMainMenuHasAButtonForEveryModeRowAndLabelledHubAndNoOther) {
    LoadGameScene(SceneNames::kMainMenu);
    StepFrame();
    // A mode button (or a hub's, when its row gives it one) carries its picture and its label.
    for (const SceneRow& row : Scenes().rows()) {
        const std::string name = row.name;
        auto picture = GameObject::Find(name + "Bubble");
        const bool button = row.kind == SceneKind::Mode || (row.kind == SceneKind::Hub && !row.menu.label.empty());
        EXPECT_EQ(bool(picture), button) << name;
        if (!picture) continue;
        EXPECT_EQ(picture->transform()->parent()->gameObject()->name(), name + "Button");
        auto label = GameObject::Find(name + "ButtonLabel");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetComponent<Text>()->text, row.menu.label);
    }
}

TEST_F(SceneTableInGame, ThePopitSceneDrawsItsMiniGamesFromTheMiniGameRows) {
    LoadGameScene(SceneNames::kPopit);
    StepFrame();
    auto manager = Antistress::Popit2DManager::anitstressPopit2dManagerInstance.get();
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->minigameNameArr.empty());
    EXPECT_EQ(manager->minigameNameArr, Scenes().NamesOfKind(SceneKind::MiniGame));
}

// Work made ahead for a scene is started once, taken by its build, and let go of when another
// scene opens instead: its pictures never reach the cache, and the scene makes them when it opens.
TEST_F(SceneTableInGame, PicturesMadeAheadGoToTheirSceneOnly) {
    auto runs = std::make_shared<std::atomic<int>>(0);
    const glm::vec4 colour = ArtKit::Hex(0x123456, 0.5f);
    std::size_t atBuild = 0;
    const SceneRegistry scenes({{"A", [&atBuild] { atBuild = ArtKit::CachedPixelBytes(); }, SceneKind::Mode, {"A", 0x111111},
                                 [runs, colour] {
                                     return ArtRequests{[runs, colour] {
                                         ArtKit::Solid(colour);
                                         ++*runs;  // counts the times it was made
                                     }};
                                 }},
                                {"B", [] {}, SceneKind::Tool}});
    scenes.Install(engine());
    driver().SetBuildList(scenes.BuildList());
    ArtKit::ClearCache();
    driver().LoadScene("B");
    for (int i = 0; i < 2; ++i) SceneRegistry::Current().StartAhead("A");
    SceneRegistry::Current().StartAhead("B");  // nothing to make
    driver().LoadScene("A");
    EXPECT_EQ(*runs, 1);
    EXPECT_GT(atBuild, 0u) << "in the cache as the build ran";

    ArtKit::ClearCache();
    SceneRegistry::Current().StartAhead("A");
    driver().LoadScene("B");
    // The dropped work ends on its worker in the worker's own time, however fast frames step.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (*runs != 2 && std::chrono::steady_clock::now() < giveUp) {
        StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(*runs, 2);
    StepFrames(2);
    EXPECT_EQ(ArtKit::CachedPixelBytes(), 0u);
    driver().LoadScene("A");
    EXPECT_EQ(*runs, 3);
    EXPECT_GT(atBuild, 0u);
}

}  // namespace
