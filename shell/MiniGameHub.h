// The hub of a mini-game scene, built one way for every mini-game: UIManager_Bexo marked as a
// mini-game's, with the loading overlay that takes the player back to the pop-it boards, and the
// top row's back button that leaves early through it.
#pragma once

#include <string>

#include "shell/UIManager_Bexo.h"

namespace MiniGameHub {
Ref<UIManager_Bexo> Make(const Ref<Transform>& canvasRoot, const std::string& backButtonName);
}  // namespace MiniGameHub
