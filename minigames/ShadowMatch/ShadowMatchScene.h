// The shadow-matching scene: silhouettes of animals, fruit and toys across the top in one of four
// layouts, and the coloured picture of one of them waiting on a mat at the bottom.
#pragma once

#include <vector>

namespace ShadowMatchScene {
inline constexpr int kPicturePx = 140;
// The kit pictures it plays with: animals, fruit and toys.
std::vector<int> Pictures();
void Build();
}  // namespace ShadowMatchScene
