/*
 * Turns animation settings held on a component into a live tween and controls it. CreateTween
 * first records the target's current values, then builds the tween matching animationType and
 * keeps its handle, through which playback calls pass. Start and Play share created_, so whichever
 * runs first makes the tween. Restart reuses an active tween; otherwise it restores the recorded
 * values and builds a new one.
 */
#include "platform/engine/TweenAnimation.h"

#include "platform/engine/Transform.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"

namespace {

// The alpha the fade works on: the target's sprite renderer, else its image, else its text.
float* AlphaOf(const Ref<GameObject>& go) {
    if (!go) return nullptr;
    if (auto s = go->GetComponent<SpriteRenderer>()) return &s->color.a;
    if (auto i = go->GetComponent<Image>()) return &i->color.a;
    if (auto t = go->GetComponent<Text>()) return &t->color.a;
    return nullptr;
}

}  // namespace

Ref<GameObject> TweenAnimation::Target() const { return targetGO ? targetGO : gameObject(); }

void TweenAnimation::Start() {
    // If Play ran before Start, the tween exists already and keeps running, even with autoPlay
    // off.
    if (!created_) {
        CreateTween();
        if (!autoPlay) tween_.Pause();
    }
}

// With targetGO set, the tween belongs to another object that can outlive this component, so it
// has to be stopped here.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::RecordBeginning() {
    auto go = Target();
    if (!go) return;
    auto t = go->transform();
    beginning_.position = t->position();
    beginning_.localPosition = t->localPosition();
    beginning_.rotation = t->rotation();
    beginning_.localRotation = t->localRotation();
    beginning_.localScale = t->localScale();
    if (auto rt = RefCast<RectTransform>(t)) beginning_.anchored = rt->anchoredPosition();
    if (float* a = AlphaOf(go)) beginning_.alpha = *a;
}

// Writes back only the property that animationType drives, so changes made elsewhere to the
// target's other properties survive.
void TweenAnimation::PutBackBeginning() {
    auto go = Target();
    if (!go) return;
    auto t = go->transform();
    switch (animationType) {
        case AnimationType::Move: t->SetPosition(beginning_.position); break;
        case AnimationType::LocalMove: t->SetLocalPosition(beginning_.localPosition); break;
        case AnimationType::Rotate: t->SetRotation(beginning_.rotation); break;
        case AnimationType::LocalRotate: t->SetLocalRotation(beginning_.localRotation); break;
        case AnimationType::Scale: t->SetLocalScale(beginning_.localScale); break;
        case AnimationType::AnchorPos:
            if (auto rt = RefCast<RectTransform>(t)) rt->SetAnchoredPosition(beginning_.anchored);
            break;
        case AnimationType::Fade:
            if (float* a = AlphaOf(go)) *a = beginning_.alpha;
            break;
    }
}

void TweenAnimation::CreateTween() {
    // Set ahead of the checks, so a failed attempt counts too and a later Play doesn't log the
    // same error again.
    created_ = true;
    auto go = Target();
    if (!go) {
        Debug::LogError("TweenAnimation on '" + name() + "' has no target object; nothing is animated.");
        return;
    }
    RecordBeginning();
    auto t = go->transform();
    TweenHandle h;
    switch (animationType) {
        case AnimationType::Move: h = TweenMove(t, endValueV3, duration); break;
        case AnimationType::LocalMove: h = TweenLocalMove(t, endValueV3, duration); break;
        case AnimationType::Rotate: h = TweenRotate(t, endValueV3, duration); break;
        case AnimationType::LocalRotate: h = TweenLocalRotate(t, endValueV3, duration); break;
        case AnimationType::Scale: h = TweenScale(t, endValueV3, duration); break;
        case AnimationType::AnchorPos: {
            auto rt = RefCast<RectTransform>(t);
            if (!rt) {
                Debug::LogError("TweenAnimation on '" + name() + "': anchorPos needs a UI object.");
                return;
            }
            h = TweenAnchorPos(rt, endValueV2, duration);
            break;
        }
        case AnimationType::Fade: {
            // Same search order as AlphaOf, so the recorded alpha comes from the component being
            // faded.
            if (auto s = go->GetComponent<SpriteRenderer>()) h = TweenFade(s, endValueFloat, duration);
            else if (auto i = go->GetComponent<Image>()) h = TweenFade(i, endValueFloat, duration);
            else if (auto x = go->GetComponent<Text>()) h = TweenFade(x, endValueFloat, duration);
            else {
                Debug::LogError("TweenAnimation on '" + name() + "': fade needs a sprite renderer, image or text.");
                return;
            }
            break;
        }
    }
    Ref<TweenAnimation> self(this);
    h.SetEase(easeType).SetDelay(delay).SetLoops(loops, loopType).SetRelative(isRelative).SetUpdate(isIndependentUpdate);
    h.OnComplete([self] {
        if (self && self->onComplete) {
            // Runs a copy, so the callback may replace or clear onComplete while it is executing.
            auto cb = self->onComplete;
            cb();
        }
    });
    tween_ = h;
}

void TweenAnimation::Play() {
    if (!created_) {
        CreateTween();
        return;
    }
    tween_.Play();
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Restart() {
    if (tween_.IsActive()) {
        tween_.Restart();
        return;
    }
    // Finished or killed: start a fresh one from the recorded beginning.
    if (created_) PutBackBeginning();
    // Records the beginning again, so the old values must be back first. A Move from x = 0 to 5
    // would otherwise replay from 5 to 5 and show no motion.
    CreateTween();
}

void TweenAnimation::Rewind() {
    Restart();
    // Needed last, since Restart leaves the tween playing whether it reused the old one or built
    // another.
    tween_.Pause();
}

void TweenAnimation::Kill() { tween_.Kill(); }

void TweenAnimation::Complete() { tween_.Complete(); }
