// Where the dialogs of the shared dialog animation rest and how dark their backdrop gets: a
// dialog is a full-screen backdrop with its panel as first child, resting off the reference canvas
// to the right at x kClosedX while closed; the animation slides it in to 0 and out to -kClosedX.
#pragma once

#include <cstdint>

namespace DialogLayout {
inline constexpr float kClosedX = 1260.0f;
inline constexpr std::uint32_t kDimColour = 0x2B1F45;  // 0xRRGGBB of the backdrop
inline constexpr float kDimAlpha = 0.62f;              // the backdrop picture's own alpha
}  // namespace DialogLayout
