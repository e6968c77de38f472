// The 3D toy scenes: the 3D pop-it screen, the toy hub "Selection" and the phone-case toys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/ArtKit.h"

namespace ToyScenes {
void BuildPopIt();
void BuildSelection();
void BuildCaseBubbles();
void BuildCaseHearts();
void BuildCaseButtons();
void BuildCaseKeys();

// The main-menu pictures of the 3D pop-it screen and of the toy hub, `px` square.
SpriteRef PopItIcon(int px);
SpriteRef HubIcon(int px);

// How the hub's card shows a toy scene.
struct HubCard {
    std::string title;
    SpriteRef picture;
    std::uint32_t colour;
};
// The card of a toy scene (the hub lists every toy scene of the table, in its order); a scene
// the hub knows nothing of gets a plain card with its name.
HubCard HubCardOf(const std::string& scene);
}  // namespace ToyScenes
