// Input: the backend's queued events become this frame's touches, primary pointer and keys.
//
// Spreading several events of one frame. A phase the game polls for (a touch's Began or Ended, a
// button or key going down or up) must be visible for one whole frame, so an event that would
// hide the previous one in the same frame waits for the next frame, and so do the later events
// of the same finger, button or key (their order is kept):
//
//   events of one finger in frame n   frame n                 frame n+1             frame n+2
//   down                              Began                   Stationary            ...
//   down, move                        Began (at the move)     Stationary
//   down, up                          Began                   Ended (at the up)     gone
//   down, up, down, up                Began                   Ended                 Began, then Ended in n+3
//   move (while held)                 Moved                   Stationary
//   up (while held)                   Ended                   gone
//   move, up                          Ended (at the up)       gone
//   up, down (while held)             Ended                   Began
//   down (while held), up (no touch)  treated as a move / ignored
//
// Mouse buttons and keys follow the same rule: down and up in one frame report
// GetMouseButtonDown/GetKeyDown in that frame and GetMouseButtonUp/key up in the next.
//
// The primary pointer is mouse button 0 once any mouse event has arrived; until then it is the
// first finger: the first touch that begins while no finger is primary. It stays primary until it
// ends (GetMouseButtonUp in its Ended frame); mousePosition follows it and keeps its last place.
#include "platform/input/Input.h"

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/services/Debug.h"

namespace {

InputState& State() { return Engine::Current().Service<InputState>(); }

bool IsMouse(InputQueue::Event::Kind k) {
    using K = InputQueue::Event::Kind;
    return k == K::MouseDown || k == K::MouseMove || k == K::MouseUp;
}
bool IsKey(InputQueue::Event::Kind k) {
    using K = InputQueue::Event::Kind;
    return k == K::KeyDown || k == K::KeyUp;
}
// Events that must keep their order share a source: one finger, the mouse, one key.
long SourceOf(const InputQueue::Event& e) {
    if (IsMouse(e.kind)) return -1'000'000L;
    if (IsKey(e.kind)) return -2'000'000L - static_cast<long>(e.key);
    return e.id;
}
bool Ending(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// InputQueue

void InputQueue::FingerDown(int fingerId, glm::vec2 p) { events_.push_back({Event::Kind::FingerDown, fingerId, p}); }
void InputQueue::FingerMove(int fingerId, glm::vec2 p) { events_.push_back({Event::Kind::FingerMove, fingerId, p}); }
void InputQueue::FingerUp(int fingerId, glm::vec2 p) { events_.push_back({Event::Kind::FingerUp, fingerId, p}); }
void InputQueue::MouseDown(int button, glm::vec2 p) { events_.push_back({Event::Kind::MouseDown, button, p}); }
void InputQueue::MouseMove(glm::vec2 p) { events_.push_back({Event::Kind::MouseMove, 0, p}); }
void InputQueue::MouseUp(int button, glm::vec2 p) { events_.push_back({Event::Kind::MouseUp, button, p}); }
void InputQueue::KeyDown(KeyCode key) { events_.push_back({Event::Kind::KeyDown, 0, {}, key}); }
void InputQueue::KeyUp(KeyCode key) { events_.push_back({Event::Kind::KeyUp, 0, {}, key}); }

InputQueue& InputQueue::Current() { return Engine::Current().Service<InputQueue>(); }

std::vector<InputQueue::Event> InputQueue::TakeEvents() { return std::exchange(events_, {}); }

// ---------------------------------------------------------------------------------------------
// InputState

Touch* InputState::Find(int fingerId) {
    for (auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputState::PrimaryPosition(glm::vec2& out) const {
    if (mouseSeen) {
        out = mousePosition;
        return true;
    }
    if (primaryFinger >= 0 && FindTouch(primaryFinger)) {
        out = mousePosition;
        return true;
    }
    return false;
}

void InputState::BeginFrame() {
    // Last frame's ended touches go; the rest hold still until an event moves them.
    std::erase_if(touches, [](const Touch& t) { return Ending(t.phase); });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    buttonDown.fill(false);
    buttonUp.fill(false);
    keysDown.clear();
    keysUp.clear();
    fingersDownThisFrame_.clear();
    fingersUpThisFrame_.clear();
    buttonsDownThisFrame_.clear();
    buttonsUpThisFrame_.clear();
    keysDownThisFrame_.clear();
    keysUpThisFrame_.clear();

    std::vector<InputQueue::Event> events = std::exchange(deferred_, {});
    for (auto& e : InputQueue::Current().TakeEvents()) events.push_back(e);

    std::set<long> waiting;  // sources with an event put off to the next frame
    for (const auto& e : events) {
        const long source = SourceOf(e);
        if (waiting.contains(source) || !Apply(e)) {
            waiting.insert(source);
            deferred_.push_back(e);
        }
    }
    if (!mouseSeen) UpdatePrimaryFinger();
}

bool InputState::Apply(const InputQueue::Event& e) {
    using K = InputQueue::Event::Kind;
    switch (e.kind) {
        case K::FingerDown: {
            if (fingersUpThisFrame_.contains(e.id)) return false;
            if (Touch* t = Find(e.id)) {  // a second down for a held finger: just a move
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                return true;
            }
            touches.push_back(Touch{e.id, e.pos, glm::vec2(0.0f), TouchPhase::Began});
            fingersDownThisFrame_.insert(e.id);
            return true;
        }
        case K::FingerMove: {
            Touch* t = Find(e.id);
            if (!t) return true;  // a stray move: dropped
            if (Ending(t->phase)) return true;
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        }
        case K::FingerUp: {
            Touch* t = Find(e.id);
            if (!t || Ending(t->phase)) return true;  // no finger down: nothing to end
            if (t->phase == TouchPhase::Began) return false;  // keep the tap's Began for a frame
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            t->phase = TouchPhase::Ended;
            fingersUpThisFrame_.insert(e.id);
            return true;
        }
        case K::MouseDown: {
            if (e.id < 0 || e.id > 2) return true;
            mouseSeen = true;
            const auto b = static_cast<std::size_t>(e.id);
            if (buttonsUpThisFrame_.contains(e.id)) return false;
            mousePosition = e.pos;
            if (buttonHeld[b]) return true;
            buttonHeld[b] = true;
            buttonDown[b] = true;
            buttonsDownThisFrame_.insert(e.id);
            return true;
        }
        case K::MouseUp: {
            if (e.id < 0 || e.id > 2) return true;
            mouseSeen = true;
            const auto b = static_cast<std::size_t>(e.id);
            if (buttonsDownThisFrame_.contains(e.id)) return false;
            mousePosition = e.pos;
            if (!buttonHeld[b]) return true;
            buttonHeld[b] = false;
            buttonUp[b] = true;
            buttonsUpThisFrame_.insert(e.id);
            return true;
        }
        case K::MouseMove:
            mouseSeen = true;
            mousePosition = e.pos;
            return true;
        case K::KeyDown:
            if (keysUpThisFrame_.contains(e.key)) return false;
            if (keysHeld.contains(e.key)) return true;
            keysHeld.insert(e.key);
            keysDown.insert(e.key);
            keysDownThisFrame_.insert(e.key);
            return true;
        case K::KeyUp:
            if (keysDownThisFrame_.contains(e.key)) return false;
            if (!keysHeld.contains(e.key)) return true;
            keysHeld.erase(e.key);
            keysUp.insert(e.key);
            keysUpThisFrame_.insert(e.key);
            return true;
    }
    return true;
}

void InputState::UpdatePrimaryFinger() {
    if (primaryFinger >= 0 && !Find(primaryFinger)) primaryFinger = -1;
    if (primaryFinger < 0) {
        for (auto& t : touches)
            if (t.phase == TouchPhase::Began) {
                primaryFinger = t.fingerId;
                break;
            }
    }
    const Touch* p = primaryFinger >= 0 ? Find(primaryFinger) : nullptr;
    buttonDown[0] = p && p->phase == TouchPhase::Began;
    buttonUp[0] = p && Ending(p->phase);
    buttonHeld[0] = p && !Ending(p->phase);
    if (p) mousePosition = p->position;
}

// ---------------------------------------------------------------------------------------------
// Input facade

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " is out of range (touchCount is " +
                        std::to_string(t.size()) + "); check touchCount first");
        return Touch{};
    }
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches; }

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && State().buttonDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && State().buttonHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && State().buttonUp[static_cast<std::size_t>(button)];
}
glm::vec3 Input::mousePosition() { return glm::vec3(State().mousePosition, 0.0f); }
bool Input::GetKeyDown(KeyCode key) { return State().keysDown.contains(key); }
bool Input::GetKey(KeyCode key) { return State().keysHeld.contains(key); }
bool Input::multiTouchEnabled() { return true; }

KeyCode KeyCodeFromName(const std::string& name) {
    static const std::map<std::string, KeyCode> names = {
        {"W", KeyCode::W},       {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
        {"Return", KeyCode::Return}, {"Backspace", KeyCode::Backspace}, {"A", KeyCode::A},
        {"D", KeyCode::D},       {"S", KeyCode::S},           {"R", KeyCode::R},
        {"P", KeyCode::P},       {"Left", KeyCode::Left},     {"Right", KeyCode::Right},
        {"Up", KeyCode::Up},     {"Down", KeyCode::Down},
    };
    auto it = names.find(name);
    return it == names.end() ? KeyCode::None : it->second;
}
