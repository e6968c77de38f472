// User-interface widgets as data: canvas, images, texts, buttons, toggles.
//
// A Canvas sits on a root UI object; its RectTransform spans the reference canvas (1080 x 1920
// units, origin at the centre), scaled to the screen keeping the aspect (letterboxed).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Texture2D.h"

class Canvas : public Behaviour {
public:
    Canvas();
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    int sortingOrder = 0;
    // Canvas units to screen pixels, and back (screen origin bottom left).
    static float ScaleFactor();
    static glm::vec2 CanvasToScreen(glm::vec2 canvasPoint);  // canvas point relative to centre
    static glm::vec2 ScreenToCanvas(glm::vec2 screenPoint);
    // A root canvas spans the reference size, so stretched children lay out against it.
    void Awake() override;

private:
    std::shared_ptr<void> listed_;  // membership of the engine's canvas list
};

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1, for Filled
    bool fillClockwise = true;
    bool preserveAspect = false;
};

class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 48.0f;  // canvas units
    bool bold = true;
    Align alignment = Align::Center;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no outline
    Text() { raycastTarget = false; }
};

// Selectable controls: a pressed state for drawing, and interactable.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    bool isPressed() const { return pressed_; }
    // Interactable, and no enclosing CanvasGroup turns interaction off.
    bool IsInteractable() const;

protected:
    friend class EventSystemService;
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    // onClick listeners run on a click (press and release over the button).
    struct ClickEvent {
        void AddListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
        void RemoveAllListeners() { listeners.clear(); }
        void Invoke() const { auto copy = listeners; for (auto& f : copy) f(); }
        std::vector<std::function<void()>> listeners;
    } onClick;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};

class Toggle : public Selectable, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<Graphic> graphic;  // the check mark: shown while on
    bool isOn() const { return isOn_; }
    // Setting the value from code notifies the listeners too (when it changes).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    struct ValueChangedEvent {
        void AddListener(std::function<void(bool)> fn) { listeners.push_back(std::move(fn)); }
        void RemoveAllListeners() { listeners.clear(); }
        void Invoke(bool v) const { auto copy = listeners; for (auto& f : copy) f(v); }
        std::vector<std::function<void(bool)>> listeners;
    } onValueChanged;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    bool isOn_ = true;
};

// Fades and blocks a whole UI subtree.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
