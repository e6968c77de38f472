// The driver's script parser takes any bytes without crashing; a refusal names its line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/desktop/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptError error;
    auto script = ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.kvs", error);
    if (!script && (error.line <= 0 || error.message.empty())) __builtin_trap();
    return 0;
}
