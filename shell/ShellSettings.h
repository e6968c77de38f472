// Settings of the build that the shell needs: the publisher's privacy page and the store id of
// the link to more games.
#pragma once

namespace ShellSettings {
const char* PrivacyPolicyUrl();
const char* MoreGamesStoreId();
}  // namespace ShellSettings
