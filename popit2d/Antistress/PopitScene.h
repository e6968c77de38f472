// The anti-stress pop-it scene (build position 3): a start screen with the two modes, the simple
// selection of twelve boards (three locked behind a rewarded ad), the E-pop selection of six, a
// background per board, the in-game bar and buttons, the completion dialog that leads to a random
// mini-game, and the notices.
#pragma once

#include "kit/ArtKit.h"

namespace PopitScene {
inline constexpr int kSimpleBoards = 12;
inline constexpr int kEpopBoards = 6;

// The completion dialog leads to a random one of the scene table's mini-games.
void Build();
// The costlier pictures Build asks for, as the calls it makes: made ahead on workers, beside one
// another, from the main menu or when the scene opens.
ArtRequests AheadArt();
}  // namespace PopitScene
