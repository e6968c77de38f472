// The privacy control of a screen: a "Privacy" link that opens a small dialog with the privacy
// policy's link. The game's time stands still while the dialog is up (OpenConsent).
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "shell/OpenConsent.h"

namespace PrivacyControl {
// Adds the link at `pos` of `root` and its dialog, hidden, above what `root` holds so far.
Ref<OpenConsent> Add(const Ref<Transform>& root, glm::vec2 pos);
}  // namespace PrivacyControl
