/*
 * Forwards each static call to a PrefStore looked up anew every time, so a value goes to the store
 * of whichever engine is current at that moment. With no engine, calls share one process-wide
 * store that is not opened here, and nothing copies its values into a later engine's store.
 */
#include "platform/services/Preferences.h"

#include "platform/engine/Engine.h"
#include "platform/services/Debug.h"
#include "platform/services/PrefStore.h"

PrefStore& Preferences::Store() {
    if (Engine::HasCurrent()) return Engine::Current().Service<PrefStore>();
    // Used before an engine exists or after it is gone: keep the values in memory rather than
    // stopping the game.
    static PrefStore detached;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Debug::LogError("Preferences: used with no engine running; values are kept in memory only");
    }
    return detached;
}

int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Preferences::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
// Commit's result is not passed on; after a failed write the changes stay pending for a later
// commit.
void Preferences::Save() { Store().Commit(); }
