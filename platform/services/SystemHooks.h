// SystemHooks: the few calls that differ between the systems the game runs on. The build picks
// their file: SystemHooksDesktop.cpp (a Linux desktop) or platform/web/SystemHooksPage.cpp (a
// browser page). Application checks what it hands over first.
#pragma once

#include <string>

namespace SystemHooks {
// Opens an address where the system opens addresses: xdg-open, or a new tab of the browser.
void OpenAddress(const std::string& url);
// Whether the device has a network: an interface up besides loopback, or the browser's onLine.
bool NetworkUp();
}  // namespace SystemHooks
