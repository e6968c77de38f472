// Tweens: values eased over scaled time, with delays and completion callbacks (Penner easings via
// tweeny). A tween belongs to a target object and dies with it; a killed or finished tween's
// handle answers IsActive() == false and ignores further calls.
//
//   TweenMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { ... });
//   TweenFade(image, 0.9f, 0.5f);
//   Tweens::To(owner, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 2.0f);
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Object.h"

class Transform;
class RectTransform;
class SpriteRenderer;
class Image;
class Text;

enum class Ease {
    Unset,  // the default ease (Tweens::defaultEaseType, OutQuad unless a scene changes it)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
enum class LoopType { Restart, Yoyo, Incremental };

// Evaluates an ease at t in [0, 1].
float EvaluateEase(Ease ease, float t);

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    TweenHandle& SetUpdate(bool unscaledTime);  // true: ignores the time scale
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);

    bool IsActive() const;
    bool IsPlaying() const;
    void Kill(bool complete = false);  // complete: jump to the end value and run OnComplete
    void Pause();
    void Play();
    void Restart();  // from the start values captured when the tween first ran
    void Complete();
    float Elapsed() const;

private:
    std::shared_ptr<TweenState> state_;
};

namespace Tweens {
// The ease used by tweens that set none.
Ease DefaultEase();
void SetDefaultEase(Ease ease);
// A float tween owned by `target` (empty target: owned by nobody, lives until done).
TweenHandle To(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter,
               float endValue, float duration);
// A tween of nothing that calls back after `delay` seconds.
TweenHandle DelayedCall(float delay, std::function<void()> callback, Ref<Object> owner = {});
// Kills every tween of a target; returns how many.
int Kill(const Ref<Object>& target, bool complete = false);
int KillAll(bool complete = false);
int ActiveCount();
}  // namespace Tweens

// Transform tweens (end values in degrees for rotations; rotations take the shortest way).
TweenHandle TweenMove(const Ref<Transform>& t, glm::vec3 to, float duration);
TweenHandle TweenMoveX(const Ref<Transform>& t, float to, float duration);
TweenHandle TweenMoveY(const Ref<Transform>& t, float to, float duration);
TweenHandle TweenMoveZ(const Ref<Transform>& t, float to, float duration);
TweenHandle TweenLocalMove(const Ref<Transform>& t, glm::vec3 to, float duration);
TweenHandle TweenLocalMoveX(const Ref<Transform>& t, float to, float duration);
TweenHandle TweenLocalMoveY(const Ref<Transform>& t, float to, float duration);
TweenHandle TweenLocalMoveZ(const Ref<Transform>& t, float to, float duration);
TweenHandle TweenRotate(const Ref<Transform>& t, glm::vec3 eulerDegrees, float duration);
TweenHandle TweenLocalRotate(const Ref<Transform>& t, glm::vec3 eulerDegrees, float duration);
TweenHandle TweenScale(const Ref<Transform>& t, glm::vec3 to, float duration);
TweenHandle TweenScale(const Ref<Transform>& t, float to, float duration);
TweenHandle TweenAnchorPos(const Ref<RectTransform>& t, glm::vec2 to, float duration);
// Alpha fades.
TweenHandle TweenFade(const Ref<SpriteRenderer>& r, float alpha, float duration);
TweenHandle TweenFade(const Ref<Image>& image, float alpha, float duration);
TweenHandle TweenFade(const Ref<Text>& text, float alpha, float duration);
