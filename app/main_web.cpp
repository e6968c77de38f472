// kelvaro in a browser page (the web build): no command line; the page's animation frames drive
// the game.
#include <functional>

#include "app/BuildList.h"
#include "app/OverlayArt.h"
#include "platform/web/WebRuntime.h"

int main() {
    const SceneRegistry& page = KelvaroScenes();
    WebRuntime::Launch({page.BuildList(), [&page](Engine& engine) { page.Install(engine); },
                        [](DesktopRuntime& runtime) { runtime.SetOverlayArt(std::function<OverlayArt()>(KitOverlayArt)); }});
    return 0;
}
