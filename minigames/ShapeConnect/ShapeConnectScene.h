// The shape-connecting scene: coloured pictures down the left, their silhouettes shuffled down
// the right, in one of four layouts (the first play always gets layout 0 and the tutorial hand).
#pragma once

namespace ShapeConnectScene {
inline constexpr int kLayouts = 4;
inline constexpr int kPicturePx = 120;  // every picture of the kit, 1.2 units across
void Build();
}  // namespace ShapeConnectScene
