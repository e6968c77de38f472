// kelvaro: the game's executable. A window for players; --headless with a script for checks (the
// browser page's game starts in main_web.cpp).
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/BuildList.h"
#include "app/OverlayArt.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/services/BesideWork.h"
#include "kit/ArtKit.h"
#include "shell/ShellScenes.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are large and come and go with their screens. A fixed threshold keeps each one in
    // its own mapping, handed back when it goes; the allocator's moving threshold would put them
    // on the heap after the first one went, where freed ones stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseRuntimeOptions(args, error);
    if (!options) {
        std::cerr << "kelvaro: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << RuntimeUsage();
        return 0;
    }
    if (options->version) {
        std::cout << "kelvaro " << KELVARO_VERSION << "\n";
        return 0;
    }
    const SceneRegistry& scenes = KelvaroScenes();
    if (options->listScenes) {
        scenes.Print(std::cout);
        return 0;
    }
    // The first screen's costliest pictures paint beside the runtime's start and the screen's build.
    // Pictures painted ahead may still be painting when a run ends early: they finish before
    // the program's statics (which they read) go.
    struct AheadFinished {
        ~AheadFinished() { BesideWork::WaitForAll(); }
    } aheadFinished;
    if (options->scene.empty()) ShellScenes::PaintPrivacyAhead();
    DesktopRuntime runtime(*options, scenes.BuildList());
    runtime.SetEngineSetup([&scenes](Engine& engine) { scenes.Install(engine); });
    if (const int status = runtime.LoadScript(std::cerr); status != 0) return status;
    if (!runtime.Start(error)) {
        std::cerr << "kelvaro: " << error << "\n";
        return 2;
    }
    // Neither the adverts' pictures nor the icon shows in the first frame: both are made later.
    runtime.SetOverlayArt(std::function<OverlayArt()>(KitOverlayArt));
    runtime.SetWindowIcon(std::function<std::shared_ptr<Texture2D>()>([] {
        auto icon = ArtKit::Bubble(ArtKit::Hex(0xFF7EB6), 96);
        return icon ? icon->texture : nullptr;
    }));
    return runtime.Run(std::cout, std::cerr);
}
