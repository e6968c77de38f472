/*
 * On each new primary press, moves the key under the pointer and restarts the click; other objects
 * are ignored.
 */
#include "toys/KeyChainButtonPress.h"

#include "platform/input/Input.h"

void KeyChainButtonPress::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    auto hit = GadgetPointer::HitObject();
    if (!hit || !hit->CompareTag("obj")) return;
    GadgetPointer::PressKey(hit->transform(), kKeyTravel);
    GadgetPointer::Restart(btsound);
}
