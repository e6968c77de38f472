// The shadow-matching scene: silhouettes of animals, fruit and toys across the top in one of four
// layouts, and the coloured picture of one of them waiting on a mat at the bottom.
#pragma once

namespace ShadowMatchScene {
void Build();
}  // namespace ShadowMatchScene
