// TwoSidedBlendShapes: a tray with bubbles on its front and its back (bubble i of each side is the
// same well). When every bubble of the side facing the player is in, the tray turns over half a
// second later (180 degrees about y in 1 s) and the other side presses; a tray that cannot turn
// springs back in place. Every press pays a coin and gives a light tap; the tray can be
// re-coloured (theme changes), unless it keeps its own colours (isVarnel).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

class TwoSidedBlendShapes : public ScriptBehaviour {
public:
    static constexpr float kTurnDelay = 0.5f;
    static constexpr float kTurnSeconds = 1.0f;

    Ref<Transform> Rotatable;
    Ref<Renderer> Main;  // the tray body
    Ref<GameObject> FrontParent, BackParent;
    std::vector<Ref<SkinnedMeshRenderer>> Front, Back;  // gathered at start
    int count = 0;  // presses on the side facing the player
    int total = 0;  // front bubbles
    bool isFront = true;
    bool isRotatable = true;
    bool isVarnel = false;

    void Start() override;
    void Update() override;

    void Rotate();
    void SetMaterial(const MaterialRef& mat);
    // Front side up, every bubble raised, nothing pending.
    void Reset();

    // Whether the tray really turns: it is marked rotatable and has a back to turn to. A tray
    // marked rotatable without one would turn to an empty side and stay there.
    bool Turns() const;
    bool turning() const { return turn_.IsActive(); }

private:
    void Gather();
    void Press(const RaycastHit& hit);
    static void Raise(const std::vector<Ref<SkinnedMeshRenderer>>& side, bool takesTouches);
    static void SetTouches(const std::vector<Ref<SkinnedMeshRenderer>>& side, bool on);
    TweenHandle turn_;
};
