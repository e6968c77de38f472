/*
 * Defines Instance() where Popit2DManager's full definition is included, and explicitly
 * instantiates the board template for these traits.
 */
#include "popit2d/Antistress/Popit2D.h"

#include "popit2d/Antistress/Popit2DManager.h"
#include "popit2d/Popit2DBoard.inl"

namespace Antistress {
Ref<Popit2DManager> Popit2DTraits::Instance() { return Popit2DManager::anitstressPopit2dManagerInstance; }
}  // namespace Antistress

template class Popit2DBoard<Antistress::Popit2DTraits>;
