// The design the fidget box and the toy remote share: on the primary pointer going down, the hit's
// tag picks the part ("obj" a push key, "OnOff" the rocker switch, "pong" the member's own button,
// "buble" the rubber bubble); on the pointer coming up a held rubber bubble springs back. What a
// member does differently is in its SwitchForms and in its OnPong / OnRelease.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Renderers.h"
#include "toys/GadgetPointer.h"

struct SwitchForms {
    KeyTravel key;
    int rockerAxis = 1;          // the rocker turns about this local axis (0 x, 1 y, 2 z)
    float rockerDegrees = 20.0f;  // to +this while onoffcheck, else to -this
    bool pressesHitBubble = false;  // true: the hit rubber bubble; false: bubleobj
};

template <class Self, SwitchForms kForms>
class SwitchGadget : public ScriptBehaviour {
public:
    static constexpr SwitchForms kSwitch = kForms;

    Ref<GameObject> bubleobj;        // the rubber bubble
    Ref<GameObject> onoff;           // the rocker switch
    Ref<GameObject> btsound;         // audio sources: the push keys, the switch, the rubber bubble
    Ref<GameObject> onoffsound;
    Ref<GameObject> RuberPhusSound;
    bool onoffcheck = false;         // the switch's position
    bool buble = false;              // a rubber bubble or button is held down

    // The rocker flips to its other side.
    void OnOffButton() {
        GadgetPointer::Restart(onoffsound);
        if (!onoff) return;
        glm::vec3 e{0.0f};
        e[kForms.rockerAxis] = onoffcheck ? kForms.rockerDegrees : -kForms.rockerDegrees;
        onoff->transform()->SetLocalEulerAngles(e);
        onoffcheck = !onoffcheck;
    }

    void Update() override {
        if (Input::GetMouseButtonDown(0)) PointerDown();
        if (Input::GetMouseButtonUp(0) && buble) {
            buble = false;
            // The bubble that was pressed springs back (the fidget box presses the one hit).
            if (auto held = pressedBubble_ ? pressedBubble_ : bubleobj) SetPress(held, 0.0f);
            pressedBubble_ = {};
            OnRelease();
        }
    }

protected:
    virtual void OnPong(const Ref<GameObject>& hit) = 0;
    virtual void OnRelease() {}

    static void SetPress(const Ref<GameObject>& bubble, float weight) {
        if (!bubble) return;
        if (auto mesh = bubble->GetComponent<SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, weight);
    }

private:
    void PointerDown() {
        auto hit = GadgetPointer::HitObject();
        if (!hit) return;
        if (hit->CompareTag("obj")) {
            GadgetPointer::PressKey(hit->transform(), kForms.key);
            GadgetPointer::Restart(btsound);
        } else if (hit->CompareTag("OnOff")) {
            OnOffButton();
        } else if (hit->CompareTag("pong")) {
            OnPong(hit);
        } else if (hit->CompareTag("buble")) {
            const Ref<GameObject> pressed = kForms.pressesHitBubble ? hit : bubleobj;
            SetPress(pressed, 100.0f);
            pressedBubble_ = pressed;
            GadgetPointer::Restart(RuberPhusSound);
            buble = true;
        }
    }

    Ref<GameObject> pressedBubble_;
};
