// Tweens: Penner easings from tweeny, stepped once a frame after the routines.
//
// Every tween eases a progress value; what it moves is a pair of closures made by its
// constructor function: `capture` reads the start value when the tween first runs (after its
// delay, as the tweening library of the scenes' authors does) and `apply` writes the value for an
// eased progress. A tween with a target checks the target's liveness before every step and dies
// quietly with it.
#include "platform/engine/Tween.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/EngineInternals.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"

// Shared by the engine's tween list and by handles, so a handle can still ask about a tween the
// list has dropped. Once active is false the state isn't stepped again, and the next StepTweens
// erases it.
struct TweenState {
    Ref<Object> target;
    // Tells a tween made without a target from one whose target has been destroyed; target reads
    // empty in both cases.
    bool hasTarget = false;
    std::function<void()> capture;            // reads the start value (first run, after the delay)
    std::function<void(float, int)> apply;    // eased progress, completed loops (for incremental)
    std::function<void()> makeRelative;       // turns the end value into start + end
    std::function<void()> onComplete, onUpdate;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;

    double elapsed = 0.0;  // since the tween began, delay included
    bool started = false;
    bool active = true;
    bool playing = true;
};

namespace {

struct TweenWorld {
    std::vector<std::shared_ptr<TweenState>> tweens;
    Ease defaultEase = Ease::OutQuad;
};

TweenWorld& World() { return Engine::Current().Service<TweenWorld>(); }

using E = tweeny::easing;

}  // namespace

// Maps progress 0..1 onto a curve from 0 to 1: at 0.5 InQuad gives 0.25 and OutQuad 0.75. The Back
// and Elastic curves leave that range on the way, so a setter can see values beyond its start and
// end.
float EvaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Unset: return EvaluateEase(Tweens::DefaultEase(), t);
        case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// Stepping

namespace {

// The flags go down before the callback runs, so inside it the handle already reads inactive and a
// Kill does nothing. The callback is moved out first, so it can run only once.
void Finish(TweenState& s, bool runComplete) {
    s.active = false;
    s.playing = false;
    if (runComplete && s.onComplete) {
        auto cb = std::move(s.onComplete);
        cb();
    }
}

// Writes the value for `t` seconds into the tween (delay excluded); true when it has ended.
bool Evaluate(TweenState& s, double t) {
    if (!s.started) {
        s.started = true;
        // The order matters: makeRelative adds the start value that capture has just read, so a
        // start of 3 and a relative end of 2 become an end of 5.
        if (s.capture) s.capture();
        if (s.relative && s.makeRelative) s.makeRelative();
    }
    const double d = s.duration;
    const bool forever = s.loops < 0;
    const int loops = std::max(1, s.loops);
    int loop = 0;
    double p = 1.0;
    bool ended = false;
    // Avoids dividing by a zero duration: the tween finishes on its first run, even with endless
    // loops.
    if (d <= 0.0) {
        ended = true;
        loop = forever ? 0 : loops - 1;
    } else {
        // With d = 2 and three loops, t = 5 gives loop 2 and p = 0.5. At t = 6 loop would be 3, so
        // it is held at loop 2 with p = 1; otherwise the last frame would show a loop's start.
        loop = static_cast<int>(std::floor(t / d));
        p = (t - loop * d) / d;
        if (!forever && loop >= loops) {
            ended = true;
            loop = loops - 1;
            p = 1.0;
        }
    }
    float progress = static_cast<float>(std::clamp(p, 0.0, 1.0));
    // Odd loops run the curve backwards, so a Yoyo of two loops ends on its start value.
    if (s.loopType == LoopType::Yoyo && (loop % 2) == 1) progress = 1.0f - progress;
    if (s.apply) s.apply(EvaluateEase(s.ease, progress), s.loopType == LoopType::Incremental ? loop : 0);
    return ended;
}

void StepOne(TweenState& s, float scaledDt, float unscaledDt) {
    if (!s.active || !s.playing) return;
    if (s.hasTarget && !s.target) {  // the target was destroyed: the tween goes with it
        s.active = false;
        return;
    }
    s.elapsed += s.unscaled ? unscaledDt : scaledDt;
    // During the delay nothing is read or written. The time past it isn't lost: with a delay of
    // 0.5 and 0.52 elapsed, the first run is at 0.02.
    if (s.elapsed < s.delay) return;
    const bool ended = Evaluate(s, s.elapsed - s.delay);
    if (s.onUpdate) {
        // Called through a copy, so the callback may replace onUpdate through a handle without
        // destroying the closure that is running.
        auto cb = s.onUpdate;
        cb();
    }
    // active is checked again because the setter or onUpdate may have killed or completed the
    // tween already.
    if (ended && s.active) Finish(s, true);
}

std::shared_ptr<TweenState> NewTween(Ref<Object> target, bool hasTarget, float duration) {
    auto s = std::make_shared<TweenState>();
    s->target = std::move(target);
    s->hasTarget = hasTarget;
    s->duration = std::max(0.0f, duration);
    s->ease = World().defaultEase;
    World().tweens.push_back(s);
    return s;
}

}  // namespace

void EngineInternals::StepTweens() {
    auto& world = World();
    if (world.tweens.empty()) return;
    const float sdt = Time::deltaTime();
    const float udt = Time::unscaledDeltaTime();
    // Tweens added by callbacks land beyond n and take their first step next frame. They may also
    // make the vector reallocate, hence the index and the copied pointer. Ended tweens are erased
    // only after the loop, as erasing inside it would shift the indices.
    const std::size_t n = world.tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto s = world.tweens[i];  // callbacks may add tweens
        StepOne(*s, sdt, udt);
    }
    std::erase_if(world.tweens, [](const std::shared_ptr<TweenState>& s) { return !s->active; });
}

void EngineInternals::ClearTweens() {
    if (!Engine::HasCurrent()) return;
    auto all = std::move(World().tweens);
    World().tweens.clear();
    for (auto& s : all) s->active = false;
}

// ---------------------------------------------------------------------------------------------
// Handle

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Unset is turned into the default of this moment. Like the other setters, this does nothing
    // on an empty handle or an ended tween and returns the handle for chaining.
    if (IsActive()) state_->ease = ease == Ease::Unset ? Tweens::DefaultEase() : ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (IsActive()) state_->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (IsActive()) {
        state_->loops = loops < 0 ? -1 : std::max(1, loops);
        state_->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (IsActive()) state_->unscaled = unscaledTime;
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    // Read only on the tween's first run; set later it has no effect.
    if (IsActive()) state_->relative = relative;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (IsActive()) state_->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (IsActive()) state_->onUpdate = std::move(callback);
    return *this;
}

// A destroyed target makes this false at once, before StepOne gets to mark the tween.
bool TweenHandle::IsActive() const { return state_ && state_->active && (!state_->hasTarget || state_->target); }
bool TweenHandle::IsPlaying() const { return IsActive() && state_->playing; }

void TweenHandle::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        Complete();
        return;
    }
    Finish(*state_, false);
}

void TweenHandle::Complete() {
    if (!IsActive()) return;
    // Holds the state through the callbacks, which might reassign or destroy this handle.
    auto keep = state_;
    if (keep->loops < 0) {  // an endless tween completes where it stands
        Finish(*keep, true);
        return;
    }
    // The end is reached through Evaluate, so a tween still in its delay reads its start value
    // first and a Yoyo ends on the right side: duration 2 with three loops evaluates at 6, which
    // is loop 2 at p = 1. onUpdate isn't called.
    const double total = keep->duration * std::max(1, keep->loops);
    keep->elapsed = keep->delay + total;
    Evaluate(*keep, total);
    Finish(*keep, true);
}

void TweenHandle::Pause() {
    if (IsActive()) state_->playing = false;
}
void TweenHandle::Play() {
    if (IsActive()) state_->playing = true;
}

// Starts over with the delay, also from a pause. started stays set, so the first start value is
// reused and makeRelative can't add it a second time. If the tween has run, its value goes back to
// the start now, not after the delay.
void TweenHandle::Restart() {
    if (!IsActive()) return;
    state_->elapsed = 0.0;
    state_->playing = true;
    if (state_->started && state_->apply) state_->apply(EvaluateEase(state_->ease, 0.0f), 0);
}

float TweenHandle::Elapsed() const {
    if (!state_) return 0.0f;
    return static_cast<float>(std::max(0.0, state_->elapsed - state_->delay));
}

// ---------------------------------------------------------------------------------------------
// Tweens

Ease Tweens::DefaultEase() { return Engine::HasCurrent() ? World().defaultEase : Ease::OutQuad; }
void Tweens::SetDefaultEase(Ease ease) {
    // EvaluateEase looks up Unset through the default, so Unset as the default would recurse
    // without end.
    if (ease != Ease::Unset) World().defaultEase = ease;
}

TweenHandle Tweens::To(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter,
                        float endValue, float duration) {
    // Read before target is moved from. An empty target means a tween that is tied to no object's
    // lifetime.
    const bool hasTarget = static_cast<bool>(target);
    auto s = NewTween(std::move(target), hasTarget, duration);
    struct V {
        float from = 0, to = 0;
    };
    auto v = std::make_shared<V>();
    v->to = endValue;
    s->capture = [v, getter] { v->from = getter ? getter() : 0.0f; };
    s->makeRelative = [v] { v->to += v->from; };
    s->apply = [v, setter](float e, int loop) {
        const float span = v->to - v->from;
        // For Incremental each finished loop adds a whole span: from 0 to 10, loop 2 at 0.5 gives
        // 25. For the other types loop is 0.
        if (setter) setter(v->from + span * loop + span * e);
    };
    return TweenHandle(s);
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback, Ref<Object> owner) {
    const bool hasTarget = static_cast<bool>(owner);
    // The delay is passed as the duration of a tween that moves nothing, so onComplete is the
    // call. If the owner is destroyed first it never runs; with no delay it runs at the next step.
    // Kill with complete runs it early.
    auto s = NewTween(std::move(owner), hasTarget, delay);
    s->ease = Ease::Linear;
    s->onComplete = std::move(callback);
    return TweenHandle(s);
}

int Tweens::Kill(const Ref<Object>& target, bool complete) {
    const Object* t = target.get();
    if (!t || !Engine::HasCurrent()) return 0;
    // Collected first, since a completion callback may add tweens to the list being walked. The
    // match is by the very object, so passing one component doesn't find tweens on another.
    std::vector<std::shared_ptr<TweenState>> mine;
    for (auto& s : World().tweens)
        if (s->active && s->hasTarget && s->target.get() == t) mine.push_back(s);
    for (auto& s : mine) TweenHandle(s).Kill(complete);
    return static_cast<int>(mine.size());
}

int Tweens::KillAll(bool complete) {
    if (!Engine::HasCurrent()) return 0;
    // Walks a copy because callbacks may change the list; one may also kill a later tween, which
    // is then skipped and not counted.
    auto all = World().tweens;
    int n = 0;
    for (auto& s : all)
        if (TweenHandle(s).IsActive()) {
            TweenHandle(s).Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::ActiveCount() {
    if (!Engine::HasCurrent()) return 0;
    int n = 0;
    // Counts paused and delayed tweens too, but not ended ones that still wait to be erased.
    for (auto& s : World().tweens) n += TweenHandle(s).IsActive();
    return n;
}

// ---------------------------------------------------------------------------------------------
// Value tweens on components

namespace {

// A tween of a vector value read and written through the target.
template <class Vec, class Target>
TweenHandle VectorTween(const Ref<Target>& target, Vec to, float duration, std::function<Vec(Target&)> get,
                        std::function<void(Target&, Vec)> set) {
    // hasTarget is true even for an empty target, so unlike Tweens::To such a tween is inactive
    // from the start and never writes anything.
    auto s = NewTween(Ref<Object>(target), true, duration);
    struct V {
        Vec from{}, to{};
    };
    auto v = std::make_shared<V>();
    v->to = to;
    Ref<Target> t = target;
    s->capture = [v, t, get] {
        if (auto* p = t.get()) v->from = get(*p);
    };
    s->makeRelative = [v] { v->to += v->from; };
    s->apply = [v, t, set](float e, int loop) {
        if (auto* p = t.get()) {
            const Vec span = v->to - v->from;
            set(*p, v->from + span * static_cast<float>(loop) + span * e);
        }
    };
    return TweenHandle(s);
}

TweenHandle AxisMove(const Ref<Transform>& t, int axis, float to, float duration, bool local) {
    return VectorTween<float, Transform>(
        t, to, duration,
        [axis, local](Transform& tr) { return (local ? tr.localPosition() : tr.position())[axis]; },
        [axis, local](Transform& tr, float x) {
            // The other axes are read afresh at each step, so an X and a Y tween can run on one
            // transform together; TweenMove writes all three.
            glm::vec3 p = local ? tr.localPosition() : tr.position();
            p[axis] = x;
            local ? tr.SetLocalPosition(p) : tr.SetPosition(p);
        });
}

// Rotations go the shortest way between the start and the end orientation.
TweenHandle RotateTween(const Ref<Transform>& target, glm::vec3 eulerDegrees, float duration, bool local) {
    // Own closures instead of VectorTween, because orientations need slerp. Going from 0 to 270
    // degrees about Y turns 90 degrees the other way, and from 0 to 360 doesn't turn at all.
    auto s = NewTween(Ref<Object>(target), true, duration);
    struct V {
        glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
        glm::vec3 euler{0.0f};
    };
    auto v = std::make_shared<V>();
    v->euler = eulerDegrees;
    v->to = EulerToQuat(eulerDegrees);
    Ref<Transform> t = target;
    s->capture = [v, t, local] {
        if (auto* p = t.get()) v->from = local ? p->localRotation() : p->rotation();
    };
    s->makeRelative = [v] { v->to = v->from * EulerToQuat(v->euler); };
    // The loop count is ignored, so Incremental repeats the same turn, as Restart does.
    s->apply = [v, t, local](float e, int) {
        auto* p = t.get();
        if (!p) return;
        const glm::quat q = glm::slerp(v->from, v->to, e);
        local ? p->SetLocalRotation(q) : p->SetRotation(q);
    };
    return TweenHandle(s);
}

template <class R>
TweenHandle FadeTween(const Ref<R>& r, float alpha, float duration) {
    return VectorTween<float, R>(
        r, alpha, duration, [](R& x) { return x.color.a; }, [](R& x, float a) { x.color.a = a; });
}

}  // namespace

TweenHandle TweenMove(const Ref<Transform>& t, glm::vec3 to, float duration) {
    // World positions are written at each step, so the path stays fixed in the world while a
    // parent moves; TweenLocalMove moves along with the parent.
    return VectorTween<glm::vec3, Transform>(
        t, to, duration, [](Transform& x) { return x.position(); }, [](Transform& x, glm::vec3 p) { x.SetPosition(p); });
}
TweenHandle TweenMoveX(const Ref<Transform>& t, float to, float duration) { return AxisMove(t, 0, to, duration, false); }
TweenHandle TweenMoveY(const Ref<Transform>& t, float to, float duration) { return AxisMove(t, 1, to, duration, false); }
TweenHandle TweenMoveZ(const Ref<Transform>& t, float to, float duration) { return AxisMove(t, 2, to, duration, false); }
TweenHandle TweenLocalMove(const Ref<Transform>& t, glm::vec3 to, float duration) {
    return VectorTween<glm::vec3, Transform>(
        t, to, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, glm::vec3 p) { x.SetLocalPosition(p); });
}
TweenHandle TweenLocalMoveX(const Ref<Transform>& t, float to, float duration) { return AxisMove(t, 0, to, duration, true); }
TweenHandle TweenLocalMoveY(const Ref<Transform>& t, float to, float duration) { return AxisMove(t, 1, to, duration, true); }
TweenHandle TweenLocalMoveZ(const Ref<Transform>& t, float to, float duration) { return AxisMove(t, 2, to, duration, true); }
TweenHandle TweenRotate(const Ref<Transform>& t, glm::vec3 eulerDegrees, float duration) {
    return RotateTween(t, eulerDegrees, duration, false);
}
TweenHandle TweenLocalRotate(const Ref<Transform>& t, glm::vec3 eulerDegrees, float duration) {
    return RotateTween(t, eulerDegrees, duration, true);
}
TweenHandle TweenScale(const Ref<Transform>& t, glm::vec3 to, float duration) {
    return VectorTween<glm::vec3, Transform>(
        t, to, duration, [](Transform& x) { return x.localScale(); }, [](Transform& x, glm::vec3 s) { x.SetLocalScale(s); });
}
TweenHandle TweenScale(const Ref<Transform>& t, float to, float duration) { return TweenScale(t, glm::vec3(to), duration); }
TweenHandle TweenAnchorPos(const Ref<RectTransform>& t, glm::vec2 to, float duration) {
    // Both ends are offsets from the anchor point, so the tween follows the parent's rectangle if
    // that changes size meanwhile.
    return VectorTween<glm::vec2, RectTransform>(
        t, to, duration, [](RectTransform& x) { return x.anchoredPosition(); },
        [](RectTransform& x, glm::vec2 p) { x.SetAnchoredPosition(p); });
}
TweenHandle TweenFade(const Ref<SpriteRenderer>& r, float alpha, float duration) { return FadeTween(r, alpha, duration); }
TweenHandle TweenFade(const Ref<Image>& image, float alpha, float duration) { return FadeTween(image, alpha, duration); }
TweenHandle TweenFade(const Ref<Text>& text, float alpha, float duration) { return FadeTween(text, alpha, duration); }
