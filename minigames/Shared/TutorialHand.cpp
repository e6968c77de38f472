/*
 * Plays the tutorial gesture as a chain of tweens. Each pass ends in a fade-out whose completion
 * calls Loop again, and Stop breaks that chain.
 */
#include "minigames/Shared/TutorialHand.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/services/Preferences.h"

namespace TutorialHand {

bool OfferOnce(std::string_view key, bool allowed) {
    if (Preferences::GetInt(key, 0) != 0) return false;
    Preferences::SetInt(key, 1);
    return allowed;
}

void Loop(const Ref<SpriteRenderer>& hand, glm::vec3 from, glm::vec3 to, std::function<bool()> keepGoing) {
    if (!hand) return;
    // The callbacks run after this call has returned, so they capture a copy of the handle instead
    // of the caller's reference.
    Ref<SpriteRenderer> h = hand;
    TweenFade(h, 1.0f, kFadeInSeconds);
    TweenMove(h->transform(), to, kGestureSeconds).OnComplete([h, from, to, keepGoing] {
        if (!h) return;
        TweenFade(h, 0.0f, kFadeOutSeconds).OnComplete([h, from, to, keepGoing] {
            // An empty keepGoing counts as yes; a deactivated hand ends the chain here too.
            if (!h || !h->gameObject()->activeInHierarchy() || (keepGoing && !keepGoing())) return;
            h->transform()->SetPosition(from);
            Loop(h, from, to, keepGoing);
        });
    });
}

void Stop(const Ref<SpriteRenderer>& hand) {
    if (!hand) return;
    // The move tween targets the transform and the fade the renderer, so each is killed
    // separately.
    Tweens::Kill(hand->transform());
    Tweens::Kill(hand);
    hand->gameObject()->SetActive(false);
}

}  // namespace TutorialHand
