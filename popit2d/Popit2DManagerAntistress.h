// Popit2DManagerAntistress: the root-namespace twin of Antistress::Popit2DManager, paired with
// Popit2DAntistress. Its board choice skips the RewardBaseUnlock check and offers the ad notice
// (online) or the network notice (offline) for a locked board; it has no confetti and restarts
// at build position 1.
#pragma once

#include "kit/SceneNames.h"
#include "popit2d/Popit2DManagerBase.h"
#include "platform/engine/RunScoped.h"

class Popit2DAntistress;
class Popit2DManagerAntistress;

struct Popit2DManagerAntistressTraits {
    using Board = Popit2DAntistress;
    using Manager = Popit2DManagerAntistress;
    static Ref<Popit2DManagerAntistress>& Instance();
    static constexpr bool kChecksRewardBaseUnlock = false;
    static constexpr bool kLockedOffersAdPanel = true;
    static constexpr bool kRewardThroughLockedCall = false;
    static constexpr bool kShowsButtonFive = true;
    static constexpr int kRestartBuildIndex = SceneNames::kSplashPosition;
    static constexpr bool kHasConfetti = false;
};

class Popit2DManagerAntistress : public Popit2DManagerBase<Popit2DManagerAntistressTraits> {
public:
    // The twin manager created last.
    static inline RunScoped<Ref<Popit2DManagerAntistress>> INSTANCE;

    Ref<GameObject> InternetPanel;  // the notice shown when a locked board is chosen offline
};

inline Ref<Popit2DManagerAntistress>& Popit2DManagerAntistressTraits::Instance() {
    return Popit2DManagerAntistress::INSTANCE;
}
