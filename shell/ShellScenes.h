// Setups of the shell's scenes: the privacy screen (build position 0), the splash (1) and the
// main menu (2, "MainMenu").
#pragma once

namespace ShellScenes {
inline constexpr const char* kPrivacy = "Privacy";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";

void BuildPrivacy();
void BuildSplash();
void BuildMainMenu();
}  // namespace ShellScenes
