/*
 * Counts presses on the side facing the player and turns the tray when the side is used up. Update
 * handles both the tap and the held drag, and either one can reach TurnTray. That flips `traypos`,
 * starts the rotation and leaves Rotatetray to swap and refresh the sides a little later.
 */
#include "toys/FidgetTray.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "toys/GadgetPointer.h"

Ref<GameObject> FidgetTray::HitBubble() const {
    auto hit = GadgetPointer::HitObject();
    return hit && hit->CompareTag("buble") ? hit : Ref<GameObject>{};
}

void FidgetTray::PressBubble(const Ref<GameObject>& bubble) {
    if (auto mesh = bubble->GetComponent<SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, 100.0f);
    if (auto box = bubble->GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void FidgetTray::TurnTray() {
    traypos = !traypos;
    if (MainTray)
        TweenLocalRotate(MainTray->transform(), traypos ? glm::vec3(0, 180, 0) : glm::vec3(0.0f), kTurnSeconds);
    StartCoroutine(Rotatetray());
}

Routine FidgetTray::Rotatetray() {
    co_await WaitForSeconds{kSwapSeconds};
    // Read after the wait, so the swap follows `traypos` as it stands then. The new side is shown
    // before the old one is hidden.
    const Ref<GameObject> up = traypos ? Back : Front, down = traypos ? Front : Back;
    if (up) up->SetActive(true);
    if (down) down->SetActive(false);
    if (!up) co_return;
    auto side = up->transform();
    for (int i = 0; i < side->childCount(); ++i) {
        auto bubble = side->GetChild(i)->gameObject();
        if (auto box = bubble->GetComponent<BoxCollider>()) box->SetEnabled(true);
        if (auto mesh = bubble->GetComponent<SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, 0.0f);
    }
}

void FidgetTray::Update() {
    if (Input::GetMouseButtonDown(0)) {
        PressDwon = true;
        if (auto bubble = HitBubble()) {
            // Up to 22 earlier presses this is an ordinary press; at 23 the tap is the 24th and
            // turns the tray.
            if (count < kPressesPerSide - 1) {
                GadgetPointer::Restart(sound);
                PressBubble(bubble);
                count += 1;
            } else {
                count = 0;
                TurnTray();
            }
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        PressDwon = false;
    } else if (PressDwon) {
        if (auto bubble = HitBubble()) {
            // The same limit as for a tap, reached at a count of 23. Dropping the held flag makes
            // the player press again before dragging on the new side.
            if (count > kPressesPerSide - 2) {
                count = 0;
                PressDwon = false;
                PressBubble(bubble);
                TurnTray();
            } else {
                count += 1;
                GadgetPointer::Restart(sound);
                PressBubble(bubble);
            }
        }
    }
}
