// The dinosaur coin mode's scene: eight dinosaur boards (two behind a rewarded advert) that pay a
// coin a pop, picked from a jungle selection.
#pragma once

#include <vector>

#include "platform/render/Texture2D.h"
#include "popit2d/ThemedScene.h"

namespace DinoScene {
const std::vector<ThemedScene::BoardDef>& Boards();
void Build();
// The mode's picture on its main-menu button.
SpriteRef MenuIcon(int px);
}  // namespace DinoScene
