// TweenAnimation: a tween set up in the scene on a component (what to animate, the end value,
// duration, delay, ease, loops), created when the behaviour first runs and played at once when
// autoPlay is on. Restart always plays it again from its beginning, even after it has finished.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"

class TweenAnimation : public ScriptBehaviour {
public:
    enum class AnimationType { Move, LocalMove, Rotate, LocalRotate, Scale, Fade, AnchorPos };

    // Scene-set.
    AnimationType animationType = AnimationType::Move;
    Ref<GameObject> targetGO;           // empty: this object
    glm::vec3 endValueV3{0.0f};         // Move, LocalMove, Rotate/LocalRotate (degrees), Scale
    glm::vec2 endValueV2{0.0f};         // AnchorPos
    float endValueFloat = 0.0f;         // Fade (alpha of the target's sprite renderer, image or text)
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = Ease::OutQuad;
    int loops = 1;                      // -1: forever
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isIndependentUpdate = false;   // true: ignores the time scale
    bool autoPlay = true;
    std::function<void()> onComplete;

    void Play();
    void Pause();
    // Back to the beginning, playing again.
    void Restart();
    // Back to the beginning, paused.
    void Rewind();
    void Kill();
    void Complete();
    const TweenHandle& tween() const { return tween_; }

    void Start() override;
    void OnDestroy() override;

private:
    struct Beginning {
        glm::vec3 position{0.0f}, localPosition{0.0f}, localScale{1.0f};
        glm::quat rotation{1, 0, 0, 0}, localRotation{1, 0, 0, 0};
        glm::vec2 anchored{0.0f};
        float alpha = 1.0f;
    };
    void CreateTween();
    void RecordBeginning();
    void PutBackBeginning();
    Ref<GameObject> Target() const;

    TweenHandle tween_;
    bool created_ = false;
    Beginning beginning_;
};
