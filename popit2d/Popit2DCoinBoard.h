// Popit2DCoinBoard: the flat pop-it board of the three coin modes (Varnel, dinosaurs, phone
// cases), written once. A board is a scene object whose bubbles are children with a box collider
// tagged "obj"; a popped bubble is hidden. Every finger pops what it touches; when the last bubble
// goes the board celebrates (confetti, "PopitLevelUp", an interstitial request 1 s later) and its
// bubbles come back shuffled, in five bursts 0.1 s apart, after a 0.5 s pause. Coins are paid per
// pop or counted in after the board is cleared.
//
// What the three boards do differently is one constant or type of the Traits struct each (see
// Varnel/Popit2DVarnel.h, Dino/Popit2D.h, MobileCase/Popit2D.h):
//   Manager                 the mode's level manager (confetti, coin label, current level)
//   ConfettiManager()       the level manager's single instance that plays the confetti
//   Sounds                  the mode's sound service
//   Facade                  the mode's preference facade (sound and vibration switches, coins)
//   kOwnTransformHoldsBubbles  the bubbles are the board's own children, set on every enable
//   kFindsLevelManager      the board keeps the scene's first level manager in SM for its label
//   kEnableLog, kHitLog     a line logged on enable / before each touch test (or nullptr)
//   kSoundFollowsSetting    pops and reset bursts sound only while the facade's Sound is on
//   kHaptic                 the haptic of a pop
//   kHapticFollowsSetting   the pop haptic also needs the facade's Vibration on
//   kHapticLog              after a pop haptic, this text and the haptics flag are logged
//   kPay                    how coins are paid: per pop to the level and total, per pop to the
//                           phone-case counter, or counted in after a cleared board
//   kMisspeltAdRequest      the delayed advert request is named ShowInterstitailAD
#pragma once

#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/RandomSource.h"

// How a coin board pays.
enum class CoinPay {
    LevelAndTotalPerPop,  // each pop: the board's level coins + 1 and the total + 1
    CounterPerPop,        // each pop: one coin to the phone-case counter for the current level
    CountInOnClear,       // a cleared board counts one coin a frame into its level, then the total
};

enum class PopHaptic { Selection, RigidImpact };

struct NoLevelManager {};

template <class Traits>
class Popit2DCoinBoard : public ScriptBehaviour {
public:
    using Manager = typename Traits::Manager;
    using Sounds = typename Traits::Sounds;
    using Facade = typename Traits::Facade;

    static constexpr float kInterstitialDelay = 1.0f;
    static constexpr float kResetPause = 0.5f;   // the board rests empty before refilling
    static constexpr float kBurstPause = 0.1f;   // between two bursts of the refill
    static constexpr int kBursts = 5;            // the refill comes back in about this many bursts

    Ref<GameObject> BG;                      // the board's background while it plays
    Ref<Transform> PopitsParent;             // parent whose direct children are the bubbles
    std::vector<Ref<BoxCollider2D>> popits;  // every active collider under PopitsParent at start
    int count = 0;                           // pops since the last reset
    int total = 0;                           // direct children of PopitsParent at start
    bool initialized = false;                // the start step has gathered the bubbles
    [[no_unique_address]] std::conditional_t<Traits::kFindsLevelManager, Ref<Manager>, NoLevelManager> SM;

    void OnEnable() override;
    void Start() override;
    void Update() override { MobileInput(); }

    // Every bubble back and the count at 0 (nothing before the start step).
    void EnablePopit();
    // Passes every touch, whatever its phase, to CheckHit; with no finger down a held mouse.
    void MobileInput();
    void CheckHit(float x, float y);
    Routine ResetBlends();
    Routine GiveCoins()
        requires(Traits::kPay == CoinPay::CountInOnClear);
    void ShowInterstitailAD()
        requires Traits::kMisspeltAdRequest
    {
        RequestInterstitial();
    }
    void ShowInterstitialAD()
        requires(!Traits::kMisspeltAdRequest)
    {
        RequestInterstitial();
    }

    // The shuffled order of the refill: each gathered collider gets one key drawn from `source`,
    // ascending keys first, equal keys in gathered order. Public so that a replay can be checked.
    static std::vector<Ref<BoxCollider2D>> Shuffled(const std::vector<Ref<BoxCollider2D>>& colliders,
                                                    RandomSource& source);

private:
    void Complete();
    void PayForPop(glm::vec2 world);
    void PlayPopSound() const;
    void PlayHaptic() const;
    bool SoundOn() const;
    void RequestInterstitial();
};
