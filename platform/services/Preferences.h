// Preferences: the game's preference store (ints and floats under case-sensitive text keys),
// reached through the current engine. The engine commits each frame's writes together at the end
// of the frame; Save() commits at once. Without a store opened by InstallPlatformServices the
// values live in memory only.
#pragma once

#include <string_view>

class PrefStore;

class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // The current engine's store (with no engine: a store in memory, with one error line).
    static PrefStore& Store();
};
