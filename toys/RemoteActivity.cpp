/*
 * Swells the dome on press and sets buble, without which Update would not call OnRelease to shrink
 * it.
 */
#include "toys/RemoteActivity.h"

#include "platform/engine/Tween.h"

void RemoteActivity::OnPong(const Ref<GameObject>&) {
    if (pong) TweenScale(pong->transform(), kDomeScale, kDomeSeconds);
    buble = true;
}

void RemoteActivity::OnRelease() {
    if (pong) TweenScale(pong->transform(), 1.0f, kDomeSeconds);
}
