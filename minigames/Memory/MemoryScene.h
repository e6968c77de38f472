// The memory mini-game scene: a 3 x 6 grid of 18 face-down tiles hiding 9 pictures, the hub with
// its completion dialog, whose next-board button hands back to the pop-it scene.
#pragma once

namespace MemoryScene {
inline constexpr int kColumns = 3;
inline constexpr int kRows = 6;
inline constexpr int kPictures = 9;

void Build();
}  // namespace MemoryScene
