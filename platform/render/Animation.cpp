// Animators and legacy animations: clips stepped in scaled time once a frame (FramePhase::
// AfterFrame, so a state started in Update shows its first pose in the same frame's drawing).
//
// Stepping one clip from t0 to t1 = t0 + dt * speed:
//   - the pose at t1 is applied (keys interpolated linearly, held flat outside the keys);
//   - events whose time lies in [t0, t1) fire in time order; a looping clip wraps and fires the
//     events of each pass; a non-looping clip stops at its length and its events at exactly the
//     length fire too;
//   - a non-looping Animator state that reaches its end calls onStateEnd once, then holds its last
//     pose without writing it again (so game code may move the object afterwards); a legacy
//     Animation stops playing there.
// An event or callback that plays another state ends the rest of the old state's events.
#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/internal/ComponentList.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"

namespace {

glm::vec4 Evaluate(const std::vector<AnimationClipData::Key>& keys, float t) {
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const AnimationClipData::Key& k) { return x < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    return glm::mix(lo->value, hi->value, f);
}

Ref<GameObject> Target(const Ref<GameObject>& root, const std::string& path) {
    if (path.empty()) return root;
    Ref<Transform> t = root->transform();
    std::stringstream ss(path);
    std::string part;
    while (t && std::getline(ss, part, '/')) t = t->Find(part);
    return t ? t->gameObject() : Ref<GameObject>{};
}

void ApplyPose(const AnimationClipData& clip, float time, const Ref<GameObject>& root) {
    using P = AnimationClipData::Property;
    for (const auto& curve : clip.curves) {
        if (curve.keys.empty()) continue;
        auto go = Target(root, curve.path);
        if (!go) continue;  // a missing child is skipped, as the editor does
        const glm::vec4 v = Evaluate(curve.keys, time);
        auto t = go->transform();
        switch (curve.property) {
            case P::LocalPosition: t->SetLocalPosition(glm::vec3(v)); break;
            case P::LocalScale: t->SetLocalScale(glm::vec3(v)); break;
            case P::LocalEuler: t->SetLocalEulerAngles(glm::vec3(v)); break;
            case P::AnchoredPosition:
                if (auto rt = RefCast<RectTransform>(t)) rt->SetAnchoredPosition(glm::vec2(v));
                break;
            case P::Color:
                if (auto g = go->GetComponent<Graphic>()) g->color = v;
                else if (auto sr = go->GetComponent<SpriteRenderer>()) sr->color = v;
                break;
            case P::Alpha:
                if (auto cg = go->GetComponent<CanvasGroup>()) cg->alpha = v.x;
                else if (auto g = go->GetComponent<Graphic>()) g->color.a = v.x;
                else if (auto sr = go->GetComponent<SpriteRenderer>()) sr->color.a = v.x;
                break;
            case P::Custom:
                if (curve.custom) curve.custom(v);
                break;
        }
    }
}

// Advances `time` by dt and collects the events passed on the way. Returns true when a
// non-looping clip reached its end in this step.
bool Advance(const AnimationClipData& clip, float& time, float dt, std::vector<std::function<void()>>& fired) {
    auto collect = [&](float from, float to, bool inclusiveEnd) {
        std::vector<const AnimationClipData::Event*> span;
        for (const auto& e : clip.events)
            if (e.time >= from && (e.time < to || (inclusiveEnd && e.time <= to))) span.push_back(&e);
        std::stable_sort(span.begin(), span.end(), [](auto* a, auto* b) { return a->time < b->time; });
        for (auto* e : span)
            if (e->fn) fired.push_back(e->fn);  // copies: a callback may change the clips
    };
    const float length = std::max(clip.length, 0.0f);
    if (dt < 0.0f) dt = 0.0f;
    const float t0 = time;
    float t1 = t0 + dt;
    if (clip.loop && length > 0.0f) {
        float from = t0;
        int passes = 0;
        while (t1 >= length && passes < 1000) {  // each wrap fires that pass's events
            collect(from, length, false);
            t1 -= length;
            from = 0.0f;
            ++passes;
        }
        collect(from, t1, false);
        time = t1;
        return false;
    }
    if (t1 >= length) {
        collect(t0, length, true);
        time = length;
        return true;
    }
    collect(t0, t1, false);
    time = t1;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Animator

Animator::Animator() : listed_(ComponentList<Animator>::Join(this)) {}

void Animator::Play(const std::string& state, float normalizedTime) {
    auto it = states.find(state);
    if (it == states.end()) {
        Debug::LogWarning("Animator on '" + name() + "': there is no state \"" + state + "\"; nothing plays");
        return;
    }
    current_ = state;
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * std::max(it->second.length, 0.0f);
    ended_ = false;
    ++playSerial_;
}

float Animator::normalizedTime() const {
    auto it = states.find(current_);
    if (it == states.end() || it->second.length <= 0.0f) return ended_ ? 1.0f : 0.0f;
    return time_ / it->second.length;
}

void Animator::Step(float dt) {
    if (current_.empty() && !defaultState.empty() && states.contains(defaultState)) Play(defaultState);
    auto it = states.find(current_);
    if (it == states.end() || ended_) return;
    const AnimationClipData& clip = it->second;
    std::vector<std::function<void()>> fired;
    const bool reachedEnd = Advance(clip, time_, dt * speed, fired);
    ApplyPose(clip, time_, gameObject());
    if (reachedEnd) ended_ = true;

    const unsigned serial = playSerial_;
    const std::string state = current_;
    Ref<Animator> self(this);
    for (auto& fn : fired) {
        if (!self || playSerial_ != serial) return;
        fn();
    }
    if (reachedEnd && self && playSerial_ == serial && onStateEnd) {
        auto callback = onStateEnd;  // it may replace itself
        callback(state);
    }
}

// ---------------------------------------------------------------------------------------------
// Legacy Animation

Animation::Animation() : listed_(ComponentList<Animation>::Join(this)) {}

void Animation::OnEnable() {
    if (playAutomatically && !playing_) Play();
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& clipName) {
    if (!clips.contains(clipName)) {
        Debug::LogWarning("Animation on '" + name() + "': there is no clip \"" + clipName + "\"; nothing plays");
        return false;
    }
    current_ = clipName;
    time_ = 0.0f;
    playing_ = true;
    ++playSerial_;
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void Animation::Step(float dt) {
    if (!playing_) return;
    auto it = clips.find(current_);
    if (it == clips.end()) {
        playing_ = false;
        return;
    }
    const AnimationClipData& c = it->second;
    std::vector<std::function<void()>> fired;
    const bool reachedEnd = Advance(c, time_, dt, fired);
    ApplyPose(c, time_, gameObject());
    if (reachedEnd) playing_ = false;
    const unsigned serial = playSerial_;
    Ref<Animation> self(this);
    for (auto& fn : fired) {
        if (!self || playSerial_ != serial) return;
        fn();
    }
}
