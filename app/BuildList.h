#pragma once
#include "kit/SceneRegistry.h"

// Every scene of the game, in build order.
const SceneRegistry& KelvaroScenes();
