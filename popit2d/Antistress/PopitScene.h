// The anti-stress pop-it scene (build position 3): a start screen with the two modes, the simple
// selection of twelve boards (three locked behind a rewarded ad), the E-pop selection of six, a
// background per board, the in-game bar and buttons, the completion dialog that leads to a random
// mini-game, and the notices.
#pragma once

#include <string>
#include <vector>

namespace PopitScene {
inline constexpr const char* kName = "Popit";
inline constexpr int kBuildIndex = 3;
inline constexpr int kSimpleBoards = 12;
inline constexpr int kEpopBoards = 6;

// The mini-game scenes the completion dialog may lead to; only those in the build are listed.
std::vector<std::string> MiniGameScenes();

void Build();
}  // namespace PopitScene
