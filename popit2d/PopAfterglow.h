// PopAfterglow: what a pop leaves on a board for a moment, and how a refilled board comes back.
//
// A pop hides its bubble at once, so the dimple under it shows in the touch's own frame. Over the
// next ~120 ms a copy of the bubble, squashed flat, sinks into the dimple and fades, while a soft
// ring puffs out around it (~150 ms). A right E-pop pop rings gold; a wrong one shakes, blushes and
// rings coral. The rest of a finished E-pop round sinks away without rings. A board that refills
// (or is replayed) has its bubbles rise back, from the centre outward, instead of reappearing at once.
//
// Nothing here delays a pop: the board plays its sound and haptic first, then tells the afterglow,
// which only changes pictures. The slots are made once; a pop takes the next slot in turn (the
// oldest), so ten fingers popping every frame cost a few assignments each. The pool lives on its
// own object, never under a board, whose "every child hidden" test it would otherwise spoil.
//
// Frame by frame after a pop at frame 0 (60 frames a second):
//   0   the bubble is gone; its squashed copy (slightly shaded) and a small ring sit on the dimple
//   2   the copy is sinking and fading, the ring spreading
//   5   the copy is nearly gone, the ring wide and faint
//   9   the last of the ring fades; from frame 10 on the dimple shows alone
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"

class PopAfterglow : public ScriptBehaviour {
public:
    enum class Kind { Pop, Target, Wrong, Clear };

    static constexpr int kSlots = 40;            // pops shown at once (ten fingers for four frames)
    static constexpr float kSinkTime = 0.12f;    // the copy squashes, sinks and fades
    static constexpr float kRingTime = 0.16f;    // the ring spreads and fades
    static constexpr float kRiseTime = 0.24f;    // one refilled bubble rises back, with a little overshoot
    static constexpr float kRiseSpread = 0.22f;  // the outermost bubble starts this long after the centre one

    SpriteRef ring;        // a white ring to tint (the kit's PopRing); without one, pops leave no ring
    int sortingOrder = 2;  // the bubbles' order: the copy sits with them, the ring just above

    void Awake() override;
    void LateUpdate() override;

    // A bubble has just been hidden by a pop of this kind; its picture, place and size are read now.
    void Popped(const Ref<GameObject>& bubble, Kind kind);
    // A board's bubbles have just been shown again: they rise back from the board's centre outward.
    void Rise(const std::vector<Ref<BoxCollider2D>>& bubbles, const Ref<Transform>& board);

    // What shows now (tests): pops still fading, bubbles still rising.
    int ShowingPops() const;
    int RisingBubbles() const { return static_cast<int>(risers_.size()); }

private:
    struct Slot {
        Ref<Transform> copyAt, ringAt;
        Ref<SpriteRenderer> copy, ringShown;
        double born = 0.0;
        Kind kind = Kind::Pop;
        glm::vec3 at{0.0f};
        float scale = 1.0f;      // the bubble's world scale
        float ringScale = 1.0f;  // the ring's scale that matches the bubble's size
        bool live = false;
        bool placed = false;     // moved onto its bubble
    };
    struct Riser {
        Ref<SpriteRenderer> renderer;
        glm::vec2 size{0.0f};  // the picture's own size, restored when it has risen
        double start = 0.0;
    };

    template <class ToLocal>
    void Show(Slot& slot, float age, ToLocal& local) const;
    static void Hide(Slot& slot);

    std::vector<Slot> slots_;
    int next_ = 0;
    std::vector<Riser> risers_;
};
