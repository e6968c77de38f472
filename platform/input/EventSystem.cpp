// EventSystem: pointer events on UI elements and colliders, at FramePhase::Events.
//
// Pointers: the mouse (id -1, once the backend has sent a mouse event) and each finger (its id).
// Each frame every pointer hits the topmost UI element under it (a raycast-target Graphic under
// an active canvas; higher canvas sortingOrder first, then the one later in hierarchy order;
// CanvasGroup blocksRaycasts = false hides a subtree); where no UI element is hit, the primary
// pointer (the mouse, or the first finger) hits the topmost 2D collider at the main camera's world
// point, else the nearest 3D box collider along the camera ray. UI handlers are found as Unity
// finds them: the first object from the hit upward that has an enabled component implementing the
// handler. OnMouse* go to the enabled behaviours on the collider's own object; they are sent for
// the primary pointer only, because game code reads Input.mousePosition inside them.
//
// Frame by frame, for one pointer ("U" the UI element hit at the press, "C" the collider):
//
//   frame    pointer                      UI                                         collider
//   press    goes down over U             Enter(U) (fingers; the mouse had it on     OnMouseDown(C), then
//                                         hover), Down(U); U is pressed; selected =  Enter(C) (as for U)
//                                         U's interactable Selectable, else none
//   held     not moving                   -                                          OnMouseDrag(C)
//   held     moving over U                BeginDrag once past 10 px, then Drag,      OnMouseDrag(C)
//                                         to U's drag handler
//   held     slides off U onto V          Exit(U), Enter(V) (V may be entered while  OnMouseDrag(C), then Exit(C)
//                                         U's press is under way); Drag goes on to U and Enter(D) for a collider D
//   release  comes up over U              Up(U), Click(U) (Button: onClick; Toggle:  OnMouseUp(C),
//                                         flips isOn), EndDrag if dragging           OnMouseUpAsButton(C) if over C
//   release  comes up off U (slid off)    Up(U), EndDrag if dragging; no click       OnMouseUp(C) only
//   release  finger cancelled             Up(U), no click                            OnMouseUp(C) only
//   release  (fingers)                    then Exit from whatever is under it        then Exit from the collider under it
//   hover    mouse moves, no button       Enter/Exit as it crosses elements          Enter/Exit as it crosses colliders
//
// Enter and Exit on colliders (IPointerEnterHandler / IPointerExitHandler, found up the parents
// as for UI) follow the primary pointer only, like OnMouse*; a collider under a UI element is not
// under the pointer. The collider crossed is the topmost enabled one, so a collider switched off
// is passed over.
//
// A pointer that vanishes without an up (its touch dropped) is released as cancelled. Hidden
// objects and disabled components get nothing, also when they were pressed before they hid.
#include "platform/input/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineInternals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/EventSystemService.h"
#include "platform/input/InputState.h"
#include "platform/internal/ComponentList.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/UI.h"

namespace {

EventSystemService& Service() { return Engine::Current().Service<EventSystemService>(); }

// Enabled handlers of type H on this very object.
template <class H>
std::vector<std::shared_ptr<Component>> HandlersOn(const Ref<GameObject>& go) {
    std::vector<std::shared_ptr<Component>> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (auto& c : go->components()) {
        if (c->IsDestroyed()) continue;
        auto* b = c->asBehaviour();
        if (b && b->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) out.push_back(c);
    }
    return out;
}

template <class H, class F>
bool Execute(const Ref<GameObject>& go, F&& call) {
    auto handlers = HandlersOn<H>(go);
    for (auto& c : handlers)
        if (!c->IsDestroyed()) call(*dynamic_cast<H*>(c.get()));
    return !handlers.empty();
}

// The first object from `go` upward with an enabled handler of type H.
template <class H>
Ref<GameObject> HandlerObject(const Ref<GameObject>& go) {
    for (auto t = go ? go->transform() : Ref<Transform>{}; t; t = t->parent()) {
        auto obj = t->gameObject();
        if (!HandlersOn<H>(obj).empty()) return obj;
    }
    return {};
}

std::vector<Ref<GameObject>> Chain(const Ref<GameObject>& go) {
    std::vector<Ref<GameObject>> out;
    for (auto t = go ? go->transform() : Ref<Transform>{}; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}

template <class F>
void SendToBehaviours(const Ref<GameObject>& go, F&& call) {
    if (!go || !go->activeInHierarchy()) return;
    for (auto& mb : go->GetComponents<ScriptBehaviour>())
        if (mb && mb->isActiveAndEnabled()) call(*mb);
}

bool BlockedByGroup(const Ref<GameObject>& go) {
    for (auto t = go->transform(); t; t = t->parent())
        for (auto& g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return true;
    return false;
}

// The collider object under a screen point: topmost 2D collider, else the nearest 3D box.
Ref<GameObject> ColliderAt(glm::vec2 screen) {
    auto cam = Camera::main();
    if (!cam) return {};
    const Ray ray = cam->ScreenPointToRay(screen);
    glm::vec2 p2;
    if (cam->orthographic) {
        p2 = glm::vec2(cam->ScreenToWorldPoint(glm::vec3(screen, 0.0f)));
    } else if (ray.direction.z != 0.0f) {  // where the ray crosses the 2D plane z = 0
        const float t = -ray.origin.z / ray.direction.z;
        p2 = glm::vec2(ray.GetPoint(t));
    } else {
        p2 = glm::vec2(ray.origin);
    }
    if (auto c = Physics2D::OverlapPoint(p2)) return c->gameObject();
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, cam->farClipPlane)) return hit.gameObject();
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Ref<GameObject> EventSystemService::UiAt(glm::vec2 screen) {
    const long frame = Time::frameCount();
    const unsigned long version = EngineInternals::S().uiVersion;
    if (frame != uiFrame_ || version != uiVersion_) {
        uiHits_.clear();
        uiFrame_ = frame;
        uiVersion_ = version;
    }
    for (const auto& h : uiHits_)
        if (h.at == screen) return h.hit;
    Ref<GameObject> hit = RaycastCanvases(screen);
    uiHits_.push_back({screen, hit});
    return hit;
}

std::vector<EventSystemService::CanvasMark> EventSystemService::CanvasMarks() const {
    std::vector<CanvasMark> marks;
    const auto& items = Engine::Current().Service<ComponentList<Canvas>>().items();
    marks.reserve(items.size());
    for (const auto& [id, canvas] : items)
        marks.push_back({id, !canvas->IsDestroyed() && canvas->isActiveAndEnabled(), canvas->sortingOrder});
    return marks;
}

bool EventSystemService::UiTargetsCurrent() const {
    if (uiTargetsFrame_ != Time::frameCount() || uiTargetsVersion_ != EngineInternals::S().uiVersion ||
        uiTargetsMoves_ != Transform::latestVersion())
        return false;
    const auto& items = Engine::Current().Service<ComponentList<Canvas>>().items();
    if (items.size() != uiCanvasMarks_.size()) return false;
    std::size_t i = 0;
    for (const auto& [id, canvas] : items) {
        const CanvasMark& m = uiCanvasMarks_[i++];
        if (m.id != id || m.live != (!canvas->IsDestroyed() && canvas->isActiveAndEnabled()) ||
            m.sortingOrder != canvas->sortingOrder)
            return false;
    }
    return true;
}

void EventSystemService::CollectUiTargets() {
    uiCanvases_.clear();
    uiCanvasMarks_ = CanvasMarks();
    uiTargetsFrame_ = Time::frameCount();
    uiTargetsVersion_ = EngineInternals::S().uiVersion;
    uiTargetsMoves_ = Transform::latestVersion();

    auto all = Engine::Current().Service<ComponentList<Canvas>>().Snapshot();
    std::vector<Ref<Canvas>> roots;
    for (auto& c : all) {
        if (!c->isActiveAndEnabled()) continue;
        bool nested = false;
        for (auto t = c->transform()->parent(); t && !nested; t = t->parent())
            nested = static_cast<bool>(t->gameObject()->GetComponent<Canvas>());
        if (!nested) roots.push_back(c);
    }
    // Drawn later = on top: higher sorting order, then later made.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortingOrder > b->sortingOrder; });
    for (std::size_t i = 0; i < roots.size();) {
        std::size_t j = i;
        while (j < roots.size() && roots[j]->sortingOrder == roots[i]->sortingOrder) ++j;
        for (std::size_t k = j; k-- > i;) {
            auto& canvas = roots[k];
            UiCanvas& shown = uiCanvases_.emplace_back();
            shown.toWorld = canvas->transform()->localToWorldMatrix();
            canvas->gameObject()->VisitHierarchy(false, [&](const GameObject& go) {
                for (auto& c : go.components()) {
                    if (c->IsDestroyed()) continue;
                    auto* g = dynamic_cast<Graphic*>(c.get());
                    if (!g) continue;
                    auto rect = RefCast<RectTransform>(go.transform());
                    if (rect) shown.targets.push_back({Ref<Graphic>(std::shared_ptr<Graphic>(c, g)), rect});
                }
                return true;
            });
        }
        i = j;
    }
}

Ref<GameObject> EventSystemService::RaycastCanvases(glm::vec2 screen) {
    if (!UiTargetsCurrent()) CollectUiTargets();
    const glm::vec2 p = Canvas::ScreenToCanvas(screen);
    for (UiCanvas& canvas : uiCanvases_) {
        const glm::vec3 world = glm::vec3(canvas.toWorld * glm::vec4(glm::vec3(p, 0.0f), 1.0f));
        // The topmost graphic hit, passing over those a canvas group keeps from raycasts.
        for (auto it = canvas.targets.rbegin(); it != canvas.targets.rend(); ++it) {
            UiTarget& t = *it;
            Graphic* g = t.graphic.get();
            if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
            RectTransform* rt = t.rect.get();
            if (!rt) continue;
            if (!t.placed) {
                t.toLocal = rt->worldToLocalMatrix();
                t.bounds = rt->rect();
                t.placed = true;
            }
            const glm::vec3 local = glm::vec3(t.toLocal * glm::vec4(world, 1.0f));
            const glm::vec4& r = t.bounds;
            if (!(local.x >= r.x && local.x <= r.x + r.z && local.y >= r.y && local.y <= r.y + r.w)) continue;
            Ref<GameObject> top = g->gameObject();
            if (top && !BlockedByGroup(top)) return top;
        }
    }
    return {};
}

void EventSystemService::EnterExit(PointerEventData& data, Ref<GameObject>& current, const Ref<GameObject>& target) {
    if (current == target) return;
    const auto oldChain = Chain(current), newChain = Chain(target);
    auto inChain = [](const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& go) {
        return std::find(chain.begin(), chain.end(), go) != chain.end();
    };
    current = target;
    for (auto& go : oldChain) {
        if (inChain(newChain, go)) break;
        Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (auto& go : newChain) {
        if (inChain(oldChain, go)) break;
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystemService::Route(Pointer& p, glm::vec2 pos, Phase phase, bool primary) {
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    const Ref<GameObject> ui = UiAt(pos);
    // Colliders matter to the primary pointer where no UI element covers them.
    auto colliderHere = [&] { return primary && !ui ? ColliderAt(pos) : Ref<GameObject>{}; };
    // The collider under the primary pointer gets Enter and Exit as the pointer crosses it, also
    // while another press is under way (a line dragged from one shape onto the next).
    auto enterCollider = [&](const Ref<GameObject>& collider) {
        if (primary) EnterExit(d, p.colliderEnter, collider);
    };

    switch (phase) {
        case Phase::Pressed: {
            d.pressPosition = pos;
            d.delta = glm::vec2(0.0f);
            d.dragging = false;
            p.down = true;
            EnterExit(d, ui);
            // The pressed control becomes the selection; a press elsewhere clears it.
            Ref<GameObject> sel;
            for (auto& go : Chain(ui)) {
                if (auto s = go->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
                    if (s->IsInteractable()) sel = go;
                    break;
                }
            }
            selected = sel;
            Ref<GameObject> pressed = HandlerObject<IPointerDownHandler>(ui);
            if (pressed)
                Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
            else
                pressed = HandlerObject<IPointerClickHandler>(ui);
            d.pointerPress = pressed;
            p.pointerDrag = HandlerObject<IDragHandler>(ui);
            const Ref<GameObject> collider = colliderHere();
            if (collider) {
                p.colliderPress = collider;
                SendToBehaviours(collider, [](ScriptBehaviour& mb) { mb.OnMouseDown(); });
            }
            enterCollider(collider);
            return;
        }
        case Phase::Released:
        case Phase::Canceled: {
            const Ref<GameObject> pressed = d.pointerPress;
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            if (phase == Phase::Released && pressed && HandlerObject<IPointerClickHandler>(ui) == pressed)
                Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
            if (d.dragging)
                Execute<IEndDragHandler>(p.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
            d.pointerPress = {};
            p.pointerDrag = {};
            d.dragging = false;
            p.down = false;
            if (p.colliderPress) {
                const Ref<GameObject> target = p.colliderPress;
                p.colliderPress = {};
                SendToBehaviours(target, [](ScriptBehaviour& mb) { mb.OnMouseUp(); });
                if (phase == Phase::Released && colliderHere() == target)
                    SendToBehaviours(target, [](ScriptBehaviour& mb) { mb.OnMouseUpAsButton(); });
            }
            return;
        }
        case Phase::Held:
        case Phase::Hover:
            EnterExit(d, ui);
            if (phase == Phase::Held) {
                if (p.pointerDrag && d.delta != glm::vec2(0.0f)) {
                    if (!d.dragging && glm::distance(pos, d.pressPosition) >= kDragThreshold) {
                        d.dragging = true;
                        Execute<IBeginDragHandler>(p.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
                    }
                    if (d.dragging) Execute<IDragHandler>(p.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
                }
                if (p.colliderPress) SendToBehaviours(p.colliderPress, [](ScriptBehaviour& mb) { mb.OnMouseDrag(); });
            }
            // After the drag step: the shape dragged from has followed the finger when the one
            // it reaches hears of it.
            enterCollider(colliderHere());
            return;
    }
}

void EventSystemService::Process() {
    ++frame_;
    auto& in = Engine::Current().Service<InputState>();
    const int primaryId = in.mouseSeen ? -1 : in.primaryFinger;

    struct Visit { int id; glm::vec2 pos; Phase phase; };
    std::vector<Visit> visits;
    if (in.mouseSeen) {
        Phase ph = in.buttonDown[0] ? Phase::Pressed
                 : in.buttonUp[0]   ? Phase::Released
                 : in.buttonHeld[0] ? Phase::Held
                                    : Phase::Hover;
        visits.push_back({-1, in.mousePosition, ph});
    }
    for (const auto& t : in.touches) {
        Phase ph = t.phase == TouchPhase::Began      ? Phase::Pressed
                 : t.phase == TouchPhase::Ended      ? Phase::Released
                 : t.phase == TouchPhase::Canceled   ? Phase::Canceled
                                                     : Phase::Held;
        visits.push_back({t.fingerId, t.position, ph});
    }

    for (const auto& v : visits) {
        auto [it, fresh] = pointers_.try_emplace(v.id);
        Pointer& p = it->second;
        if (fresh) {
            p.data.pointerId = v.id;
            p.data.position = v.pos;
        }
        p.seenFrame = frame_;
        Phase phase = v.phase;
        if (phase == Phase::Pressed && p.down) phase = Phase::Held;  // already pressed
        if ((phase == Phase::Released || phase == Phase::Canceled) && !p.down) phase = Phase::Hover;
        if (phase == Phase::Held && !p.down) phase = Phase::Hover;
        Route(p, v.pos, phase, v.id == primaryId);
        if (v.id >= 0 && (v.phase == Phase::Released || v.phase == Phase::Canceled)) {
            EnterExit(p.data, {});  // a lifted finger is over nothing
            EnterExit(p.data, p.colliderEnter, {});
            pointers_.erase(v.id);
        }
    }
    // Fingers that vanished without an up.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.seenFrame == frame_) {
            ++it;
            continue;
        }
        Pointer& p = it->second;
        if (p.down) Route(p, p.data.position, Phase::Canceled, false);
        EnterExit(p.data, {});
        EnterExit(p.data, p.colliderEnter, {});
        it = pointers_.erase(it);
    }
}

// ---------------------------------------------------------------------------------------------
// Facade

Ref<GameObject> EventSystem::currentSelectedGameObject() { return Service().selected; }
void EventSystem::SetSelectedGameObject(const Ref<GameObject>& go) { Service().selected = go; }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto& in = Engine::Current().Service<InputState>();
    glm::vec2 pos;
    if (pointerId < 0) {
        if (!in.PrimaryPosition(pos)) return false;
    } else {
        const Touch* t = in.FindTouch(pointerId);
        if (!t) return false;
        pos = t->position;
    }
    return static_cast<bool>(Service().UiAt(pos));
}

Ref<GameObject> EventSystem::RaycastUI(glm::vec2 screenPos) { return Service().UiAt(screenPos); }
