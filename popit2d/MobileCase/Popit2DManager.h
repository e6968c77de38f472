// MobileCase::Popit2DManager: the phone-case mode's level manager. The selection shows a button
// per level with its coins and the sum of all; a level opens behind the phone-case loading overlay
// (`Can`) 1.5 s later with its own background; home brings the selection back with the sums
// counted afresh. The chosen level is kept for the run, across scene changes.
#pragma once

#include <vector>

#include "kit/ObjectTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/UI.h"
#include "platform/engine/RunScoped.h"
#include "popit2d/LevelConfetti.h"

namespace MobileCase {
class Popit2D;

class Popit2DManager : public LevelConfetti<Popit2DManager> {
public:
    static constexpr float kOverlayWait = 1.0f;  // the overlay covers the change, then 0.5 s more
    static constexpr float kOverlayExtra = 0.5f;

    Ref<GameObject> CurrentBG;          // the background now shown, none at first
    Ref<GameObject> SelectionUI;
    Ref<GameObject> Gamepanel;
    ObjectTemplate Can;                 // the loading overlay, copied in at each change
    std::vector<Ref<GameObject>> Levels;  // each holds one board among its descendants
    std::vector<Ref<GameObject>> ButtonUI;  // level buttons; the second child holds the coins text
    int coins = 0;                      // the coins of every level together
    Ref<Text> CoinsText;                // optional: shows `coins`

    // The chosen level, 0 until one is chosen; kept for the run.
    static inline RunScoped<int> level{0};
    // The newest manager.
    static inline RunScoped<Ref<Popit2DManager>> Instance{};

    // Also notes each button's coins text: the second child as laid out, before a button's
    // selection lock takes its first child away (which would make another child the second).
    void Awake() override;
    void Start() override { InitLevel(); }

    void InitLevel();
    void StartToPlay();
    void selectionButtons(int ButtonNum);
    Routine AdsShow();
    void HomeButtonFun();

private:
    std::vector<Ref<Text>> coinLabels_;  // index-parallel to ButtonUI
    Ref<Popit2D> BoardOf(int index) const;
    void SpawnCan() const;
};
}  // namespace MobileCase
