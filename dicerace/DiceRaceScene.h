// The dice race scene: the mode screen (two players, or you against the robot, and the share
// button), the tray choice (six trays, two behind a rewarded advert, and a random pick), and the
// race on the chosen tray with its die, turn markers, tutorial, result and replay.
#pragma once

#include "kit/SceneNames.h"

namespace DiceRaceScene {
inline constexpr const char* kName = SceneNames::kDiceRace;
inline constexpr int kTrays = 6;

void Build();
}  // namespace DiceRaceScene
