#include "popit2d/Antistress/PopitHud.h"

#include "popit2d/Antistress/Popit2DManager.h"

namespace Antistress {

void PopitHud::LateUpdate() {
    if (!manager) return;
    if (barTrack && manager->fillAmountImage) {
        const bool shown = manager->fillAmountImage->gameObject()->activeSelf();
        if (barTrack->activeSelf() != shown) barTrack->SetActive(shown);
    }
    if (!manager->confettiParticles) return;
    const bool on = manager->confettiParticles->activeSelf();
    // Still playing: the home button shows and a board is up (E-pop's home keeps the button).
    bool boardUp = false;
    for (auto& level : manager->Levels) boardUp = boardUp || (level && level->activeSelf());
    const bool playing = boardUp && manager->Home && manager->Home->activeSelf();
    if (confettiWasOn_ && !on && playing && manager->completeDialoge && !manager->completeDialoge->activeSelf())
        manager->OpenDialogeAnimation(manager->completeDialoge);
    confettiWasOn_ = on;
}

}  // namespace Antistress
