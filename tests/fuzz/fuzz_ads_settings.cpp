// The house-ad settings parser takes any bytes without crashing; a refusal always says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/AdsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto settings = AdsSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!settings && error.empty()) __builtin_trap();
    return 0;
}
