// MiniGameRig: the pieces a test of the shape, shadow and pair games builds around the game: a
// 2D camera (96 px a unit, origin at the screen centre), the main sound service, a coins manager,
// the hub and a completion dialog (a faded backdrop and its panel resting at x 1260). The finger
// is the real pointer, routed by the engine's event system.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ads/CoinsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "shell/UIManager_Bexo.h"

class MiniGameRig : public EngineFixture {
protected:
    MiniGameRig() { Debug::SetQuiet(true); }

    // Call inside the scene's build.
    void BuildCommon() {
        auto cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        auto soundGo = GameObject::Create("SoundManager");
        soundGo->AddComponent<AudioSource>();
        auto sounds = soundGo->AddComponent<SoundManager>();
        sounds->clips = SoundClips::Pops();
        sounds->uiClips = SoundClips::Interface();
        GameObject::Create("CoinsManager")->AddComponent<CoinsManager>();
        GameObject::Create("Hub")->AddComponent<UIManager_Bexo>()->isMiniGame = true;
        auto canvas = GameObject::Create("Canvas", {}, true);
        canvas->AddComponent<Canvas>();
        dialog = GameObject::Create("CompleteDialog", canvas->transform(), true);
        dialog->AddComponent<Image>()->color.a = 0.0f;
        GameObject::Create("Panel", dialog->transform(), true)->transform()->SetLocalPosition({1260, 0, 0});
        dialog->SetActive(false);
    }

    // Distinct opaque squares of `px` pixels (100 a unit), one per picture.
    static std::vector<SpriteRef> Squares(int count, int px = 60) {
        std::vector<SpriteRef> out;
        for (int i = 0; i < count; ++i) {
            auto tex = std::make_shared<Texture2D>(px, px, "picture" + std::to_string(i));
            for (int y = 0; y < px; ++y)
                for (int x = 0; x < px; ++x) tex->SetPixel(x, y, {0.1f * float(i), 0.5f, 0.5f, 1.0f});
            out.push_back(Sprite::FromTexture(tex));
        }
        return out;
    }

    static glm::vec2 Screen(glm::vec3 world) { return glm::vec2(Camera::main()->WorldToScreenPoint(world)); }
    static glm::vec3 At(const Ref<GameObject>& go) { return go->transform()->position(); }

    // The finger, one frame a step.
    void Press(glm::vec3 world) {
        driver().TouchDown(0, Screen(world));
        StepFrame();
    }
    void MoveTo(glm::vec3 world) {
        driver().TouchMove(0, Screen(world));
        StepFrame();
    }
    void Release(glm::vec3 world) {
        driver().TouchUp(0, Screen(world));
        StepFrame();
    }
    // Press at `from`, a held frame a little way off, then onto each of `through` in turn, and lift.
    void DragThrough(glm::vec3 from, const std::vector<glm::vec3>& through) {
        Press(from);
        MoveTo(from + glm::vec3(0.05f, 0.05f, 0));
        for (auto p : through) MoveTo(p);
        Release(through.empty() ? from : through.back());
    }

    // The dialog was shown and slid its panel in.
    bool DialogOpen() const {
        return dialog->activeSelf() && dialog->transform()->GetChild(0)->localPosition().x == 0.0f;
    }
    int Completions() { return PlayCount("MiniGameComplete"); }

    Ref<GameObject> dialog;
};
