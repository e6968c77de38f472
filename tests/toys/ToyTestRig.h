// ToyTestRig: a small 3D toy scene for the toys' tests: the toys' camera, the main sound service
// and the phone-case coin counter (each optional), and helpers to press bubbles with fingers.
#pragma once

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "platform/services/Preferences.h"
#include "popit2d/MobileCaseManger.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "toys/ToyRig.h"

// Which services the scene holds.
struct ToyServices {
    bool sound = true;
    bool counter = true;
};

class ToyTestRig : public EngineFixture {
protected:
    using Services = ToyServices;

    // A scene with the toys' camera and the services, then `build` for the toy itself.
    void BuildToyScene(const std::function<void()>& build, ToyServices with = ToyServices{}) {
        LoadTestScene([&] {
            ToyRig::MakeCamera({1, 1, 1, 1});
            if (with.sound) {
                auto go = GameObject::Create("SoundManager");
                go->AddComponent<AudioSource>();
                go->AddComponent<SoundManager>()->clips = SoundClips::Pops();
            }
            if (with.counter) {
                auto go = GameObject::Create("MobileCaseManger");
                coinsText = SceneUi::MakeText(SceneUi::MakeCanvas("Canvas")->transform(), "Coins", "", {0, 0},
                                              {100, 50}, 30, {0, 0, 0, 1});
                go->AddComponent<MobileCaseManger>()->coinsText = coinsText;
            }
            build();
        });
        StepFrame();
    }

    // A square tray of `n` bubbles in one row.
    static ToyRig::TraySpec RowTray(int n, bool twoSided, const std::string& tag = "obj") {
        ToyRig::TraySpec spec;
        spec.name = "Tray";
        spec.mesh.size = {0.7f * static_cast<float>(n) + 0.3f, 1.0f};
        spec.mesh.cell = 0.15f;
        spec.mesh.bubbles = ToyBubbleLayout(spec.mesh, 0.7f, 0.05f);
        spec.twoSided = twoSided;
        spec.tag = tag;
        return spec;
    }

    // A finger goes down on the object and stays there for `frames` frames, then lifts.
    void Hold(const Ref<GameObject>& go, int frames, int finger = 0) {
        const glm::vec2 p = ScreenPointOf(go);
        driver().TouchDown(finger, p);
        StepFrames(frames);
        driver().TouchUp(finger, p);
        StepFrame();
    }
    void PressAll(const std::vector<Ref<SkinnedMeshRenderer>>& bubbles) {
        for (auto& b : bubbles) Hold(b->gameObject(), 1);
    }
    static bool TakesTouches(const Ref<SkinnedMeshRenderer>& b) { return b->GetComponent<BoxCollider>()->enabled(); }
    static float Weight(const Ref<SkinnedMeshRenderer>& b) { return b->GetBlendShapeWeight(0); }

    Ref<Text> coinsText;
};
