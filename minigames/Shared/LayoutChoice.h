// The layout a picture game plays: the chosen one, or the next that has anchors, with its anchors
// capped by the pictures there are (each anchor needs a picture of its own).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace LayoutChoice {

struct Choice {
    int layout = -1;  // -1: no layout has anchors
    int anchors = 0;
};

// `game` opens the log lines ("Shadow matching", "Shape connecting").
Choice Playable(const std::string& game, const std::vector<Ref<GameObject>>& layouts, int chosen, int pictures);

}  // namespace LayoutChoice
