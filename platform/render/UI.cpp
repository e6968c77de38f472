// UI widgets: the canvas mapping and the behaviour of buttons and toggles (their drawing lives
// in the runtime). The reference canvas of 1080 x 1920 units is centred on the screen and scaled
// by min(width / 1080, height / 1920), so the whole canvas is always visible and the spare
// screen on the long side is left as bars.
#include "platform/render/UI.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/internal/ComponentList.h"
#include "platform/render/Camera.h"

Canvas::Canvas() : listed_(ComponentList<Canvas>::Join(this)) {}

void Canvas::Awake() {
    auto rt = RefCast<RectTransform>(transform());
    if (rt && !RefCast<RectTransform>(rt->parent())) rt->SetSizeDelta({kReferenceWidth, kReferenceHeight});
}

float Canvas::ScaleFactor() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) {
    const glm::vec2 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    return centre + canvasPoint * ScaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) {
    const glm::vec2 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    const float s = ScaleFactor();
    return s > 0.0f ? (screenPoint - centre) / s : glm::vec2(0.0f);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (auto t = transform(); t; t = t->parent())
        for (auto& group : t->gameObject()->GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }
void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (graphic) graphic->SetEnabled(on);
}

void Toggle::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Toggle::OnPointerUp(const PointerEventData&) { pressed_ = false; }
void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}
