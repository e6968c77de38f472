// SystemHooks in a browser page: addresses open in a new tab that knows nothing of the game's
// page, and the network is what the browser says it is.
#include "platform/services/SystemHooks.h"

#include <emscripten.h>

void SystemHooks::OpenAddress(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

bool SystemHooks::NetworkUp() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }
