// Where a banner sits on screen (None switches a small banner's loading off).
#pragma once

#include <cstdint>

enum class BannerPosition : std::int32_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    BottomLeft = 3,
    Bottom = 4,
    BottomRight = 5,
    None = 6
};
