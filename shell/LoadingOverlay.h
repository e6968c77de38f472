// The loading overlay as a scene template: a dim full-screen card with the spinner frames and a
// progress bar. Its own animation fills the bar over `fillSeconds`, starts the frame loop when it
// is shown and, when `loadLevel` is a build position, calls BarFil at the end so the scene loads
// 1.2 s later. With loadLevel -1 it only shows (callers such as UIHandler load the scene).
//
//   uiHandler->can = LoadingOverlay::Template();                 // a canvas of its own
//   LoadingOverlay::Make(canvas->transform(), 3);                // loads position 3
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "shell/Loading.h"
#include "kit/ObjectTemplate.h"

class LoadingMobileCase;

namespace LoadingOverlay {
// Builds the overlay under `parent` (empty: on a canvas of its own, above the scene's interface).
Ref<Loading> Make(const Ref<Transform>& parent, int loadLevel = -1, float fillSeconds = 1.0f);
ObjectTemplate Template(int loadLevel = -1, float fillSeconds = 1.0f);
// The phone-case scenes' card (a LoadingMobileCase on a canvas of its own, "CaseLoading..."): it
// fills its bar in about 2 s and then takes itself away.
Ref<LoadingMobileCase> MakeMobileCase(const std::string& label, glm::vec4 accent);
}  // namespace LoadingOverlay
