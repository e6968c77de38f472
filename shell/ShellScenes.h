// Setups of the shell's scenes: the privacy screen (build position 0), the splash (1) and the
// main menu (2).
#pragma once

namespace ShellScenes {
void BuildPrivacy();
void BuildSplash();
void BuildMainMenu();
}  // namespace ShellScenes
