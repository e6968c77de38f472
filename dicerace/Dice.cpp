#include "dicerace/Dice.h"

#include <string>

#include "dicerace/RaceFeedback.h"
#include "platform/engine/Tween.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"

void Dice::Throw(std::function<void(int)> callback, bool robot) {
    OnTrhowCallback = std::move(callback);
    if (robot) {
        Invoke(&Dice::RobotThrow, kRobotDelay);
    } else if (dice) {
        dice->SetEnabled(true);
    }
}

void Dice::OnMouseDown() {
    // Hidden or disabled colliders get no touches, so only a die waiting for a human lands here.
    if (!dice || !dice->enabled()) return;
    dice->SetEnabled(false);
    RobotThrow();
}

void Dice::RobotThrow() {
    RaceFeedback::OneShot("roll");
    RaceFeedback::Selection();
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("roll", 0.0f);
    }
    if (dice) dice->SetEnabled(false);
}

Ref<Transform> Dice::Model() const { return transform()->childCount() > 0 ? transform()->GetChild(0) : Ref<Transform>{}; }

void Dice::Report(int value) {
    lastValue_ = value;
    // The callback may hand the die to the next player, who sets a new one: call a copy.
    auto callback = OnTrhowCallback;
    if (callback) callback(value);
}

void Dice::Rolled() {
    if (anim) anim->SetEnabled(false);
    const int v = Random::Range(1, 7);
    Debug::Log("Dice rolled " + std::to_string(v));  // testers and scripts read the throw here
    auto model = Model();
    if (!model) {
        Report(v);
        return;
    }
    Ref<Dice> self(this);
    TweenLocalRotate(model, Faces[static_cast<size_t>(v - 1)], kSettleSeconds).OnComplete([self, v] {
        if (self) self->Report(v);
    });
}

void Dice::ShowCallback() {
    if (anim) anim->SetEnabled(false);
    StartCoroutine(ShowCallbackRoutine());
}

Routine Dice::ShowCallbackRoutine() {
    co_await NextFrame{};
    const int v = Random::Range(1, 7);
    Report(v);
    if (auto model = Model()) model->SetLocalEulerAngles(Faces[static_cast<size_t>(v - 1)]);
    Debug::Log(std::to_string(v));
}

void Dice::ResetDie() {
    CancelInvoke();
    StopAllCoroutines();
    OnTrhowCallback = {};
    if (auto model = Model()) Tweens::Kill(model);
    if (anim) anim->SetEnabled(false);
    if (dice) dice->SetEnabled(false);
}
