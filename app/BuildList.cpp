// The game's build list of scenes: position and name, each with the setup code that builds it.
// Positions 0, 1 and 3 are fixed (privacy screen, splash, pop-it scene); the rest load by name.
#include "app/BuildList.h"

std::vector<SceneEntry> KelvaroBuildList() {
    return {};
}
