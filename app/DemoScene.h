// The runtime's demo scenes, last in the build list: the board demo (a 2D board with bubbles,
// dimples and a glowing target, buttons, texts, a radial timer, confetti and a 3D tray mid-press)
// and the tray demo (the 3D tray alone, pressing and turning over, under a perspective camera).
#pragma once

namespace DemoScene {
void Build();
// The 2D part alone (the board, its effects and the interface), for the drawing benchmark.
void BuildBoard(bool withTray = false);
void BuildTray();
}  // namespace DemoScene
