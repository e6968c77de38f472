// LevelConfetti: the confetti every themed level manager plays for a cleared board: shown, then
// hidden 3 s of scaled game time later. A second play within the 3 s schedules a second hide, and
// the first hide ends the confetti.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

template <class Self>
class LevelConfetti : public ScriptBehaviour {
public:
    static constexpr float kConfettiSeconds = 3.0f;

    Ref<GameObject> confettiParticles;

    void PlayParticles() {
        if (confettiParticles) confettiParticles->SetActive(true);
        Invoke(&LevelConfetti::StopParticles, kConfettiSeconds);
    }
    void StopParticles() {
        if (confettiParticles) confettiParticles->SetActive(false);
    }
};
