// Shadow matching: the layout, a drop on the right silhouette, drops that send the picture back,
// the hand offered once, and layouts the scene got wrong.
#include <gtest/gtest.h>

#include <set>

#include "MiniGameRig.h"
#include "minigames/ShadowMatch/ShadowFindManager.h"
#include "minigames/ShadowMatch/ShadowItemDrage.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/services/Preferences.h"

namespace {

using Layouts = std::vector<std::vector<glm::vec2>>;
// Build loads a fresh scene with a manager, its layouts, a spawn point and a hand, runs one frame,
// then sorts the spawned items into the one draggable picture and the silhouettes. The tests drive
// a finger over these and check positions, completions and the dialog. Each test has to call Build
// before it uses picture, silhouettes or hand. Preferences outlive a Build, which is how a test
// plays a first and a second visit.
const Layouts kLayouts = {{{-1.6f, 2.5f}, {1.6f, 2.5f}, {0.0f, 0.5f}}};
const glm::vec3 kSpawn{0.0f, -3.0f, 0.0f};

class ShadowMatchTest : public MiniGameRig {
protected:
    void Build(Layouts layouts = kLayouts, int pictures = 6, bool tutorial = true) {
        LoadTestScene([=, this] {
            BuildCommon();
            auto go = GameObject::Create("ShadowManager");
            hand = GameObject::Create("Hand");
            // Parked three units below the spawn point, so the hand test can see it travel there.
            hand->transform()->SetPosition({0, -6, 0});
            hand->AddComponent<SpriteRenderer>();
            manager = go->AddComponent<ShadowFindManager>();
            manager->tutorialhandObj = hand;
            manager->IsTutorialCall = tutorial;
            manager->itemsSpriteArr = Squares(pictures);
            // The manager gets a function in place of a prefab. No collider is added in it, though
            // the tests expect one on every silhouette.
            manager->itemPrefabObj = [](Ref<Transform> parent) {
                auto item = GameObject::Create("Item", parent);
                item->AddComponent<SpriteRenderer>();
                item->AddComponent<ShadowItemDrage>();
                return item;
            };
            // An empty anchor list still makes a Layout object, only without children; the tests
            // of wrong layouts rely on that.
            for (auto& anchors : layouts) {
                auto layout = GameObject::Create("Layout");
                for (glm::vec2 a : anchors) GameObject::Create("Anchor", layout->transform())->transform()->SetPosition({a, 0});
                manager->positionObj.push_back(layout);
            }
            auto spawn = GameObject::Create("Spawn");
            spawn->transform()->SetPosition(kSpawn);
            manager->itemSpanwPosObj = spawn;
            manager->completeDb = dialog;
        });
        StepFrame();
        // Items of an earlier Build are dropped first. If no item is draggable, picture stays
        // empty, and a test must check it before use.
        silhouettes.clear();
        picture = {};
        // Silhouettes keep the order of the search, and the first test compares entry j with
        // anchor j, so that order has to follow the anchors.
        for (auto& item : FindObjectsOfType<ShadowItemDrage>())
            if (item->IsDrageServiceActive) picture = item;
            else silhouettes.push_back(item);
    }
    // Gives the first silhouette whose picture equals the draggable one's (true) or differs from
    // it (false), or an empty Ref if there is none. picture must be set whenever there are
    // silhouettes, since its id is read without a check.
    Ref<ShadowItemDrage> Silhouette(bool same) const {
        for (auto& s : silhouettes)
            if ((s->shapeId == picture->shapeId) == same) return s;
        return {};
    }
    static glm::vec3 Pos(const Ref<ShadowItemDrage>& item) { return item->transform()->position(); }
    // The finger that puts the picture (riding 0.5 above it) at `world`.
    static glm::vec3 FingerFor(glm::vec3 world) { return world - glm::vec3(0, 0.5f, 0); }

    Ref<ShadowFindManager> manager;
    Ref<ShadowItemDrage> picture;
    std::vector<Ref<ShadowItemDrage>> silhouettes;
    Ref<GameObject> hand;
};

TEST_F(ShadowMatchTest, SilhouettesOfDistinctPicturesStandAtTheAnchorsAndOneOfThemWaitsInColour) {
    Build();
    ASSERT_EQ(silhouettes.size(), 3u);
    ASSERT_TRUE(picture);
    std::set<int> ids;
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(Pos(silhouettes[j]), glm::vec3(kLayouts[0][j], 0));
        EXPECT_EQ(silhouettes[j]->GetComponent<SpriteRenderer>()->color, glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(silhouettes[j]->gameObject()->name(), std::to_string(silhouettes[j]->shapeId));
        EXPECT_TRUE(silhouettes[j]->GetComponent<Collider2D>()->isTrigger);
        ids.insert(silhouettes[j]->shapeId);
    }
    // The set drops repeated ids, so a size of three proves three different pictures.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_TRUE(ids.count(picture->shapeId));
    EXPECT_EQ(Pos(picture), kSpawn);
    EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->sortingOrder, 2);
    EXPECT_EQ(manager->handStarPosition, kSpawn);

    // A press on a silhouette does nothing.
    const glm::vec3 at = Pos(Silhouette(false));
    DragThrough(at, {at + glm::vec3(1, -1, 0)});
    EXPECT_EQ(Pos(Silhouette(false)), at);
}

TEST_F(ShadowMatchTest, ADropOnItsSilhouetteSnapsThePictureOntoItAndEndsTheGame) {
    Build();
    auto right = Silhouette(true);
    Press(kSpawn);
    // The finger goes 0.05 above the exact spot. For a silhouette at y 2.5 that is 2.0 + 0.05 =
    // 2.05, so the picture should ride at about 2.55, and the check below looks for that gap of
    // 0.5.
    MoveTo(FingerFor(Pos(right)) + glm::vec3(0.1f, 0.05f, 0));
    EXPECT_NEAR(Pos(picture).y - (FingerFor(Pos(right)).y + 0.05f), 0.5f, 0.02f) << "the picture rides above the finger";
    MoveTo(FingerFor(Pos(right)) + glm::vec3(0.15f, 0.1f, 0));
    Release(FingerFor(Pos(right)) + glm::vec3(0.15f, 0.1f, 0));
    // The finger lifted 0.15 to the right of the exact spot and 0.1 above it, so equal positions
    // show a snap and not just a close drop.
    EXPECT_EQ(Pos(picture), Pos(right)) << "snapped exactly";
    EXPECT_EQ(Completions(), 1);
    StepSeconds(0.9);
    EXPECT_TRUE(DialogOpen()) << "the completion callback ran";

    // It stays draggable: a later right drop plays the completion sound again.
    DragThrough(Pos(picture), {FingerFor(Pos(right)) + glm::vec3(0.1f, 0, 0)});
    EXPECT_EQ(Completions(), 2);
}

// The two flags give four paths, and all must end alike: the picture back at the spawn point, no
// match left set and nothing completed. Passing over the right silhouette must not count once the
// picture has left it.
TEST_F(ShadowMatchTest, AnyOtherDropSendsThePictureBackToWhereTheDragBegan) {
    struct Case {
        const char* what;
        bool overRightFirst;  // pass over the right silhouette on the way
        bool endOnWrong;      // lift over another picture's silhouette, else over nothing
    };
    for (Case c : {Case{"over another silhouette", false, true}, Case{"over nothing", false, false},
                   Case{"off the right one before lifting", true, false},
                   Case{"from the right one onto another", true, true}}) {
        SCOPED_TRACE(c.what);
        Build();
        std::vector<glm::vec3> path;
        // Each stop is listed twice, so the picture stays there for a further move before the path
        // goes on.
        if (c.overRightFirst) path = {FingerFor(Pos(Silhouette(true))), FingerFor(Pos(Silhouette(true)))};
        // With the finger at (2, -1.5) the picture rides at (2, -1), 2.5 units from the nearest
        // anchor at (0, 0.5), and so over no silhouette.
        const glm::vec3 end = c.endOnWrong ? FingerFor(Pos(Silhouette(false))) : glm::vec3(2.0f, -1.5f, 0);
        path.push_back(end);
        path.push_back(end);
        DragThrough(kSpawn, path);
        EXPECT_EQ(Pos(picture), kSpawn);
        EXPECT_FALSE(picture->IsMatchedItem);
        EXPECT_EQ(Completions(), 0);
        // Longer than the 0.9 seconds after which a won game must show its dialog, so a late one
        // would be caught.
        StepSeconds(1.0);
        EXPECT_FALSE(dialog->activeSelf());
    }
}

TEST_F(ShadowMatchTest, TheHandIsOfferedOncePerInstallAndTheFirstPressPutsItAway) {
    Build();
    EXPECT_EQ(Preferences::GetInt("HandTuto"), 1);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return glm::distance(At(hand), kSpawn) < 0.01f; }, 0.35));
    // From the spawn point at y -3 the hand has to reach y 1. The time limits make a hand that is
    // slow or stands still fail.
    EXPECT_TRUE(StepUntil([&] { return glm::distance(At(hand), kSpawn + glm::vec3(0, 4, 0)) < 0.01f; }, 0.55))
        << "the gesture: straight up four units";
    StepSeconds(2.0);
    EXPECT_TRUE(hand->activeSelf());
    Press(kSpawn);
    EXPECT_FALSE(hand->activeSelf());
    Release(kSpawn);
    StepSeconds(2.0);
    EXPECT_FALSE(hand->activeSelf());
    // This scene has a new hand object, so the earlier press cannot be what hides it; the stored
    // preference is.
    Build();
    StepSeconds(0.5);
    EXPECT_FALSE(hand->activeSelf()) << "the second visit shows no hand";
}

// The first Build forbids the hand but still stores the preference, so the second finds it already
// offered although it is allowed to play.
TEST_F(ShadowMatchTest, AHandTheSceneMayNotPlayIsStillCountedAsOffered) {
    Build(kLayouts, 6, false);
    StepSeconds(0.5);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(Preferences::GetInt("HandTuto"), 1);
    Build(kLayouts, 6, true);
    StepSeconds(0.5);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(ShadowMatchTest, LayoutsTheSceneGotWrongStillGiveAGameThatEnds) {
    struct Case {
        const char* what;
        Layouts layouts;
        int pictures;
        std::size_t silhouettes;
        const char* log;
    };
    for (const Case& c : {Case{"more anchors than pictures", kLayouts, 2, 2, "only 2 are used"},
                          Case{"no anchors anywhere", {{}}, 6, 0, "no layout has anchors"}}) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the message found below comes from this Build and not from the
        // one before.
        TestDriver::ClearLog();
        Build(c.layouts, c.pictures);
        EXPECT_TRUE(LogContains(c.log));
        EXPECT_EQ(silhouettes.size(), c.silhouettes);
        // With nothing to drag the game has to end by itself; otherwise one right drop ends it.
        // Both ways lead to the same dialog check.
        if (picture) DragThrough(kSpawn, {FingerFor(Pos(Silhouette(true))), FingerFor(Pos(Silhouette(true)))});
        StepSeconds(0.9);
        EXPECT_TRUE(DialogOpen());
    }
    // A layout drawn without anchors gives way to one that has them.
    TestDriver::ClearLog();
    // One visit may pick the good layout straight away, so the message is looked for only after
    // all six. Every visit must still end up with the two anchors of the second layout.
    for (int visit = 0; visit < 6; ++visit) {
        Build({{}, {{-1.6f, 2.5f}, {1.6f, 2.5f}}});
        EXPECT_EQ(silhouettes.size(), 2u);
        EXPECT_TRUE(picture);
    }
    EXPECT_TRUE(LogContains("has no anchors"));
}

}  // namespace
