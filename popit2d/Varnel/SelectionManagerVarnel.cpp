/*
 * Compiles the shared level manager's template bodies for the Varnel traits here, once.
 */
#include "popit2d/Varnel/SelectionManagerVarnel.h"

#include "popit2d/SelectionManagerBase.inl"

template class SelectionManagerBase<Varnel::SelectionManagerVarnelTraits>;
