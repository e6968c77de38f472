/*
 * Forwards each preference call to the running engine's store, looked up anew every time, so no
 * reference outlives its engine.
 */
#include "platform/services/PlayerPrefs.h"

#include "platform/engine/Engine.h"
#include "platform/services/Debug.h"
#include "platform/services/PrefStore.h"

PrefStore& PlayerPrefs::Store() {
    if (Engine::HasCurrent()) return Engine::Current().Service<PrefStore>();
    // Used before an engine exists or after it is gone: keep the values in memory rather than
    // stopping the game.
    static PrefStore detached;
    // Shared by all later calls, so the error is logged once per process; values set here are not
    // copied into an engine's store.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Debug::LogError("PlayerPrefs: used with no engine running; values are kept in memory only");
    }
    return detached;
}

// A key last set as a float yields the default: after SetFloat("a", 1), GetInt("a", 7) gives 7.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
// Commit's result is dropped; if the file is busy, changes stay pending for a later commit.
void PlayerPrefs::Save() { Store().Commit(); }
