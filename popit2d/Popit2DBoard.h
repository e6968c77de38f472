// Popit2DBoard: the flat silicone pop-it board of the anti-stress mode, written once for both
// board classes. A board is a scene object whose direct children are its bubbles (a box collider
// tagged "obj", a sprite renderer and a PopSounds each); a popped bubble is simply hidden, so the
// dimple painted on the plate under it shows.
//
// Simple mode pops every bubble, fills the manager's progress bar and refills the board 0.2 s after
// it is cleared; E-pop mode lights 1..n-1 random targets, counts only those, and deals a new set
// 1 s after the last one.
//
// The two board classes differ in a handful of points; each point is one constant of the Traits
// struct (see Antistress/Popit2D.h and Popit2DAntistress.h):
//   Manager               the manager class whose shared slice the board uses
//   Instance()            how the board reaches the live manager
//   kCelebrateSimple      a cleared simple board plays confetti and asks for an interstitial
//   kCelebrateEpop        a finished E-pop round plays confetti, the level-up jingle and an ad
//   kLogEpopCheck         each E-pop completion check logs the count and the number of targets
//   kEpopSoundViaSetSound an E-pop hit sounds through PopSounds::setSound (else straight on its source)
//   kLogRefill            each re-shown bubble of a refill is logged
//   kShowsInterstitial    the board has ShowInterstitailAD
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "popit2d/PopAfterglow.h"

template <class Traits>
class Popit2DBoard : public ScriptBehaviour {
public:
    using Manager = typename Traits::Manager;

    static constexpr float kRefillDelay = 0.2f;       // a cleared simple board comes back
    static constexpr float kNextRoundDelay = 1.0f;    // a finished E-pop round is dealt again
    static constexpr float kInterstitialDelay = 1.0f;
    static constexpr float kExperiencePerBoard = 3.6f;

    Ref<GameObject> BG;            // the board's background, shown while it plays
    Ref<GameObject> PopitsParent;  // parent of the bubbles; the board itself when unset
    SpriteRef GlowSpr;             // marks an E-pop target
    std::vector<SpriteRef> defaultSpr;       // each bubble's own picture, index-parallel to popits
    std::vector<Ref<BoxCollider2D>> popits;  // the bubbles while the board is enabled
    int Maxnum = 0;                // targets of the current E-pop round
    std::vector<int> epops;        // indices into popits of the current targets
    int count = 0;                 // pops counted since the last refill
    bool initialized = false;      // EnablePopit has run once
    Ref<ParticleSystem> spikes;    // played when a simple board is cleared
    bool once = false;             // defaultSpr has been filled
    Ref<PopAfterglow> afterglow;   // what a pop and a refill leave on screen; may be empty

    void OnEnable() override;
    void Start() override { EnablePopit(); }
    // Every finger; on a desktop, where the pointer is a mouse and no finger is down, the mouse.
    // A pointer over the user interface (a button, the completion dialog, a pop-out) pops nothing.
    void Update() override {
        MobileInput();
        if (Input::touchCount() == 0) EditorInput();
    }
    void OnDisable() override;

    // Refills the board and restarts the progress bar (also the replay of the completion dialog).
    void EnablePopit();
    void GenerateRandomList();
    void MobileInput();
    void EditorInput();
    void CheckHit(glm::vec2 position);
    void Check_E_Hit(glm::vec2 pos);
    void ChecktAllPophit();
    void CheckAll_E_hitPops();
    void ResetPop();
    void HomeBtnReset();
    void ShowInterstitailAD()
        requires Traits::kShowsInterstitial;

private:
    // The bubble under a screen position, or empty when the point finds no "obj" collider.
    Ref<GameObject> HitBubble(glm::vec2 screen) const;
    void SetPicture(std::size_t index, const SpriteRef& sprite) const;
    void ShowAllBubbles();
    // Gives every bubble of epops the glow and its target flag.
    void MarkTargets();
    static bool EpopMode() { return Manager::Epopping; }
    int upSearchFrom_ = 0;  // where ChecktAllPophit found a bubble still up last time
};
