// The splash: the logo breathing gently over a row of bobbing bubbles, and the main menu 4 s
// later. It also makes the services that live for the whole run, before anything calls them.
#include <cmath>

#include "ads/AdServices.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "shell/ExitPanel.h"
#include "kit/ArtKit.h"
#include "kit/SceneBuilders.h"
#include "shell/ShellScenes.h"
#include "shell/Splash.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Animation.h"
#include "platform/render/UI.h"

namespace ShellScenes {
namespace {

// A looping animator state that eases a rectangle's scale or position between two values.
void Loop(const Ref<GameObject>& go, AnimationClipData::Property property, glm::vec4 from, glm::vec4 to,
          float seconds, float offset) {
    auto animator = go->AddComponent<Animator>();
    AnimationClipData clip;
    clip.name = "Idle";
    clip.length = seconds;
    clip.loop = true;
    AnimationClipData::Curve curve;
    curve.property = property;
    // The offset shifts each object's phase so the row ripples instead of moving as one.
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float phase = 0.5f - 0.5f * std::cos(6.2831853f * (t + offset));
        curve.keys.push_back({t * seconds, from + (to - from) * phase});
    }
    clip.curves.push_back(std::move(curve));
    animator->states["Idle"] = std::move(clip);
    animator->defaultState = "Idle";
}

// Services that live for the whole run (they mark themselves to survive scene loads).
void MakeLongLivedServices() {
    // The dinosaur sound service carries the process-wide haptics flag; made here so that the
    // flag holds the setting in every later scene.
    Dino::SoundManager::EnsureOne();

    // The exit panel, reachable with W on every screen.
    ExitPanel::EnsureOne();

    // The ad manager with the remote-configuration start-up and the consent form.
    AdServices::MakeAdServices();
}

}  // namespace

void BuildSplash() {
    using namespace SceneUi;
    auto root = SceneBuilders::MakeScreen(ArtKit::Hex(0xFFF1E6), KitBackground::Peach);

    auto logo = MakeImage(root, "Logo", ArtKit::Logo(), {0, 180}, {820, 480}, false);
    logo->preserveAspect = true;
    Loop(logo->gameObject(), AnimationClipData::Property::LocalScale, {1, 1, 1, 0}, {1.06f, 1.06f, 1, 0}, 2.0f, 0.0f);

    const auto& colours = ArtKit::Rainbow();
    const int count = 5;
    for (int i = 0; i < count; ++i) {
        const float x = (float(i) - 2.0f) * 150.0f;
        auto bubble = MakeImage(root, "Bubble" + std::to_string(i),
                                ArtKit::Bubble(colours[size_t(i) % colours.size()], 110), {x, -260}, {120, 120},
                                false);
        Loop(bubble->gameObject(), AnimationClipData::Property::AnchoredPosition, {x, -260, 0, 0},
             {x, -215, 0, 0}, 1.4f, float(i) / float(count));
    }
    MakeText(root, "Tagline", "Pop, squish and relax", {0, -460}, {900, 100}, 58, Ink());

    GameObject::Create("SplashTimer")->AddComponent<Splash>();
    MakeLongLivedServices();
}

}  // namespace ShellScenes
