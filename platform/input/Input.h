// Input: this frame's touches, primary pointer and keys, as the backend queued them.
//
// Screen positions are pixels with the origin at the BOTTOM LEFT (the backend converts once at its
// edge). The primary pointer is mouse button 0, or the first finger when there is no mouse.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, W, Escape, Space, Return, Backspace, A, D, S, R, P, Left, Right, Up, Down };

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // came up this frame
    static glm::vec3 mousePosition();            // z = 0
    static bool GetKeyDown(KeyCode key);         // went down this frame
    static bool GetKey(KeyCode key);
    static bool multiTouchEnabled();
};

// What a backend (the desktop runtime, the test driver) feeds the engine between frames. Events are
// applied in order at the Input phase of the next frame.
class InputQueue {
public:
    void FingerDown(int fingerId, glm::vec2 screenPos);
    void FingerMove(int fingerId, glm::vec2 screenPos);
    void FingerUp(int fingerId, glm::vec2 screenPos);
    void MouseDown(int button, glm::vec2 screenPos);
    void MouseMove(glm::vec2 screenPos);
    void MouseUp(int button, glm::vec2 screenPos);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // The engine's queue (an engine service).
    static InputQueue& Current();

    struct Event {
        enum class Kind { FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp } kind;
        int id = 0;
        glm::vec2 pos{0.0f};
        KeyCode key = KeyCode::None;
    };
    std::vector<Event> TakeEvents();

private:
    std::vector<Event> events_;
};

KeyCode KeyCodeFromName(const std::string& name);  // "W", "Escape", ...; None if unknown
