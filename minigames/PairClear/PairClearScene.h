// The pair-clearing scene: one to five pairs of animals, fruit and toys scattered over a soft
// board, tapped away twin by twin.
#pragma once

namespace PairClearScene {
void Build();
}  // namespace PairClearScene
