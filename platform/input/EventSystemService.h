// EventSystemService: the engine service behind EventSystem (internal to the engine layer).
// Process() runs at FramePhase::Events; see EventSystem.cpp for the routing rules.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/EventSystem.h"

class Graphic;
class RectTransform;

class EventSystemService {
public:
    void Process();

    // The topmost raycast-target UI element at a screen position. Answers are kept while the frame
    // and the interface (its objects' places, activity and liveness) stay as they were, so the
    // event pass and the game's own "is this finger over the interface" checks walk the canvases
    // once per position a frame. Raycast flags and sorting orders are set as a screen is built.
    // A new position reads a list of the canvases' graphics made once while nothing moves, so
    // each further finger costs a few rectangle tests instead of a walk of every canvas tree.
    Ref<GameObject> UiAt(glm::vec2 screen);

    Ref<GameObject> selected;

    // Pixels the pointer must travel from its press before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> pointerDrag;
        Ref<GameObject> colliderPress;  // the collider object pressed (primary pointer only)
        Ref<GameObject> colliderEnter;  // the collider object under the pointer (primary pointer only)
        bool down = false;
        long seenFrame = -1;
    };
    enum class Phase { Pressed, Held, Released, Canceled, Hover };
    void Route(Pointer& p, glm::vec2 pos, Phase phase, bool primary);
    // Moves `current` to `target`, sending Exit up the old chain and Enter down the new one (up to
    // their common ancestor).
    void EnterExit(PointerEventData& data, Ref<GameObject>& current, const Ref<GameObject>& target);
    void EnterExit(PointerEventData& data, const Ref<GameObject>& target) { EnterExit(data, data.pointerEnter, target); }

    std::map<int, Pointer> pointers_;
    long frame_ = 0;

    struct UiHit {
        glm::vec2 at;
        Ref<GameObject> hit;
    };
    std::vector<UiHit> uiHits_;  // a handful of positions (one per pointer), so a plain list
    long uiFrame_ = -1;
    unsigned long uiVersion_ = 0;

    // The graphics under the root canvases, top canvas first, each canvas's in hierarchy order
    // (the later drawn over the earlier). Kept while the frame, the interface, every transform
    // and the canvases (their liveness and sorting orders) stay as they were.
    struct UiTarget {
        Ref<Graphic> graphic;
        Ref<RectTransform> rect;
        bool placed = false;  // toLocal and bounds are read at the first test
        glm::mat4 toLocal{1.0f};
        glm::vec4 bounds{0.0f};
    };
    struct UiCanvas {
        glm::mat4 toWorld{1.0f};
        std::vector<UiTarget> targets;
    };
    struct CanvasMark {
        std::uint64_t id;
        bool live;
        int sortingOrder;
    };
    Ref<GameObject> RaycastCanvases(glm::vec2 screen);
    bool UiTargetsCurrent() const;
    void CollectUiTargets();
    std::vector<CanvasMark> CanvasMarks() const;
    std::vector<UiCanvas> uiCanvases_;
    std::vector<CanvasMark> uiCanvasMarks_;
    long uiTargetsFrame_ = -1;
    unsigned long uiTargetsVersion_ = 0;
    unsigned long uiTargetsMoves_ = 0;
};
