// The exit panel that W brings up on every screen: a long-lived canvas with the ApplicationQuit
// component on its root. The splash makes it once per process; a screen started on its own
// (without the splash before it) makes one when none lives.
#pragma once

#include "shell/ApplicationQuit.h"

namespace ExitPanel {
Ref<ApplicationQuit> Make();
// Makes one unless an ApplicationQuit already lives.
void EnsureOne();
}  // namespace ExitPanel
