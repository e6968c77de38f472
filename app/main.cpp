// kelvaro: the game's executable. A window for players; --headless with a script for checks.
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/BuildList.h"
#include "platform/desktop/DesktopRuntime.h"
#include "kit/ArtKit.h"

namespace {
// The house ad, banners and the consent dialog drawn in the game's own style.
OverlayArt KitOverlayArt() {
    OverlayArt art;
    art.background = ArtKit::Background(KitBackground::Lavender);
    art.logo = ArtKit::Logo();
    art.panel = ArtKit::Panel();
    art.closeButton = ArtKit::RoundButton(KitIcon::Close, ArtKit::Hex(0x9b8cff), 120);
    art.actionButton = ArtKit::PillButton(ArtKit::Hex(0xff7aa2), 420, 120);
    art.quietButton = ArtKit::PillButton(ArtKit::Hex(0xd9d2f5), 420, 110);
    const auto& colours = ArtKit::Rainbow();
    for (size_t i = 0; i < colours.size() && i < 5; ++i) art.bubbles.push_back(ArtKit::Bubble(colours[i], 120));
    return art;
}
}  // namespace

int main(int argc, char** argv) {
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
