/*
 * Shows the confetti for a fixed time through a delayed hide, which an early clear cancels.
 */
#include "popit2d/Antistress/Popit2DManager.h"

#include "popit2d/Antistress/Popit2D.h"
#include "popit2d/Popit2DManagerBase.inl"

namespace Antistress {

void Popit2DManager::PlayParticles() {
    if (confettiParticles) confettiParticles->SetActive(true);
    Invoke(&Popit2DManager::StopParticles, kConfettiSeconds);
}

void Popit2DManager::StopParticles() {
    if (confettiParticles) confettiParticles->SetActive(false);
}

void Popit2DManager::ClearParticles() {
    // Left pending, this hide would cut short confetti started again within the 3 s.
    CancelInvoke(&Popit2DManager::StopParticles);
    if (!confettiParticles) return;
    if (auto particles = confettiParticles->GetComponent<ParticleSystem>()) particles->Clear();
    confettiParticles->SetActive(false);
}

}  // namespace Antistress

// Instantiates the base's members here, where the .inl is included.
template class Popit2DManagerBase<Antistress::Popit2DManagerTraits>;
