// The pair-clearing scene: one to five pairs of animals, fruit and toys scattered over a soft
// board, tapped away twin by twin.
#pragma once

#include <vector>

namespace PairClearScene {
inline constexpr int kPicturePx = 100;
// The kit pictures it plays with: animals, fruit and toys.
std::vector<int> Pictures();
void Build();
}  // namespace PairClearScene
