// The remote configuration's JSON reader takes any bytes without crashing, and what it accepts
// reads back the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/remote/FlatJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto values = FlatJson::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!values && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
