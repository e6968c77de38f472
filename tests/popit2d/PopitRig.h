// A small pop-it scene built by hand for the board and manager tests: a camera, the main sound
// service with uniquely named clips, a manager with its progress bar and panels, and boards whose
// bubbles sit on a grid at known places. Rig<Board, Manager> serves both twins.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GridBubble.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "popit2d/Antistress/Popit2D.h"
#include "popit2d/Antistress/Popit2DManager.h"
#include "popit2d/Popit2DAntistress.h"
#include "popit2d/Popit2DManagerAntistress.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "prefs_audio/PopSounds.h"
#include "prefs_audio/SoundManager.h"
#include "shell/UIManager_Bexo.h"

namespace popit_rig {

// Builds a pop-it scene with its sounds, panels and progress bar, and drives it as a player would.
// Build creates the objects in a scene setup and runs a frame, Play opens one board through the
// manager, and Tap sends finger events at bubble positions. The remaining helpers read the outcome
// from the bubbles, the bar and the audio service's record. Boards start hidden, so Play has to
// come before any tap. The pop mode is a static flag on the manager, which tests set before Play.
inline AudioClipRef Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(80, 0.0f));
}
inline SpriteRef Sprite(const std::string& name) {
    // The type needs its leading :: because this function's name hides it here. Each call makes a
    // new object, so two sprites are equal only if they are the same one.
    auto s = std::make_shared<::Sprite>();
    s->name = name;
    return s;
}

// Antistress pairs and twin pairs, for typed tests.
struct AntistressPair {
    using Board = Antistress::Popit2D;
    using Manager = Antistress::Popit2DManager;
};
// The twin's classes live in the global namespace. The rig uses the same member names on both
// pairs without branching, so a member renamed in one twin must be renamed in the other.
struct TwinPair {
    using Board = Popit2DAntistress;
    using Manager = Popit2DManagerAntistress;
};

template <class Pair>
class Rig : public EngineFixture {
protected:
    using Board = typename Pair::Board;
    using Manager = typename Pair::Manager;
    static constexpr float kPitch = 1.0f;  // bubbles one unit apart

    // Static state outlives a fixture, and one of the tests turns haptics off, so every test
    // starts by putting it back.
    Rig() {
        Dino::SoundManager::isHaptic = true;  // haptics on, as a started dinosaur service leaves them
        Debug::SetQuiet(true);
        Haptics::ClearRecorded();
    }

    // Builds the scene: `bubbles` per board, `boards` boards; `configure` runs before it is entered.
    void Build(int bubbles, int boards = 1, std::function<void()> configure = {}) {
        // Captures by value so the setup does not depend on Build's parameters, then runs a frame
        // so the scene has started when Build returns.
        LoadTestScene([=, this] { BuildScene(bubbles, boards, configure); });
        StepFrame();
    }
    // The scene's objects (call inside a scene setup).
    void BuildScene(int bubbles, int boards, const std::function<void()>& configure) {
        {
            boardRefs.clear();
            auto cam = GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform()->SetPosition({0, 0, -10});
            cam->AddComponent<Camera>();

            auto soundGo = GameObject::Create("SoundManager");
            soundGo->AddComponent<AudioSource>();
            auto sounds = soundGo->AddComponent<SoundManager>();
            sounds->clips.push_back({"pop", Clip("pop")});
            sounds->clips.push_back({"pop0", Clip("pop0")});
            // The service holds more names than the pop1 to pop5 the Antistress board may use.
            // With pop, pop0 and pop6 also present, a wrong pick shows up in the record under its
            // own name.
            for (int i = 1; i <= 6; ++i) sounds->clips.push_back({"pop" + std::to_string(i), Clip("pop" + std::to_string(i))});
            for (const char* ui : {"Click", "Select", "PopitLevelUp"}) sounds->uiClips.push_back({ui, Clip(ui)});

            auto canvas = GameObject::Create("Canvas", {}, true);
            canvas->AddComponent<Canvas>();
            auto bar = GameObject::Create("Bar", canvas->transform(), true);
            auto image = bar->AddComponent<Image>();
            image->type = Image::Type::Filled;
            // An empty bar, so the value Bar() reads comes from pops alone.
            image->fillAmount = 0.0f;

            auto managerGo = GameObject::Create("Popit2DManager");
            manager = managerGo->AddComponent<Manager>();
            manager->fillAmountImage = image;
            auto panel = [&](const char* name, bool shown) {
                Ref<GameObject> go = GameObject::Create(name, canvas->transform(), true);
                go->SetActive(shown);
                return go;
            };
            manager->mainScreenPanel = panel("MainScreen", true);
            manager->selectionPanel = panel("SelectionPanel", false);
            // Both fields point at one object, so hiding either hides the other.
            manager->SelectionUI = manager->selectionPanel;
            manager->EpopsSelectionUI = panel("EpopSelection", false);
            manager->MM = panel("MM", true);
            manager->Home = panel("Home", false);
            manager->ThemeButton = panel("Theme", false);
            manager->AdCautionImage = panel("AdCaution", false);
            manager->MoreGamePanel = panel("MoreGames", false);
            // The completion dialog: a backdrop image and its sliding panel.
            Ref<GameObject> dialog = panel("CompleteDialog", false);
            Ref<GameObject> dialogGo = dialog;
            // The dialog begins as it looks before it opens: its backdrop fully transparent and
            // its panel pushed 1260 units to the side.
            dialogGo->AddComponent<Image>()->color.a = 0.0f;
            GameObject::Create("Panel", dialog->transform(), true)->transform()->SetLocalPosition({1260, 0, 0});
            manager->completeDialoge = dialog;
            manager->minigameNameArr = {"Mini"};

            // One sprite shared by all boards. Glowing recognises a target by comparing with this
            // very object, so a board must be given it and not a copy.
            glow = Sprite("glow");
            for (int b = 0; b < boards; ++b) {
                auto boardGo = GameObject::Create("Board" + std::to_string(b));
                // Hidden before the board component is added, so no board is in play until the
                // manager opens it.
                boardGo->SetActive(false);
                auto board = boardGo->template AddComponent<Board>();
                board->GlowSpr = glow;
                auto bg = GameObject::Create("BG" + std::to_string(b));
                bg->SetActive(false);
                board->BG = bg;
                for (int i = 0; i < bubbles; ++i) {
                    auto bubble = MakeGridBubble(boardGo->transform(), i, Spot(i));
                    // Each bubble gets a picture of its own, which never equals the glow and shows
                    // whose sprite is on display.
                    bubble->AddComponent<SpriteRenderer>()->sprite = Sprite("plain" + std::to_string(i));
                    auto source = bubble->AddComponent<AudioSource>();
                    auto pop = bubble->AddComponent<PopSounds>();
                    pop->PopsoundManager = source;
                    // The two clip names let a test tell a right E-pop from a wrong one by the
                    // record alone.
                    pop->Popsound = Clip("epop");
                    pop->warningSound = Clip("warning");
                }
                // Both lists grow together, so the manager's `num`, its Levels and boardRefs agree
                // on which board an index means.
                manager->Levels.push_back(boardGo);
                boardRefs.push_back(board);
            }
            // Comes last so that board(), bubble() and manager already work inside it.
            if (configure) configure();
        }
    }

    // Bubble i sits on a grid ten wide, one unit apart, around the origin.
    static glm::vec3 Spot(int i) { return {float(i % 5) - 2.0f, 2.0f - float(i / 5), 0.0f}; }
    Ref<Board> board(int b = 0) const { return boardRefs.at(std::size_t(b)); }
    Ref<GameObject> bubble(int i, int b = 0) const { return board(b)->transform()->GetChild(i)->gameObject(); }

    // Plays a board directly (as the manager's board start does) and runs its first frame.
    void Play(int b = 0) {
        // The number must be set before StartToPlay, which takes no argument and opens the board
        // it names.
        manager->num = b;
        manager->StartToPlay();
        StepFrame();
    }

    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Fingers touch bubbles (by index) in one frame, then lift in the next.
    void Tap(std::vector<int> bubbles, int b = 0) {
        int id = 0;
        // Adds the board's position, so taps still land if a board has been moved. Rotation or
        // scale would not be followed.
        for (int i : bubbles) InputQueue::Current().FingerDown(id++, ScreenOf(board(b)->transform()->position() + Spot(i)));
        StepFrame();
        id = 0;
        for (int i : bubbles) InputQueue::Current().FingerUp(id++, ScreenOf(board(b)->transform()->position() + Spot(i)));
        StepFrame();
    }
    // Each bubble takes two frames, one down and one up, so a long list also moves the game's
    // clock. Tests that wait for a refill must allow for it.
    void TapEach(const std::vector<int>& bubbles, int b = 0) {
        for (int i : bubbles) Tap({i}, b);
    }

    // engine() cannot be called on a const rig, hence the cast. The record is returned as a copy,
    // so clearing it later does not change a list a test has kept.
    std::vector<PlayedSound> Played() const { return const_cast<Rig*>(this)->engine().template Service<AudioService>().played(); }
    int PlayedCount(const std::string& clip) const {
        int n = 0;
        for (auto& p : Played()) n += p.clip == clip;
        return n;
    }
    void ClearPlayed() { engine().template Service<AudioService>().ClearPlayed(); }
    int HiddenBubbles(int b = 0) const {
        int n = 0;
        auto t = board(b)->transform();
        // Looks at the bubble's own flag, so closing the board does not make its bubbles count as
        // hidden.
        for (int i = 0; i < t->childCount(); ++i) n += !t->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    // Returns indices in ascending order, so a test must sort a target list before comparing. A
    // popped bubble still counts while it carries the glow.
    std::vector<int> Glowing(int b = 0) const {
        std::vector<int> out;
        auto t = board(b)->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            auto go = t->GetChild(i)->gameObject();
            if (go->template GetComponent<SpriteRenderer>()->sprite == glow) out.push_back(i);
        }
        return out;
    }
    float Bar() const { return manager->fillAmountImage->fillAmount; }

    Ref<Manager> manager;
    std::vector<Ref<Board>> boardRefs;
    SpriteRef glow;
};

}  // namespace popit_rig
