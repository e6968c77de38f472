#pragma once
#include <vector>
#include "platform/engine/SceneManager.h"

// Every scene of the game in build order.
std::vector<SceneEntry> KelvaroBuildList();
