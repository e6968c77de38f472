// The dinosaur coin mode's scene: eight dinosaur boards (two behind a rewarded advert) that pay a
// coin a pop, picked from a jungle selection.
#pragma once

#include <vector>

#include "popit2d/ThemedScene.h"

namespace DinoScene {
inline constexpr const char* kName = "Dino";

const std::vector<ThemedScene::BoardDef>& Boards();
void Build();
}  // namespace DinoScene
