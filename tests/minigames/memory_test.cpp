// The memory mini-game: the deal, a mismatch, the same tile touched twice, a solved layout and its
// new deal, and the ninth pair that completes the game with its dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "EngineFixture.h"
#include "minigames/Memory/MemoryManager.h"
#include "minigames/Memory/MemoryTiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "shell/UIManager_Bexo.h"

namespace {

// Plays the memory game in a small scene and checks tiles, sounds and counters as time is stepped.
// Build makes the scene and must run first, since the other helpers read the manager it stores.
// Pairs then reveals the shuffled deal, so a test can choose matching or differing tiles, touch
// them and step the clock past the turn and the waits. The turn, the judging and the match sound
// happen at different times, so the step lengths decide which state a test sees.
class MemoryTest : public EngineFixture {
protected:
    MemoryTest() {
        Debug::SetQuiet(true);
    }

    void Build(int pictures, int tiles) {
        LoadTestScene([=, this] {
            auto canvas = GameObject::Create("Canvas", {}, true);
            canvas->AddComponent<Canvas>();
            dialog = GameObject::Create("CompletionDB", canvas->transform(), true);
            dialog->AddComponent<Image>()->color.a = 0.0f;
            // The panel waits off to the side at x 1260; reaching x 0 is how the last test knows
            // that it has slid in.
            GameObject::Create("Panel", dialog->transform(), true)->transform()->SetLocalPosition({1260, 0, 0});
            dialog->SetActive(false);
            GameObject::Create("Hub")->AddComponent<UIManager_Bexo>();

            auto managerGo = GameObject::Create("MemoryManager");
            manager = managerGo->AddComponent<MemoryManager>();
            manager->AS = managerGo->AddComponent<AudioSource>();
            // Silent 10 ms clips (80 samples at 8000 Hz) are enough, because the tests count plays
            // by clip name. The manager takes its sounds from this list, so the order of the names
            // matters.
            for (const char* name : {"turn", "mismatch", "match", "complete"})
                manager->AC.push_back(std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(80)));
            for (int i = 0; i < pictures; ++i) {
                // These sprites have no picture of their own; the deal is checked by comparing
                // sprite pointers.
                auto s = std::make_shared<Sprite>();
                s->name = "picture" + std::to_string(i);
                manager->itemSpriteArr.push_back(s);
            }
            board = GameObject::Create("Board");
            manager->myObj = board;
            manager->completionDB = dialog;
            oldBg = GameObject::Create("OldBg");
            oldBg->SetActive(false);
            manager->oldBg = oldBg;
            for (int i = 0; i < tiles; ++i) {
                auto go = GameObject::Create("Tile", board->transform());
                go->transform()->SetLocalEulerAngles(MemoryTiles::kFaceDown);
                go->AddComponent<BoxCollider>();
                auto tile = go->AddComponent<MemoryTiles>();
                tile->MM = manager;
                // Tile and face renderer are added in the same pass, so one index means the same
                // tile in both lists. The deal test relies on that.
                manager->memoryTilesArr.push_back(tile);
                manager->tileSpriteRenderarr.push_back(
                    GameObject::Create("Face", go->transform())->AddComponent<SpriteRenderer>());
            }
        });
        // The tests read the deal straight after Build, so this frame must come before they do.
        StepFrame();
    }

    Ref<MemoryTiles> tile(int i) const { return manager->memoryTilesArr.at(std::size_t(i)); }
    // Tiles by picture: picture -> its two tiles.
    std::map<int, std::vector<int>> Pairs() const {
        std::map<int, std::vector<int>> out;
        // Keyed by the picture number given in the deal, so a proper deal yields two indices per
        // key. The result is a snapshot and has to be taken again after a new deal.
        for (int i = 0; i < int(manager->memoryTilesArr.size()); ++i) out[tile(i)->tileId].push_back(i);
        return out;
    }
    static bool Near(glm::quat a, glm::vec3 euler) {
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so 0.9999 allows about 1.6
        // degrees.
        return std::abs(glm::dot(glm::normalize(a), glm::normalize(QuatOf(euler)))) > 0.9999f;
    }
    static glm::quat QuatOf(glm::vec3 euler) {
        // Z, then X, then Y, as the engine applies Euler angles.
        const glm::vec3 r = glm::radians(euler);
        // The rightmost factor acts first. Another order would give a different rotation as soon
        // as two of the angles are non-zero.
        return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    }
    bool FaceUp(int i) const { return Near(tile(i)->transform()->localRotation(), MemoryTiles::kFaceUp); }
    bool FaceDown(int i) const { return Near(tile(i)->transform()->localRotation(), MemoryTiles::kFaceDown); }
    bool Touchable(int i) const { return tile(i)->GetComponent<BoxCollider>()->enabled(); }
    int Played(const std::string& clip) {
        int n = 0;
        for (auto& p : engine().Service<AudioService>().played()) n += p.clip == clip;
        return n;
    }
    // Calls the handler directly, without pointer or collider, so a disabled collider does not
    // stop it. Tests check Touchable separately for that reason.
    void Touch(int i) { tile(i)->OnMouseDown(); }
    // Finds one pair: both tiles touched, the turn and the found-pair wait run out.
    void FindPair(const std::vector<int>& two) {
        // The 0.6 s after the second touch covers the turn and the judging, but not the further
        // second before the match sound; callers step through that themselves.
        Touch(two[0]);
        StepSeconds(0.1);
        Touch(two[1]);
        StepSeconds(0.6);
    }

    Ref<MemoryManager> manager;
    Ref<GameObject> dialog, board, oldBg;
};

TEST_F(MemoryTest, EveryPictureIsDealtOnExactlyTwoTiles) {
    Build(9, 18);
    auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 9u);
    for (auto& [picture, tiles] : pairs) {
        ASSERT_EQ(tiles.size(), 2u);
        for (int t : tiles) {
            EXPECT_EQ(manager->tileSpriteRenderarr[std::size_t(t)]->sprite, manager->itemSpriteArr[std::size_t(picture)]);
            EXPECT_EQ(tile(t)->gameObject()->name(), std::to_string(picture));
        }
    }
    EXPECT_EQ(manager->rTileNumber.size(), 18u);
}

TEST_F(MemoryTest, TooFewTilesDealNothingInsteadOfSearchingForever) {
    // Three pictures need six tiles, so five is one too few.
    Build(3, 5);
    EXPECT_TRUE(Debug::Contains("cannot hold 3 pairs"));
    EXPECT_TRUE(manager->rTileNumber.empty());
}

TEST_F(MemoryTest, AMismatchTurnsBothBackTogetherAndPlaysOnce) {
    Build(9, 18);
    auto pairs = Pairs();
    // Tiles from two different pictures, which makes the mismatch certain whatever the shuffle.
    const int a = pairs[0][0], b = pairs[1][0];
    Touch(a);
    EXPECT_EQ(Played("turn"), 1);
    StepSeconds(0.2);
    Touch(b);
    EXPECT_EQ(Played("turn"), 1) << "no sound as the second tile starts to turn";
    for (int f = 0; f < 60; ++f) {
        StepFrame();
        // Checked on every frame, because a collider switched off briefly during the turn back
        // would be missed by a check at the end.
        EXPECT_TRUE(Touchable(a) && Touchable(b));
    }
    EXPECT_EQ(Played("mismatch"), 1);
    EXPECT_TRUE(FaceDown(a));
    EXPECT_TRUE(FaceDown(b));
    // With no tile waiting, the next touch starts a fresh pair.
    EXPECT_FALSE(MemoryTiles::lastClick_Memorytile);
    EXPECT_EQ(MemoryManager::counterCheck.get(), 0);
}

TEST_F(MemoryTest, TouchingTheOpenTileAgainLeavesItOpen) {
    Build(9, 18);
    const int a = Pairs()[4][0];
    Touch(a);
    StepSeconds(0.6);
    Touch(a);
    // Long enough for a mismatch to have sounded and turned the tile back, had the second touch
    // been judged as a pair.
    StepSeconds(1.2);
    EXPECT_TRUE(FaceUp(a));
    EXPECT_TRUE(Touchable(a));
    EXPECT_EQ(Played("mismatch"), 0);
    // The tile is still the waiting one, so the next tile touched will be compared with it.
    EXPECT_EQ(MemoryTiles::lastClick_Memorytile, tile(a));
}

TEST_F(MemoryTest, AFoundPairStaysUpUntouchableAndSoundsASecondLater) {
    Build(9, 18);
    auto two = Pairs()[2];
    Touch(two[0]);
    StepSeconds(0.1);
    Touch(two[1]);
    // Stops between two events: the pair has been judged and its colliders are off, but the match
    // sound is still to come.
    StepSeconds(0.55);
    EXPECT_FALSE(Touchable(two[0]));
    EXPECT_FALSE(Touchable(two[1]));
    EXPECT_EQ(MemoryManager::counterCheck.get(), 1);
    EXPECT_EQ(Played("match"), 0);
    StepSeconds(1.0);
    EXPECT_EQ(Played("match"), 1);
    EXPECT_EQ(MemoryManager::count.get(), 1);
    EXPECT_TRUE(Debug::Contains("Matched"));
    EXPECT_TRUE(FaceUp(two[0]) && FaceUp(two[1]));
}

TEST_F(MemoryTest, ASolvedLayoutTurnsEveryTileDownAndDealsAnewOneAndAHalfSecondsLater) {
    Build(2, 4);
    std::vector<std::map<int, std::vector<int>>> layouts;
    for (int round = 0; round < 6; ++round) {
        // Six rounds find twelve pairs, so without this reset the ninth would fall in the fifth
        // round.
        MemoryManager::count = 0;  // layouts only: the ninth pair would end the game
        auto pairs = Pairs();
        layouts.push_back(pairs);
        FindPair(pairs[0]);
        StepSeconds(1.0);
        FindPair(pairs[1]);
        StepSeconds(1.0);  // the found-pair wait: the layout is solved
        EXPECT_EQ(MemoryManager::counterCheck.get(), 0);
        // Just past the half second in which the tiles turn down, and well before the new deal, so
        // the old pictures must still be in place.
        StepSeconds(0.55);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(FaceDown(i)) << "tile " << i;
            EXPECT_TRUE(Touchable(i));
        }
        EXPECT_EQ(Pairs(), pairs) << "the pictures change only once the tiles lie face down";
        StepSeconds(1.0);
        EXPECT_EQ(manager->rTileNumber.size(), 4u);
        EXPECT_EQ(MemoryManager::counterCheck.get(), 0);
    }
    // Fails only if all six layouts equal the first. Two pictures on four tiles have just six
    // arrangements, so some repeats are expected and allowed.
    EXPECT_NE(std::count(layouts.begin(), layouts.end(), layouts[0]), long(layouts.size())) << "the deals differ";
}

TEST_F(MemoryTest, TheNinthPairCompletesTheGameAndOpensTheDialog) {
    Build(9, 18);
    auto pairs = Pairs();
    for (int p = 0; p < 8; ++p) {
        FindPair(pairs[p]);
        // Lets the match sound of this pair play before the next pair starts, so that the counts
        // of eight below are complete.
        StepSeconds(1.0);
    }
    EXPECT_EQ(MemoryManager::count.get(), 8);
    EXPECT_EQ(Played("match"), 8);
    FindPair(pairs[8]);
    // Together with the 0.6 s inside FindPair this passes the completion sound but stops short of
    // the dialog, which the checks below need to find still closed.
    StepSeconds(0.95);  // 1 s after the pair was judged
    EXPECT_EQ(Played("complete"), 1);
    EXPECT_EQ(Played("match"), 8) << "the ninth pair plays the completion sound instead";
    EXPECT_EQ(MemoryManager::count.get(), 0);
    EXPECT_TRUE(Debug::Contains("Enable UI, Play Completion Sound"));
    EXPECT_FALSE(dialog->activeSelf());
    StepSeconds(0.55);
    EXPECT_TRUE(dialog->activeSelf()) << "the dialog 0.5 s after the sound";
    EXPECT_TRUE(oldBg->activeSelf());
    EXPECT_FALSE(board->activeSelf());
    StepSeconds(1.0);
    // An exact comparison, so the slide must end on its target and not merely near it.
    EXPECT_EQ(dialog->transform()->GetChild(0)->localPosition().x, 0.0f);
    EXPECT_EQ(MemoryManager::counterCheck.get(), 0) << "the ninth pair also solved the layout";
}

}  // namespace
