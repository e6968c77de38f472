// Setups of the shell's scenes: the privacy screen (build position 0), the splash (1) and the
// main menu (2).
#pragma once

namespace ShellScenes {
void BuildPrivacy();
// The privacy screen's costliest pictures (the logo, the backdrop) start painting on workers:
// called as the game starts at that screen, they are ready or nearly so when it is first drawn.
void PaintPrivacyAhead();
void BuildSplash();
void BuildMainMenu();
}  // namespace ShellScenes
