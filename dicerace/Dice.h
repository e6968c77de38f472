// Dice: the race's one six-sided die. A human taps it to roll; for the robot it rolls by itself a
// second after its turn starts. The roll animation (state "roll") calls Rolled at its end, which
// draws the value, turns the model (child 0) to that face in 0.2 s and reports the value.
#pragma once

#include <array>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animation.h"

class Dice : public ScriptBehaviour {
public:
    static constexpr float kRobotDelay = 1.0f;     // seconds from the robot's turn to its roll
    static constexpr float kSettleSeconds = 0.2f;  // the turn onto the drawn face

    std::function<void(int)> OnTrhowCallback;  // receives the face value 1..6
    Ref<Collider2D> dice;                      // enabled only while a human may tap the die
    std::array<glm::vec3, 6> Faces{};          // local Euler degrees of child 0 showing faces 1..6 (scene-set)
    Ref<Animator> anim;                        // plays the state "roll"

    // Waits for a roll: the robot's starts by itself 1 s later, a human's when the die is tapped.
    void Throw(std::function<void(int)> callback, bool robot);
    // The roll itself (for either kind of player).
    void RobotThrow();
    // The end of the roll animation: draw, turn to the face, report.
    void Rolled();
    // A second ending without the turn: one frame later, draw, report, show the face at once.
    void ShowCallback();
    // Forgets a waiting or running roll and its callback, so a new game starts with a still die.
    void ResetDie();

    int lastValue() const { return lastValue_; }

    void OnMouseDown() override;

private:
    Routine ShowCallbackRoutine();
    Ref<Transform> Model() const;
    void Report(int value);
    int lastValue_ = 0;
};
