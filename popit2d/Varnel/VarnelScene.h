// The Varnel coin mode's scene: an opening screen, then eight Varnel boards (two behind a
// rewarded advert) whose coins are counted in once a board is cleared.
#pragma once

#include <vector>

#include "popit2d/ThemedScene.h"

namespace VarnelScene {
inline constexpr const char* kName = "Varnel";

const std::vector<ThemedScene::BoardDef>& Boards();
void Build();
}  // namespace VarnelScene
