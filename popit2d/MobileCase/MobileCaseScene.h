// The phone-case coin mode's scene: eight phone-case boards (two behind a rewarded advert), each
// with its own background, that pay a coin a pop into that case's coin store.
#pragma once

#include <vector>

#include "popit2d/ThemedScene.h"

namespace MobileCaseScene {
inline constexpr const char* kName = "MobileCase";

const std::vector<ThemedScene::BoardDef>& Boards();
void Build();
}  // namespace MobileCaseScene
