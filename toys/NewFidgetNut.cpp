/*
 * Answers a press on the spring button by restarting its sound, then its tween if there is one.
 */
#include "toys/NewFidgetNut.h"

#include "platform/engine/TweenAnimation.h"

void NewFidgetNut::UperButtonFun() {
    GadgetPointer::Restart(upersound);
    if (!uperbt) return;
    if (auto animation = uperbt->GetComponent<TweenAnimation>()) animation->Restart();
}

void NewFidgetNut::OnPong(const Ref<GameObject>&) { UperButtonFun(); }
