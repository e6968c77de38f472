// The phone-case coin mode's scene: eight phone-case boards (two behind a rewarded advert), each
// with its own background, that pay a coin a pop into that case's coin store.
#pragma once

#include <vector>

#include "platform/render/Texture2D.h"
#include "popit2d/ThemedScene.h"

namespace MobileCaseScene {
const std::vector<ThemedScene::BoardDef>& Boards();
void Build();
// The mode's picture on its main-menu button.
SpriteRef MenuIcon(int px);
}  // namespace MobileCaseScene
