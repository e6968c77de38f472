// Shape connecting: the first play's layout and hand, right and wrong pairs in both directions, a
// wrong shape passed on the way to the right one, a drag that reaches nothing, completion with its
// dialog, a re-entered game starting fresh, and layouts the scene got wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MiniGameRig.h"
#include "minigames/ShapeConnect/Drag_MatchedItem.h"
#include "minigames/ShapeConnect/MatchMemoryShapeManager.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/services/Preferences.h"

namespace {

using Layouts = std::vector<std::vector<glm::vec2>>;
// Build sets up a manager with layouts of anchors, a builder for shapes, a hand and a
// demonstration line, then runs a frame so that coloured shapes and their silhouettes stand ready
// as the manager's children. Tests pick shapes out with Items and SilhouetteOf, join them by
// finger, and read the links, rings, lines, sounds and counters that follow. The pair counter and
// the drag's state are static, so they are shared by all shapes and outlive a scene. The first
// play gets the first layout, with three anchors; later ones may get either.
const Layouts kTwoLayouts = {{{-1.5f, 2.5f}, {-1.5f, 0.0f}, {-1.5f, -2.5f}}, {{-1.8f, 1.2f}, {-1.2f, -1.2f}}};

class ShapeConnectTest : public MiniGameRig {
protected:
    // May be called again within a test to play another visit. Refs taken from an earlier Build
    // belong to the scene before, so tests fetch their shapes anew after each call.
    void Build(Layouts layouts = kTwoLayouts, int pictures = 5) {
        LoadTestScene([=, this] {
            BuildCommon();
            auto go = GameObject::Create("ShapeManager");
            manager = go->AddComponent<MatchMemoryShapeManager>();
            manager->itemsSpriteArr = Squares(pictures);
            manager->itemPrefabObj = [](Ref<Transform> parent) {
                auto shape = GameObject::Create("Shape", parent);
                shape->AddComponent<SpriteRenderer>();
                shape->AddComponent<Drag_MatchedItem>();
                // The ring has to be the shape's first child, since Ring and Line below fetch it
                // by index 0. Both its renderers start switched off, so one found enabled later
                // was switched on by play.
                auto ring = GameObject::Create("Ring", shape->transform());
                ring->AddComponent<SpriteRenderer>()->SetEnabled(false);
                ring->AddComponent<LineRenderer>()->SetEnabled(false);
                return shape;
            };
            // The tests find a burst by this name, both to see that it appears and that it is gone
            // again.
            manager->brustStarPart = [](Ref<Transform> parent) { return GameObject::Create("StarBurst", parent); };
            for (std::size_t l = 0; l < layouts.size(); ++l) {
                auto layout = GameObject::Create("Layout" + std::to_string(l));
                for (glm::vec2 a : layouts[l])
                    GameObject::Create("Anchor", layout->transform())->transform()->SetPosition({a, 0});
                manager->positionObj.push_back(layout);
            }
            manager->completeDialoge = dialog;
            hand = GameObject::Create("Hand");
            // Parked below all the anchors, so the first test can see it travel to the first
            // shape.
            hand->transform()->SetPosition({0, -6, 0});
            hand->AddComponent<SpriteRenderer>();
            manager->tutorialhandObj = hand;
            demoLine = GameObject::Create("DemoLine");
            demoLine->AddComponent<LineRenderer>();
            manager->tempLineObj = demoLine;
        });
        // The shapes are not made in this function; the tests look for them only once this frame
        // has run.
        StepFrame();
    }

    // Spawned shapes: the coloured ones in anchor order, and each one's silhouette.
    std::vector<Ref<Drag_MatchedItem>> Items(bool silhouettes) const {
        std::vector<Ref<Drag_MatchedItem>> out;
        for (int i = 0; i < manager->transform()->childCount(); ++i) {
            auto go = manager->transform()->GetChild(i)->gameObject();
            // rfind from position 0 tests for the prefix "Silhouette". Every child without it
            // counts as a coloured shape, and the order is that of the children, which the first
            // test matches against the anchors.
            if ((go->name().rfind("Silhouette", 0) == 0) == silhouettes) out.push_back(go->GetComponent<Drag_MatchedItem>());
        }
        return out;
    }
    // Partners share a shapeId, not an index: silhouettes[0] need not belong to shapes[0]. Given a
    // silhouette it finds that silhouette itself, and with no partner it returns an empty Ref.
    Ref<Drag_MatchedItem> SilhouetteOf(const Ref<Drag_MatchedItem>& shape) const {
        for (auto& s : Items(true))
            if (s->shapeId == shape->shapeId) return s;
        return {};
    }
    static glm::vec3 Pos(const Ref<Drag_MatchedItem>& item) { return item->transform()->position(); }
    static Ref<SpriteRenderer> Ring(const Ref<Drag_MatchedItem>& item) {
        return item->transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
    }
    static Ref<LineRenderer> Line(const Ref<Drag_MatchedItem>& item) {
        return item->transform()->GetChild(0)->gameObject()->GetComponent<LineRenderer>();
    }
    static bool Touchable(const Ref<Drag_MatchedItem>& item) { return item->GetComponent<Collider2D>()->enabled(); }
    // Both links must agree; a link left on one side only does not count as joined.
    static bool Joined(const Ref<Drag_MatchedItem>& a, const Ref<Drag_MatchedItem>& b) {
        return a->connectedObject == b && b->connectedObject == a;
    }
    // Goes straight from centre to centre and takes the two ends in either order.
    void Connect(const Ref<Drag_MatchedItem>& from, const Ref<Drag_MatchedItem>& to) { DragThrough(Pos(from), {Pos(to)}); }

    Ref<MatchMemoryShapeManager> manager;
    Ref<GameObject> hand, demoLine;
};

TEST_F(ShapeConnectTest, TheFirstPlayIsLayoutZeroWithTheHandFromTheFirstShapeToItsSilhouette) {
    Build();
    EXPECT_EQ(Preferences::GetInt("FirstTime_TurialPlay"), 1);
    EXPECT_EQ(Preferences::GetInt("HandTuto1"), 1);
    // Asserted, not just expected, because the checks below index three entries in each list.
    ASSERT_EQ(manager->numberOfObjectleftSide, 3);
    auto shapes = Items(false), silhouettes = Items(true);
    ASSERT_EQ(shapes.size(), 3u);
    ASSERT_EQ(silhouettes.size(), 3u);
    std::set<int> shapeIds, silhouetteIds;
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(Pos(shapes[j]), glm::vec3(kTwoLayouts[0][j], 0)) << "a coloured shape on each anchor";
        EXPECT_EQ(shapes[j]->GetComponent<SpriteRenderer>()->color, glm::vec4(1, 1, 1, 1));
        EXPECT_EQ(silhouettes[j]->GetComponent<SpriteRenderer>()->color, glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(silhouettes[j]->GetComponent<SpriteRenderer>()->sortingOrder, 2);
        // Only x changes sign: the anchor at (-1.5, 2.5) has its silhouette at (1.5, 2.5). Which
        // picture stands there is left open, so only the sets of ids are compared below.
        EXPECT_EQ(Pos(silhouettes[j]), glm::vec3(-kTwoLayouts[0][j].x, kTwoLayouts[0][j].y, 0)) << "mirrored";
        EXPECT_TRUE(shapes[j]->GetComponent<Collider2D>()->isTrigger);
        shapeIds.insert(shapes[j]->shapeId);
        silhouetteIds.insert(silhouettes[j]->shapeId);
    }
    EXPECT_EQ(shapeIds.size(), 3u) << "distinct pictures";
    // With three distinct ids on the left, equal sets mean that every shape has exactly one
    // partner.
    EXPECT_EQ(shapeIds, silhouetteIds);

    EXPECT_EQ(manager->tempId1, shapes[0]->shapeId);
    EXPECT_EQ(manager->handStarPosition, Pos(shapes[0]));
    // The target is looked up by picture, since the partner of the first shape may stand in any
    // row.
    EXPECT_EQ(manager->handNextPosition, Pos(SilhouetteOf(shapes[0])));
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(demoLine->activeSelf());
    // The hand gets 0.35 seconds to reach the shape and a further 0.55 to reach the silhouette.
    EXPECT_TRUE(StepUntil([&] { return glm::distance(At(hand), manager->handStarPosition) < 0.01f; }, 0.35));
    EXPECT_TRUE(StepUntil([&] { return glm::distance(At(hand), manager->handNextPosition) < 0.01f; }, 0.55))
        << "the gesture ends on the silhouette";
    StepSeconds(2.0);
    EXPECT_TRUE(hand->activeSelf()) << "it goes on showing the way";

    // Pressing any shape puts the hand and its line away for good.
    Press(Pos(silhouettes[1]));
    Release(Pos(silhouettes[1]));
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(demoLine->activeSelf());
    StepSeconds(3.0);
    EXPECT_FALSE(hand->activeSelf());

    // Later plays draw their layout and show no hand.
    std::set<int> pairCounts;
    for (int visit = 0; visit < 8; ++visit) {
        Build();
        pairCounts.insert(manager->numberOfObjectleftSide);
        EXPECT_FALSE(hand->activeSelf());
    }
    // The number of pairs tells which layout was used, three for the first and two for the second,
    // so both must turn up within the eight visits.
    EXPECT_EQ(pairCounts, (std::set<int>{2, 3}));
}

TEST_F(ShapeConnectTest, ARightPairIsRightFromEitherEndAndLocksGreen) {
    for (bool fromSilhouette : {false, true}) {
        SCOPED_TRACE(fromSilhouette ? "silhouette to shape" : "shape to silhouette");
        Build();
        auto shape = Items(false)[1];
        auto silhouette = SilhouetteOf(shape);
        auto from = fromSilhouette ? silhouette : shape, to = fromSilhouette ? shape : silhouette;
        // Sounds are compared with the count taken before the drag, as the loop plays the same
        // sound once in each direction.
        const int correct = PlayCount("correct");
        Press(Pos(from));
        // A small move comes first, so the drag is under way before the finger jumps to the
        // target.
        MoveTo(Pos(from) + glm::vec3(0.05f, 0.05f, 0));
        MoveTo(Pos(to));
        EXPECT_TRUE(Joined(from, to));
        for (auto& item : {from, to}) {
            EXPECT_EQ(Ring(item)->color, glm::vec4(0, 1, 0, 1));
            EXPECT_EQ(Line(item)->startColor, glm::vec4(0, 1, 0, 1));
            EXPECT_FALSE(Touchable(item)) << "a right pair takes no more touches";
        }
        EXPECT_EQ(PlayCount("correct"), correct + 1);
        // Expected to be 1 in both rounds of the loop, so a new game must set the static counter
        // back to zero.
        EXPECT_EQ(MatchMemoryShapeManager::correnlineConnectCounter.get(), 1);
        EXPECT_TRUE(GameObject::Find("StarBurst"));
        // The line stays from the start to the target; the rest of the touch draws nothing.
        MoveTo({0, -4, 0});
        Release({0, -4, 0});
        EXPECT_TRUE(Line(from)->isActiveAndEnabled());
        EXPECT_EQ(Line(from)->GetPosition(0), Pos(from));
        // The finger has gone on to (0, -4) by now. An end point still on the target shows that
        // the line was fixed when the pair joined.
        EXPECT_EQ(Line(from)->GetPosition(1), Pos(to));
        EXPECT_FALSE(Drag_MatchedItem::IsClick);
        StepSeconds(1.05);
        EXPECT_FALSE(GameObject::Find("StarBurst")) << "the bursts go after a second";
    }
}

TEST_F(ShapeConnectTest, AWrongPairTurnsRedAndKeepsItsLineToWhereTheFingerLifted) {
    struct Case {
        const char* what;
        bool fromSilhouette, toSilhouette;
    };
    for (Case c : {Case{"two coloured shapes", false, false}, Case{"two silhouettes", true, true},
                   Case{"a shape and another's silhouette", false, true}}) {
        SCOPED_TRACE(c.what);
        Build();
        auto from = (c.fromSilhouette ? Items(true) : Items(false))[0];
        auto candidates = c.toSilhouette ? Items(true) : Items(false);
        // Takes the first candidate with another picture, which for two of a kind also skips the
        // start itself. The result is used without a check against end(), which holds because a
        // layout gives at least two different pictures.
        auto to = *std::find_if(candidates.begin(), candidates.end(), [&](auto& s) { return s->shapeId != from->shapeId; });
        const int incorrect = PlayCount("incorrect");
        // More than two units from every shape in either layout, so the finger lifts over nothing.
        const glm::vec3 lifted{0.3f, -4.2f, 0};
        DragThrough(Pos(from), {Pos(to), lifted});
        EXPECT_TRUE(Joined(from, to));
        EXPECT_EQ(Ring(from)->color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(Ring(to)->color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(PlayCount("incorrect"), incorrect + 1);
        // Unlike a right pair, a wrong one stays open to touch, or the player could never correct
        // it.
        EXPECT_TRUE(Touchable(from) && Touchable(to));
        EXPECT_TRUE(Line(from)->isActiveAndEnabled());
        EXPECT_EQ(Line(from)->startColor, glm::vec4(1, 0, 0, 1));
        // The line's end goes on past the target to the finger, where a right pair's line would
        // have stayed on the target.
        EXPECT_LT(glm::distance(Line(from)->GetPosition(1), lifted), 0.02f);
        EXPECT_EQ(MatchMemoryShapeManager::correnlineConnectCounter.get(), 0);

        // Pressing the wrong target frees its partner and starts over from it.
        Press(Pos(to));
        EXPECT_FALSE(from->connectedObject);
        EXPECT_FALSE(Ring(from)->enabled());
        EXPECT_FALSE(Line(from)->enabled());
        // The pressed shape becomes the start of the new drag, while its old partner loses its
        // link, ring and line.
        EXPECT_EQ(Drag_MatchedItem::matchedShapeObj.get(), to->gameObject());
        Release(Pos(to));
    }
}

TEST_F(ShapeConnectTest, PassingAWrongShapeOnTheWayToTheRightOneFreesTheWrongShape) {
    Build();
    auto shapes = Items(false);
    // Index 2 needs the layout with three anchors, the one a first play gets.
    auto start = shapes[0], wrong = SilhouetteOf(shapes[2]), right = SilhouetteOf(shapes[0]);
    // The stop at (0, 0.9) is about 1.75 units from the nearest shapes, at (1.5, 0) and (-1.5, 0),
    // so the finger is clear of the wrong shape before it reaches the right one.
    DragThrough(Pos(start), {Pos(wrong), {0, 0.9f, 0}, Pos(right)});
    EXPECT_TRUE(Joined(start, right));
    EXPECT_EQ(Ring(right)->color, glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(wrong->connectedObject) << "the line moved on: the wrong shape is free again";
    EXPECT_FALSE(Ring(wrong)->enabled());
    // Pressing it later leaves the right pair as it is.
    Press(Pos(wrong));
    Release(Pos(wrong) + glm::vec3(0.1f, 0, 0));
    EXPECT_TRUE(Joined(start, right));
    EXPECT_TRUE(Ring(start)->enabled());
    EXPECT_EQ(Ring(start)->color, glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(Line(start)->enabled());

    // Back and forth over one wrong shape keeps the live line: it is the drag's own partner.
    auto next = shapes[1];
    Press(Pos(next));
    MoveTo(Pos(next) + glm::vec3(0.05f, 0.05f, 0));
    // wrong was freed by the first drag, so it can be joined again here. Coming back to it must
    // not free next, which is its partner and also the start of the running drag.
    MoveTo(Pos(wrong));
    MoveTo({0, -4, 0});
    MoveTo(Pos(wrong));
    EXPECT_TRUE(Joined(next, wrong));
    EXPECT_TRUE(Line(next)->enabled());
    EXPECT_TRUE(Ring(next)->enabled());
    Release(Pos(wrong));
}

TEST_F(ShapeConnectTest, ADragThatReachesNoShapeLeavesNothingBehind) {
    Build();
    auto shape = Items(false)[0];
    DragThrough(Pos(shape), {{0, -4.3f, 0}});
    EXPECT_FALSE(Line(shape)->enabled());
    EXPECT_FALSE(Ring(shape)->enabled());
    EXPECT_FALSE(shape->connectedObject);
    // These two are static: left set, they would still be there for the next drag, whichever shape
    // it starts on.
    EXPECT_FALSE(Drag_MatchedItem::matchedShapeObj.get());
    EXPECT_FALSE(Drag_MatchedItem::IsClick);
}

TEST_F(ShapeConnectTest, TheLastRightPairCompletesTheGameAndOpensItsDialog) {
    Build();
    auto shapes = Items(false);
    Connect(shapes[0], SilhouetteOf(shapes[0]));
    // Drawn from silhouette to shape on purpose, as pairs made in either direction have to count
    // towards the end.
    Connect(SilhouetteOf(shapes[1]), shapes[1]);
    StepSeconds(1.0);
    // Two of three pairs are joined, and the wait is longer than the dialog needs after a win, so
    // a game that ends too early shows up here.
    EXPECT_EQ(Completions(), 0);
    EXPECT_FALSE(dialog->activeSelf());
    Connect(shapes[2], SilhouetteOf(shapes[2]));
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(LogContains("Yeah Called"));
    // Completion takes the counter from three back to zero, so nothing is carried into the next
    // game.
    EXPECT_EQ(MatchMemoryShapeManager::correnlineConnectCounter.get(), 0);
    ASSERT_TRUE(CoinsManager::INSTANCE.get()->completeCallBack()) << "the coins manager holds the callback";
    StepSeconds(0.9);
    EXPECT_TRUE(DialogOpen()) << "the completion callback ran: the dialog is open";
}

TEST_F(ShapeConnectTest, AGameEnteredAgainStartsFromNoPairs) {
    Build();
    auto first = Items(false);
    Connect(first[0], SilhouetteOf(first[0]));
    // This is the pair that must not carry over. If it did, a second game with two pairs would
    // reach two after its first connection and end one pair early.
    ASSERT_EQ(MatchMemoryShapeManager::correnlineConnectCounter.get(), 1);
    // Left part-way and entered again: this game needs all of its own pairs.
    Build();
    auto shapes = Items(false);
    // Joins all but the last pair, whether the layout drawn has two or three. Writing i + 1 <
    // size, not i < size - 1, keeps an empty list from wrapping round to a huge unsigned bound.
    for (std::size_t i = 0; i + 1 < shapes.size(); ++i) Connect(shapes[i], SilhouetteOf(shapes[i]));
    StepSeconds(1.0);
    EXPECT_EQ(Completions(), 0);
    EXPECT_FALSE(dialog->activeSelf());
    Connect(shapes.back(), SilhouetteOf(shapes.back()));
    StepSeconds(0.9);
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(DialogOpen());
}

TEST_F(ShapeConnectTest, LayoutsTheSceneGotWrongStillGiveAGameThatEnds) {
    struct Case {
        const char* what;
        Layouts layouts;
        int pictures;
        int pairs;  // 0: nothing to play, the game ends at once
        const char* log;
    };
    // The expected pairs follow from what is usable: an empty first layout gives way to the second
    // with its two anchors, and three anchors with two pictures make two pairs.
    for (const Case& c : {Case{"an empty first layout", {{}, {{-1.5f, 1}, {-1.5f, -1}}}, 5, 2, "has no anchors"},
                          Case{"no anchors anywhere", {{}, {}}, 5, 0, "no layout has anchors"},
                          Case{"more anchors than pictures", {{{-1.5f, 2}, {-1.5f, 0}, {-1.5f, -2}}}, 2, 2,
                               "only 2 are used"},
                          Case{"no layouts", {}, 5, 0, "no layout or no pictures"}}) {
        SCOPED_TRACE(c.what);
        TestDriver::ClearLog();
        Build(c.layouts, c.pictures);
        EXPECT_TRUE(LogContains(c.log));
        EXPECT_EQ(int(Items(false).size()), c.pairs);
        auto shapes = Items(false);
        // With no shapes this loop does nothing, and the dialog must then open without a touch. In
        // the other cases the last connection opens it.
        for (auto& s : shapes) Connect(s, SilhouetteOf(s));
        StepSeconds(0.9);
        EXPECT_TRUE(DialogOpen());
    }
}

}  // namespace
