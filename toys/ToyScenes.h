// The 3D toy scenes: the 3D pop-it screen, the toy hub "Selection" and the phone-case toys.
#pragma once

#include <vector>

#include "kit/ArtKit.h"

namespace ToyScenes {
inline constexpr const char* kPopIt = "PopIt3D";
inline constexpr const char* kSelection = "Selection";
inline constexpr const char* kCaseBubbles = "CaseBubbles";
inline constexpr const char* kCaseHearts = "CaseHearts";
inline constexpr const char* kCaseButtons = "CaseButtons";
inline constexpr const char* kCaseKeys = "CaseKeys";

void BuildPopIt();
void BuildSelection();
void BuildCaseBubbles();
void BuildCaseHearts();
void BuildCaseButtons();
void BuildCaseKeys();

// A toy scene as the hub shows it.
struct HubToy {
    const char* scene;
    const char* title;
    BoardShape picture;
    std::uint32_t colour;
};
// Every toy scene the hub may list, in its order; the hub shows those in the build.
const std::vector<HubToy>& HubToys();
}  // namespace ToyScenes
