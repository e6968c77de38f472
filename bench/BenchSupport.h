// What the frame benchmarks of the boards share: an engine with its data in a temporary folder,
// a mixer that plays nothing (the game's logic without the sound device) and the 2D camera.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"

namespace BenchSupport {

inline EngineConfig Config(const std::string& folder) {
    EngineConfig c;
    c.dataDir = (std::filesystem::temp_directory_path() / folder).string();
    c.seed = 1;
    return c;
}

// Voices start and end at once.
class SilentMixer : public AudioMixer {
public:
    int PlayVoice(const AudioClipRef&, float, bool) override { return ++voices_; }
    void StopVoice(int) override {}
    void PauseVoice(int, bool) override {}
    void SetVoiceVolume(int, float) override {}
    bool IsVoicePlaying(int) const override { return false; }
    void SetMasterVolume(float) override {}

private:
    int voices_ = 0;
};

inline void MakeCamera() {
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
}

// A square board of `side` x `side` bubbles with a finger on each bubble of one row: after a
// frame, the row just popped comes back up (the board is never cleared) and the fingers slide
// onto the next row. Returns how many of the row had popped.
struct FingerRows {
    int side;
    std::vector<Ref<GameObject>>* bubbles;
    std::function<glm::vec2(int)> screen;  // bubble index to screen point
    int row = 0;

    void PutDown() {
        for (int f = 0; f < side; ++f) InputQueue::Current().FingerDown(f, screen(row * side + f));
    }
    int RaiseAndSlide() {
        int popped = 0;
        for (int f = 0; f < side; ++f) {
            auto& b = (*bubbles)[std::size_t(row * side + f)];
            popped += b->activeSelf() ? 0 : 1;
            b->SetActive(true);
        }
        row = (row + 1) % side;
        for (int f = 0; f < side; ++f) InputQueue::Current().FingerMove(f, screen(row * side + f));
        return popped;
    }
};

// The recordings of played sounds and haptics, emptied now and then so they stay small.
inline void ClearRecordings(Engine& engine) {
    engine.Service<AudioService>().ClearPlayed();
    Haptics::ClearRecorded();
}

}  // namespace BenchSupport
