// The coin modes' scenes as built for players: eight boards each under unique, stable names, some
// behind a rewarded advert, every bubble on its board, and pops in the mode's own voice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "game_support/GameSceneFixture.h"
#include "kit/SceneNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Debug.h"
#include "popit2d/Dino/DinoScene.h"
#include "popit2d/MobileCase/MobileCaseScene.h"
#include "popit2d/Varnel/VarnelScene.h"

namespace {

struct Mode {
    const char* scene;
    const std::vector<ThemedScene::BoardDef>& (*boards)();
    const char* cardPrefix;
    const char* popFamily;  // the sound kit's name for the mode's pops
    std::vector<const char*> screens;  // what covers the board until a level is played
};

class CoinSceneTest : public GameSceneFixture {
protected:
    CoinSceneTest() { Debug::SetQuiet(true); }
    // A board, hidden or shown: a root of the scene or a level object's child.
    static Ref<GameObject> FindBoard(const std::string& name) {
        for (auto& root : AllRootObjects()) {
            if (root->name() == name) return root;
            if (auto child = root->transform()->Find(name)) return child->gameObject();
        }
        return {};
    }
};

TEST_F(CoinSceneTest, EachModeHasEightUniqueBoardsSomeLockedAndPopsInItsOwnVoice) {
    const Mode modes[] = {{SceneNames::kVarnel, VarnelScene::Boards, "Varnel", "gempop", {"VarnelSelection", "VarnelPlayScreen"}},
                          {SceneNames::kDino, DinoScene::Boards, "Dino", "dinopop", {"DinoSelection"}},
                          {SceneNames::kMobileCase, MobileCaseScene::Boards, "Case", "casepop", {"CaseSelection"}}};
    std::set<std::string> names;
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.scene);
        LoadGameScene(m.scene);
        StepFrames(2);
        const auto& defs = m.boards();
        ASSERT_GE(defs.size(), 8u);
        int locked = 0;
        for (std::size_t i = 0; i < defs.size(); ++i) {
            EXPECT_TRUE(names.insert(defs[i].name).second) << defs[i].name << " keys two boards' coins";
            auto card = GameObject::Find(std::string(m.cardPrefix) + "Level" + std::to_string(i));
            ASSERT_TRUE(card);
            auto unlock = card->GetComponent<GameWork::Scripts::RewardBaseUnlock>();
            if (!unlock && card->transform()->parent())
                unlock = card->transform()->parent()->gameObject()->GetComponent<GameWork::Scripts::RewardBaseUnlock>();
            ASSERT_TRUE(unlock) << "card " << i << " has no unlock";
            locked += unlock->isLocked;
        }
        EXPECT_GE(locked, 1);
        EXPECT_LT(locked, int(defs.size()));

        // Open the first board directly and pop a bubble: the clip is the mode's.
        for (const char* screen : m.screens)
            if (auto go = GameObject::Find(screen)) go->SetActive(false);
        auto board = FindBoard(defs[0].name);
        ASSERT_TRUE(board);
        if (board->transform()->parent()) board->transform()->parent()->gameObject()->SetActive(true);
        board->SetActive(true);
        StepFrame();
        auto bubble = board->transform()->GetChild(0)->gameObject();
        engine().Service<AudioService>().ClearPlayed();
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(bubble->transform()->position());
        InputQueue::Current().FingerDown(0, {s.x, s.y});
        StepFrame();
        InputQueue::Current().FingerUp(0, {s.x, s.y});
        StepFrame();
        EXPECT_FALSE(bubble->activeSelf()) << "the bubble sits where it is drawn and pops";
        bool own = false;
        for (const auto& played : engine().Service<AudioService>().played())
            own = own || played.clip.rfind(m.popFamily, 0) == 0;
        EXPECT_TRUE(own) << "no " << m.popFamily << " clip played";
    }
}

}  // namespace
