/*
 * Instantiates the shared board template for the antistress traits.
 */
#include "popit2d/Popit2DAntistress.h"

#include "popit2d/Popit2DBoard.inl"
#include "popit2d/Popit2DManagerAntistress.h"

// Needs the complete manager class, which the header only forward-declares.
Ref<Popit2DManagerAntistress> Popit2DAntistressTraits::Instance() { return Popit2DManagerAntistress::INSTANCE; }

template class Popit2DBoard<Popit2DAntistressTraits>;
