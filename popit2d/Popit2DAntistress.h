// Popit2DAntistress: the root-namespace twin of Antistress::Popit2D, paired with
// Popit2DManagerAntistress. It celebrates nothing itself (no confetti, jingle or advert after an
// E-pop round, no confetti or advert after a cleared board), logs its E-pop checks and refills,
// and sounds E-pop hits straight on the bubble's source.
#pragma once

#include "popit2d/Popit2DBoard.h"

class Popit2DManagerAntistress;

struct Popit2DAntistressTraits {
    using Manager = Popit2DManagerAntistress;
    static Ref<Popit2DManagerAntistress> Instance();
    static constexpr bool kCelebrateSimple = false;
    static constexpr bool kCelebrateEpop = false;
    static constexpr bool kLogEpopCheck = true;
    static constexpr bool kEpopSoundViaSetSound = false;
    static constexpr bool kLogRefill = true;
    static constexpr bool kShowsInterstitial = false;
};

class Popit2DAntistress : public Popit2DBoard<Popit2DAntistressTraits> {};
