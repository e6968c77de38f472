// SystemOpener: hands an address to what opens addresses where the game runs: xdg-open on a
// desktop (SystemOpenerDesktop.cpp), a new tab in a browser page (platform/web/SystemOpenerPage.cpp).
// The build picks one; Application::OpenURL checks the address first.
#pragma once

#include <string>

void OpenWithSystem(const std::string& url);
