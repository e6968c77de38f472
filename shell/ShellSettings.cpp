/*
 * Returns two strings fixed by macros when the program is built.
 */
#include "shell/ShellSettings.h"

namespace ShellSettings {
const char* PrivacyPolicyUrl() { return KELVARO_PRIVACY_URL; }
const char* MoreGamesStoreId() { return KELVARO_STORE_ID; }
}  // namespace ShellSettings
