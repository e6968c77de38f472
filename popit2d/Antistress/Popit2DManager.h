// Antistress::Popit2DManager: the manager of the anti-stress pop-it scene (see Popit2DManagerBase),
// with confetti and the in-game exit buttons of both modes.
#pragma once

#include "kit/SceneNames.h"
#include "popit2d/Popit2DManagerBase.h"
#include "platform/engine/RunScoped.h"

namespace Antistress {
class Popit2D;
class Popit2DManager;

struct Popit2DManagerTraits {
    using Board = Popit2D;
    using Manager = Popit2DManager;
    static Ref<Popit2DManager>& Instance();
    static constexpr bool kChecksRewardBaseUnlock = true;
    static constexpr bool kLockedOffersAdPanel = false;
    static constexpr bool kRewardThroughLockedCall = true;
    static constexpr bool kShowsButtonFive = false;
    static constexpr int kRestartBuildIndex = SceneNames::kPopitPosition;
    static constexpr bool kHasConfetti = true;
};

class Popit2DManager : public Popit2DManagerBase<Popit2DManagerTraits> {
public:
    static constexpr float kConfettiSeconds = 3.0f;

    // The manager of the pop-it scene loaded last; every new manager takes it over.
    static inline RunScoped<Ref<Popit2DManager>> anitstressPopit2dManagerInstance;

    Ref<GameObject> confettiParticles;
    Ref<GameObject> SimpleGameplayExitBtn;
    Ref<GameObject> E_GameplayExitBtn;

    // Confetti on for 3 s (a second call schedules a second hide; the first one ends it).
    void PlayParticles();
    void StopParticles();
    // Confetti gone at once and its pending hide dropped: going home ends the celebration, so
    // none of it falls over the next board.
    void ClearParticles();
};

inline Ref<Popit2DManager>& Popit2DManagerTraits::Instance() { return Popit2DManager::anitstressPopit2dManagerInstance; }
}  // namespace Antistress
