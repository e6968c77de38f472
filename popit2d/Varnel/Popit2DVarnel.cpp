/*
 * Compiles the shared coin board for the Varnel traits and gives its confetti lookup, which needs
 * the manager's full type.
 */
#include "popit2d/Varnel/Popit2DVarnel.h"

#include "popit2d/Popit2DCoinBoard.inl"
#include "popit2d/Varnel/SelectionManagerVarnel.h"

namespace Varnel {
Ref<SelectionManagerVarnel> Popit2DVarnelTraits::ConfettiManager() {
    return SelectionManagerVarnel::selectManagerInstance.get();
}
}  // namespace Varnel

template class Popit2DCoinBoard<Varnel::Popit2DVarnelTraits>;
