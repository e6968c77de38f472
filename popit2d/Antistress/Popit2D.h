// Antistress::Popit2D: a board of the anti-stress pop-it scene (see Popit2DBoard for how it plays).
#pragma once

#include "popit2d/Popit2DBoard.h"

namespace Antistress {
class Popit2DManager;

// How this board differs from the root-namespace twin: it celebrates both modes with confetti,
// the level-up jingle and an interstitial request.
struct Popit2DTraits {
    using Manager = Popit2DManager;
    static Ref<Popit2DManager> Instance();
    static constexpr bool kCelebrateSimple = true;
    static constexpr bool kCelebrateEpop = true;
    static constexpr bool kLogEpopCheck = false;
    static constexpr bool kEpopSoundViaSetSound = true;
    static constexpr bool kLogRefill = false;
    static constexpr bool kShowsInterstitial = true;
};

class Popit2D : public Popit2DBoard<Popit2DTraits> {};
}  // namespace Antistress
