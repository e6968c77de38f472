// The load state of a banner slot.
#pragma once

#include <cstdint>

enum class AdLoadingStatus : std::int32_t { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
