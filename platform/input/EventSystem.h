// EventSystem: pointer events delivered to the topmost UI element or collider under the pointer.
//
// Per pointer (mouse button 0 or each finger), frame by frame:
//   went down over X      -> X gets OnPointerDown; X becomes the pressed element and the
//                            "currently selected object"; colliders get OnMouseDown
//   moved while held      -> the pressed element gets OnBeginDrag (first move) / OnDrag;
//                            colliders get OnMouseDrag; an element or collider newly under the
//                            pointer gets OnPointerEnter, the one left OnPointerExit (also while a
//                            press is under way)
//   came up               -> the pressed element gets OnPointerUp (and OnEndDrag if dragging);
//                            if the pointer is still over it: OnPointerClick (buttons call their
//                            bound operation); colliders get OnMouseUp and, if over, OnMouseUpAsButton
// UI elements are objects with a RectTransform under a Canvas whose Graphic has raycastTarget; the
// topmost is the last drawn (canvas order, then hierarchy order). UI is hit before colliders.
// UI handlers are sent for every pointer; OnMouse* and Enter/Exit on colliders only for the primary
// pointer (the mouse, or the first finger), since game code reads Input::mousePosition inside them.
// Inactive objects and disabled components receive nothing. EventSystem.cpp has the frame table.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Object.h"

class GameObject;

struct PointerEventData {
    int pointerId = -1;  // -1 mouse, else finger id
    glm::vec2 position{0.0f};       // screen pixels, origin bottom left
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    Ref<GameObject> pointerPress;  // the element pressed by this pointer
    Ref<GameObject> pointerEnter;  // the element under the pointer
    bool dragging = false;
};

// Handlers a component implements to receive UI pointer events.
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(const PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(const PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(const PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(const PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(const PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(const PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(const PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(const PointerEventData& e) = 0; };

class EventSystem {
public:
    // The control pressed most recently (empty if none or destroyed).
    static Ref<GameObject> currentSelectedGameObject();
    static void SetSelectedGameObject(const Ref<GameObject>& go);
    // Is the primary pointer (or the given finger) over a UI element (layer 5)?
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The topmost raycast-target UI element at a screen position, or empty.
    static Ref<GameObject> RaycastUI(glm::vec2 screenPos);
};
