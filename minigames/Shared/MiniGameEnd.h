// How the shape, shadow and pair games end: the completion sound, and the callback that opens the
// game's completion dialog, handed to the coins manager and run there and then (the coins manager
// keeps it for later rewards; the player must not wait on a reward that never comes).
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace MiniGameEnd {
// Plays "miniCompleteSound" once at volume 1, hands the coins manager a callback that opens `dialog`
// with the hub's dialog animation, and runs it. Without a coins manager the dialog opens directly.
void Complete(const Ref<GameObject>& dialog);
}  // namespace MiniGameEnd
