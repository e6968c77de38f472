// What the frame benchmarks of the boards share: an engine with its data in a temporary folder,
// a mixer that plays nothing (the game's logic without the sound device) and the 2D camera.
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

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

}  // namespace BenchSupport
