/*
 * Tells the shared coin board which manager plays its confetti and which level is open, both read
 * from the manager's statics at each call, and instantiates it for these traits.
 */
#include "popit2d/MobileCase/Popit2D.h"

#include "popit2d/MobileCase/Popit2DManager.h"
#include "popit2d/Popit2DCoinBoard.inl"

namespace MobileCase {
Ref<Popit2DManager> Popit2DTraits::ConfettiManager() { return Popit2DManager::Instance.get(); }
int Popit2DTraits::CurrentLevel() { return Popit2DManager::level; }
}  // namespace MobileCase

template class Popit2DCoinBoard<MobileCase::Popit2DTraits>;
