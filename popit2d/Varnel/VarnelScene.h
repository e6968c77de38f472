// The Varnel coin mode's scene: an opening screen, then eight Varnel boards (two behind a
// rewarded advert) whose coins are counted in once a board is cleared.
#pragma once

#include <vector>

#include "platform/render/Texture2D.h"
#include "popit2d/ThemedScene.h"

namespace VarnelScene {
const std::vector<ThemedScene::BoardDef>& Boards();
void Build();
// The mode's picture on its main-menu button.
SpriteRef MenuIcon(int px);
}  // namespace VarnelScene
