// Small race worlds built by hand for the die and player tests: a camera, the dice sound service
// with uniquely named clips, boards of bubbles at known places, and the race scene itself for the
// flow tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "dicerace/DiceRaceScene.h"
#include "dicerace/KelvaroManager.h"
#include "dicerace/PlayerBehaviour.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/Debug.h"
#include "prefs_audio/DiceSpace/SoundManager.h"
#include "prefs_audio/Dino/SoundManager.h"

namespace race_rig {

inline AudioClipRef Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(80, 0.0f));
}

class RaceRig : public EngineFixture {
protected:
    RaceRig() {
        Debug::SetQuiet(true);
        Dino::SoundManager::isHaptic = true;
    }

    // The sound service and a camera; call inside a scene build.
    static void MakeBasics() {
        SceneUi::MakeCamera({1, 1, 1, 1});
        auto go = GameObject::Create("DiceSoundManager");
        go->AddComponent<AudioSource>();
        auto s = go->AddComponent<DiceSpace::SoundManager>();
        s->clips = {{"p0", Clip("pop-a")}, {"p1", Clip("pop-b")}, {"p2", Clip("pop-c")}, {"p3", Clip("pop-d")},
                    {"roll", Clip("roll")}, {"turn", Clip("turn")}, {"win", Clip("win")}};
    }
    // A board of `n` bubbles in a row at height y (x = -2, -1.2, ...), tagged as nobody's yet.
    static Ref<Transform> MakeBoard(const std::string& name, int n, float y) {
        auto board = GameObject::Create(name);
        board->transform()->SetPosition({0, y, 0});
        for (int i = 0; i < n; ++i) {
            auto b = GameObject::Create(name + "Bubble" + std::to_string(i), board->transform());
            b->transform()->SetLocalPosition({-2.0f + 0.8f * float(i), 0, 0});
            b->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
        }
        return board->transform();
    }
    static Ref<GameObject> Bubble(const Ref<Transform>& board, int i) { return board->GetChild(i)->gameObject(); }
    static int Shown(const Ref<Transform>& board) {
        int n = 0;
        for (auto& c : board->children()) n += c->gameObject()->activeSelf();
        return n;
    }

    // The real race scene, alone in the build list.
    Ref<KelvaroManager> LoadRace() {
        LoadTestScene(DiceRaceScene::Build, DiceRaceScene::kName);
        StepFrame();
        return FindObjectOfType<KelvaroManager>();
    }
    void Click(const std::string& name) {
        auto go = GameObject::Find(name);
        ASSERT_TRUE(go) << name;
        Tap(go);
    }

    // Records each turn end a player reports.
    struct Reports {
        std::vector<bool> calls;
        std::function<void(bool)> Hook() {
            return [this](bool won) { calls.push_back(won); };
        }
    };
};

}  // namespace race_rig
