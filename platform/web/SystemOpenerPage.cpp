// SystemOpener in a browser page: the address opens in a new tab, which knows nothing of the game's page.
#include "platform/services/SystemOpener.h"

#include <emscripten.h>

void OpenWithSystem(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}
