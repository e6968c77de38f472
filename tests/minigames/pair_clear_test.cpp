// Pair clearing: the level's one to five pairs of distinct pictures, the free-point test, taps on
// twins and on others, the end of the game with its dialog, and too few pictures.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MiniGameRig.h"
#include "minigames/PairClear/MatchSameShapeManager.h"
#include "minigames/PairClear/MemoryMatchItem.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"

namespace {

// Lays out random pairs of pictures through the real manager and taps them away, checking places,
// the waiting picture and the end of the game. Build loads a fresh scene and can be called again,
// which tests use to draw another random level. Items and Pairs read the manager's children at the
// time of the call, so they show what is left after each removal. Most taps call the item's
// handler directly, and one goes through the pointer.
class PairClearTest : public MiniGameRig {
protected:
    void Build(int pictures = 8) {
        LoadTestScene([=, this] {
            BuildCommon();
            auto go = GameObject::Create("PairManager");
            manager = go->AddComponent<MatchSameShapeManager>();
            manager->itemsSpriteArr = Squares(pictures);
            // Stands in for a prefab: the manager calls it with a parent whenever it needs an
            // item. No collider is added here, though the level test expects a trigger collider on
            // the finished item.
            manager->itemPrefabObj = [](Ref<Transform> parent) {
                auto item = GameObject::Create("Item", parent);
                item->AddComponent<SpriteRenderer>();
                item->AddComponent<MemoryMatchItem>();
                return item;
            };
            manager->completeDialoge = dialog;
        });
        StepFrame();
    }
    std::vector<Ref<MemoryMatchItem>> Items() const {
        std::vector<Ref<MemoryMatchItem>> out;
        for (int i = 0; i < manager->transform()->childCount(); ++i)
            out.push_back(manager->transform()->GetChild(i)->gameObject()->GetComponent<MemoryMatchItem>());
        return out;
    }
    // Picture -> its items.
    std::map<int, std::vector<Ref<MemoryMatchItem>>> Pairs() const {
        std::map<int, std::vector<Ref<MemoryMatchItem>>> out;
        for (auto& item : Items()) out[item->shapeId].push_back(item);
        return out;
    }
    // The picture tapped first and waiting for its twin. It is static, so it belongs to the item
    // class as a whole and not to one item.
    static Ref<GameObject> Waiting() { return MemoryMatchItem::matchedShapeObj.get(); }

    Ref<MatchSameShapeManager> manager;
};

TEST_F(PairClearTest, ALevelLaysOneToFivePairsOfDistinctPicturesInItsArea) {
    std::set<std::size_t> counts;
    // The number of pairs is random, so many levels are needed before all five counts have turned
    // up.
    for (int visit = 0; visit < 30; ++visit) {
        Build();
        auto pairs = Pairs();
        counts.insert(pairs.size());
        for (auto& [picture, items] : pairs) {
            ASSERT_EQ(items.size(), 2u) << "picture " << picture;
            for (auto& item : items) {
                const glm::vec3 p = item->transform()->position();
                EXPECT_TRUE(p.x >= -1.8f && p.x <= 1.8f && p.y >= -3.0f && p.y <= 3.0f);
                EXPECT_EQ(item->gameObject()->name(), std::to_string(picture));
                EXPECT_EQ(item->GetComponent<SpriteRenderer>()->sprite, manager->itemsSpriteArr[std::size_t(picture)]);
                EXPECT_TRUE(item->GetComponent<Collider2D>()->isTrigger);
            }
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3, 4, 5}));
}

TEST_F(PairClearTest, APointIsFreeOnlyOutsideEveryBoxNearTheManager) {
    Build();
    // Removed immediately, so that no random item is left to block the points tested below.
    for (auto& item : Items()) DestroyImmediate(item->gameObject());
    // A 0.6-unit square at (1, 1): its box spans 0.7..1.3, edges included.
    manager->SpawnItemPrefabs(0, manager->itemsSpriteArr[0])->transform()->SetPosition({1, 1, 0});
    struct Case {
        glm::vec2 point;
        bool free;
    };
    // The point (1.3, 1.3) is exactly on the corner and counts as taken, 0.705 is just inside the
    // left edge at 0.7, and 1.31 is just outside the right one.
    for (Case c : {Case{{1, 1}, false}, {{1.3f, 1.3f}, false}, {{0.705f, 1.0f}, false}, {{1.31f, 1}, true}, {{-1, -1}, true}}) {
        EXPECT_EQ(manager->PreventSpawnOverLap(c.point), c.free) << c.point.x << ", " << c.point.y;
    }
    // The last point tested missed the box, yet the list still holds it: it contains the colliders
    // near the manager, not those hit by the point.
    EXPECT_EQ(manager->colliders.size(), 1u);
    // The spawns look for free points: ten pictures on a roomy area never share a centre box.
    for (int i = 1; i < 10; ++i) manager->SpawnItemPrefabs(i % 8, manager->itemsSpriteArr[std::size_t(i % 8)]);
    auto items = Items();
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            const glm::vec3 pa = items[a]->transform()->position(), pb = items[b]->transform()->position();
            // A centre lies in another's box only when both distances are at most 0.3. Centres at
            // (0, 0) and (0.2, 0.5) pass, and boxes may still overlap at their edges, as with
            // centres 0.4 apart.
            EXPECT_FALSE(std::abs(pa.x - pb.x) <= 0.3f && std::abs(pa.y - pb.y) <= 0.3f) << a << " and " << b;
        }
}

TEST_F(PairClearTest, TapsOnOtherPicturesOrTheSameOneOnlyMoveTheWait) {
    // A level may have a single pair, and this test needs two different pictures, so it reloads
    // until there are at least two.
    do Build();
    while (Pairs().size() < 2);
    auto pairs = Pairs();
    auto a = pairs.begin()->second, b = std::next(pairs.begin())->second;
    const int count = manager->transform()->childCount();
    a[0]->OnMouseDown();
    EXPECT_EQ(Waiting(), a[0]->gameObject());
    a[0]->OnMouseDown();
    EXPECT_EQ(Waiting(), a[0]->gameObject()) << "the waiting picture tapped again keeps waiting";
    b[0]->OnMouseDown();
    EXPECT_EQ(Waiting(), b[0]->gameObject());
    // Its twin was tapped earlier, but b[0] has taken over the wait since, so these two do not
    // count as a pair.
    a[1]->OnMouseDown();
    EXPECT_EQ(Waiting(), a[1]->gameObject()) << "A's twin after B waits in its turn";
    EXPECT_TRUE(a[0] && a[1] && b[0]);
    EXPECT_EQ(manager->transform()->childCount(), count);
}

TEST_F(PairClearTest, TwinsGoAtOnceAndTheLastPairEndsTheGameWithItsDialog) {
    do Build();
    while (Pairs().size() < 2);
    auto pairs = Pairs();
    const int count = manager->transform()->childCount();
    auto first = pairs.begin()->second;
    Tap(first[0]->gameObject());  // through the pointer, as a player taps
    first[1]->OnMouseDown();
    // No frame is stepped after the second tap, so the items must leave their parent within the
    // tap itself. With three pairs the count goes from 6 to 4, and the log must say 4 as well.
    EXPECT_EQ(manager->transform()->childCount(), count - 2) << "removed before the count is taken";
    EXPECT_TRUE(LogContains("Pictures left: " + std::to_string(count - 2)));
    EXPECT_FALSE(Waiting());
    // At least one more pair is left, because the level was drawn with two or more.
    EXPECT_EQ(Completions(), 0);
    for (auto it = std::next(pairs.begin()); it != pairs.end(); ++it) {
        it->second[0]->OnMouseDown();
        it->second[1]->OnMouseDown();
    }
    EXPECT_EQ(manager->transform()->childCount(), 0);
    // Again without a step: the sound starts with the last tap, while the dialog needs the time
    // stepped next.
    EXPECT_EQ(Completions(), 1);
    StepSeconds(0.9);
    EXPECT_TRUE(DialogOpen()) << "the completion callback ran";
}

TEST_F(PairClearTest, TooFewPicturesLayWhatThereIs) {
    // Clears earlier messages, so the one looked for below must come from this test.
    TestDriver::ClearLog();
    // The message appears when a level asks for more than two pairs, which is left to chance;
    // twelve visits make it very likely to happen.
    for (int visit = 0; visit < 12; ++visit) {
        Build(2);
        EXPECT_LE(Pairs().size(), 2u);
    }
    EXPECT_TRUE(LogContains("2 are laid out"));
    // With no pictures there is nothing to tap, so the manager has to end the game by itself.
    Build(0);
    StepSeconds(0.9);
    EXPECT_TRUE(DialogOpen()) << "nothing to clear: the game ends cleanly";
}

}  // namespace
