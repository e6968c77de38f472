// The tutorial hand of the shape and shadow games: offered once per installation (a preference
// key remembers it), it glides from where a gesture starts to where it ends, fades out and starts
// over for as long as the game lets it.
#pragma once

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Object.h"
#include "platform/render/Renderers.h"

namespace TutorialHand {
inline constexpr float kShowSeconds = 0.3f;     // to the gesture's start
inline constexpr float kFadeInSeconds = 0.01f;
inline constexpr float kGestureSeconds = 0.5f;  // start to end
inline constexpr float kFadeOutSeconds = 0.7f;

// True the first time for `key` when `allowed`; the key is marked offered (1) either way, so a
// game whose tutorial may not play never offers it later.
bool OfferOnce(std::string_view key, bool allowed);

// One pass of the gesture: the hand fades in and moves from `from` to `to`, then fades out; then,
// while `keepGoing()` holds, it is put back at `from` and the next pass starts.
void Loop(const Ref<SpriteRenderer>& hand, glm::vec3 from, glm::vec3 to, std::function<bool()> keepGoing);

// Hides the hand and stops its passes.
void Stop(const Ref<SpriteRenderer>& hand);
}  // namespace TutorialHand
