/*
 * Instantiates the shared manager template's member code for the antistress traits.
 */
#include "popit2d/Popit2DManagerAntistress.h"

#include "popit2d/Popit2DAntistress.h"
#include "popit2d/Popit2DManagerBase.inl"

template class Popit2DManagerBase<Popit2DManagerAntistressTraits>;
