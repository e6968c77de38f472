// A small coin-mode scene built by hand for the themed board and level-manager tests: a camera, the
// mode's sound service and facade, its level manager with a confetti object, and boards whose
// bubbles sit on a grid at known places. CoinRig<Mode> serves the three modes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GridBubble.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/UI.h"
#include "platform/physics/Physics2D.h"
#include "TestDriver.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/Preferences.h"
#include "popit2d/Dino/Popit2D.h"
#include "popit2d/Dino/SelectionManager.h"
#include "popit2d/MobileCaseManger.h"
#include "popit2d/MobileCase/Popit2D.h"
#include "popit2d/MobileCase/Popit2DManager.h"
#include "popit2d/Varnel/Popit2DVarnel.h"
#include "popit2d/Varnel/SelectionManagerVarnel.h"

namespace coin_rig {

// Builds a small scene for one coin mode and plays it through simulated touches. A mode struct
// names the board, manager, sound and facade classes, and CoinRig creates them in a scene setup,
// then runs one frame. Tests then touch bubbles by index and read back what is shown and which
// clips were played. Build has to come before the board, bubble and touch helpers, since they read
// the references and the camera it creates. Clips are silent buffers told apart by name alone.
inline AudioClipRef Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(80, 0.0f));
}

// A mode struct holds only type names and a label for the board objects. A new mode must supply
// all five members, because the rig uses each of them.
struct VarnelMode {
    using Board = Varnel::Popit2DVarnel;
    using Manager = Varnel::SelectionManagerVarnel;
    using Sounds = Varnel::SoundManagerVarnel;
    using Facade = Varnel::GlobalVars;
    static constexpr const char* kName = "Varnel";
};
struct DinoMode {
    using Board = Dino::Popit2D;
    using Manager = SelectionManager;
    using Sounds = Dino::SoundManager;
    using Facade = GlobalVars;
    static constexpr const char* kName = "Dino";
};
struct MobileCaseMode {
    using Board = MobileCase::Popit2D;
    using Manager = MobileCase::Popit2DManager;
    using Sounds = MobileCase::SoundManager;
    using Facade = GlobalVars;
    static constexpr const char* kName = "MobileCase";
};

template <class Mode>
class CoinRig : public EngineFixture {
protected:
    using Board = typename Mode::Board;
    using Manager = typename Mode::Manager;
    // True for Varnel and Dino, whose managers call their board list `levels`. MobileCase calls it
    // `Levels` and also gets a coin counter.
    static constexpr bool kTwin = !std::is_same_v<Mode, MobileCaseMode>;

    // The haptic flag is static and outlives a fixture, so it is set again here in case an earlier
    // test left it off. All three modes set the Dino service's flag.
    CoinRig() {
        Debug::SetQuiet(true);
        Haptics::ClearRecorded();
        Dino::SoundManager::isHaptic = true;
    }

    // Switches for leaving out a service, to see how a board copes without it. `counter` matters
    // only for MobileCase.
    struct Parts {
        bool sounds = true;
        bool manager = true;
        bool counter = true;
    };

    // `bubbles` per board, `boards` boards; the first board is shown. `configure` runs last.
    void Build(int bubbles, int boards = 1, Parts parts = {}, std::function<void()> configure = {}) {
        // The arguments are captured by value, so the setup does not depend on Build's own
        // parameters. The frame after it lets the new objects start before a test touches them.
        LoadTestScene([=, this] { BuildScene(bubbles, boards, parts, configure); });
        StepFrame();
    }

    void BuildScene(int bubbles, int boards, Parts parts, const std::function<void()>& configure) {
        // Drops the boards of an earlier build, so that index 0 means the first board of this
        // scene.
        boardRefs.clear();
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        GameObject::Create("Vars")->AddComponent<typename Mode::Facade>();
        if (parts.sounds) {
            auto go = GameObject::Create("Sounds");
            go->AddComponent<AudioSource>();
            auto s = go->AddComponent<typename Mode::Sounds>();
            for (int i = 1; i <= 5; ++i) s->clips.push_back({"pop" + std::to_string(i), Clip("pop" + std::to_string(i))});
            s->uiClips.push_back({"PopitLevelUp", Clip("PopitLevelUp")});
        }
        confetti = GameObject::Create("Confetti");
        // Starts hidden, so a test can tell that clearing a board switched it on.
        confetti->SetActive(false);
        if (parts.manager) {
            manager = GameObject::Create("LevelManager")->template AddComponent<Manager>();
            manager->confettiParticles = confetti;
        }
        if constexpr (!kTwin) {
            if (parts.counter) {
                auto label = GameObject::Create("CoinsLabel", {}, true)->AddComponent<Text>();
                auto counter = GameObject::Create("Counter")->AddComponent<MobileCaseManger>();
                counter->coinsText = label;
            }
        }
        for (int b = 0; b < boards; ++b) {
            auto boardGo = GameObject::Create(std::string(Mode::kName) + "Board" + std::to_string(b));
            auto board = boardGo->template AddComponent<Board>();
            // The bubbles are direct children of the board and are added in index order, so child
            // i is bubble i. The helpers below rely on that, so nothing else should be parented to
            // a board ahead of them.
            board->PopitsParent = boardGo->transform();
            auto bg = GameObject::Create("BG" + std::to_string(b));
            bg->SetActive(false);
            board->BG = bg;
            for (int i = 0; i < bubbles; ++i) {
                MakeGridBubble(boardGo->transform(), i, Spot(i));
            }
            boardGo->SetActive(b == 0);
            boardRefs.push_back(board);
            if (manager) {
                // The choice has to be made at compile time: each manager has only one of the two
                // member names, and a plain if would not compile.
                if constexpr (kTwin) manager->levels.push_back(boardGo);
                else manager->Levels.push_back(boardGo);
            }
        }
        // Runs when the manager and boards exist but before the first frame, so a test can still
        // change what they start with.
        if (configure) configure();
    }

    // Bubble i sits on a grid five wide, one unit apart, around the origin.
    static glm::vec3 Spot(int i) { return {float(i % 5) - 2.0f, 2.0f - float(i / 5), 0.0f}; }
    // Throws for an index that was not built, rather than handing back an empty reference.
    Ref<Board> board(int b = 0) const { return boardRefs.at(std::size_t(b)); }
    Ref<GameObject> bubble(int i, int b = 0) const { return board(b)->transform()->GetChild(i)->gameObject(); }
    // Uses the grid place as a world position, which holds while the board stays at the origin
    // unscaled. Bubble 7, for example, is at column 2 and row 1, so at (0, 1, 0).
    glm::vec2 ScreenOf(int i) const {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(Spot(i));
        return {s.x, s.y};
    }
    // Fingers 0.. go down on these bubbles in one frame and lift in the next.
    void Touch(const std::vector<int>& bubbles) {
        int id = 0;
        for (int i : bubbles) InputQueue::Current().FingerDown(id++, ScreenOf(i));
        StepFrame();
        // Numbering restarts in the same order, so each finger lifts under the id it went down
        // with.
        id = 0;
        for (int i : bubbles) InputQueue::Current().FingerUp(id++, ScreenOf(i));
        StepFrame();
    }
    // The range is half open and each touch takes two frames: TouchEach(0, 3) touches bubbles 0, 1
    // and 2 one after another over six frames.
    void TouchEach(int from, int to) {
        for (int i = from; i < to; ++i) Touch({i});
    }
    int Shown(int b = 0) const {
        int n = 0;
        auto t = board(b)->transform();
        // Reads each bubble's own flag, so the count is right for a board that is itself hidden.
        for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    std::vector<PlayedSound> Played() { return engine().template Service<AudioService>().played(); }
    int PlayedCount(const std::string& clip) {
        int n = 0;
        // Counts exact name matches over the whole record, including sounds played before the
        // first touch.
        for (auto& p : Played()) n += p.clip == clip;
        return n;
    }

    // Filled in by BuildScene. It stays empty when the parts leave the manager out, so check it
    // before use in such a test.
    Ref<Manager> manager;
    Ref<GameObject> confetti;
    std::vector<Ref<Board>> boardRefs;
};

using Modes = ::testing::Types<VarnelMode, DinoMode, MobileCaseMode>;

}  // namespace coin_rig
