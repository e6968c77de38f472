/*
 * Instantiates the shared coin board for the dinosaur traits, here where SelectionManager, only
 * forward-declared in the header, is a complete type.
 */
#include "popit2d/Dino/Popit2D.h"

#include "popit2d/Dino/SelectionManager.h"
#include "popit2d/Popit2DCoinBoard.inl"

namespace Dino {
Ref<::SelectionManager> Popit2DTraits::ConfettiManager() { return ::SelectionManager::selectManagerInstance.get(); }
}  // namespace Dino

template class Popit2DCoinBoard<Dino::Popit2DTraits>;
