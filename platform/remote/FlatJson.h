// FlatJson: reads a JSON object whose values are plain scalars (true, false, null, numbers,
// strings), the shape of the remote configuration file. Values keep their text: numbers as
// written, strings unescaped, true/false/null as those words.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace FlatJson {
// The object's members, or nothing with *error saying what is wrong and where.
std::optional<std::map<std::string, std::string>> Parse(std::string_view text, std::string* error);
}  // namespace FlatJson
