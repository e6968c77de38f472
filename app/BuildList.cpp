// The game's build list of scenes: position and name, each with the setup code that builds it.
// Positions 0, 1 and 3 are fixed (privacy screen, splash, pop-it scene); the rest load by name.
#include "app/BuildList.h"

#include "app/DemoScene.h"

#include "ads/GMAdsmanagerDemo.h"
#include "minigames/Memory/MemoryScene.h"
#include "popit2d/Antistress/PopitScene.h"
#include "popit2d/Dino/DinoScene.h"
#include "popit2d/MobileCase/MobileCaseScene.h"
#include "popit2d/Varnel/VarnelScene.h"
#include "shell/ShellScenes.h"

std::vector<SceneEntry> KelvaroBuildList() {
    return {
        {ShellScenes::kPrivacy, ShellScenes::BuildPrivacy},    // 0: asks for the privacy terms once
        {ShellScenes::kSplash, ShellScenes::BuildSplash},      // 1: what follows acceptance
        {ShellScenes::kMainMenu, ShellScenes::BuildMainMenu},  // 2
        {PopitScene::kName, PopitScene::Build},  // 3: the pop-it scene (its restart reloads it by position)
        {GMAdsmanagerDemo::kSceneName, GMAdsmanagerDemo::BuildScene},  // the ad test panel
        {MemoryScene::kName, MemoryScene::Build},  // a mini-game after a cleared pop-it board
        {VarnelScene::kName, VarnelScene::Build},          // the coin modes
        {DinoScene::kName, DinoScene::Build},
        {MobileCaseScene::kName, MobileCaseScene::Build},
        // Last: the runtime's demo scenes (screenshots and benchmarks of the drawing).
        {DemoScene::kName, DemoScene::Build},
        {DemoScene::kTrayName, DemoScene::BuildTray},
    };
}
