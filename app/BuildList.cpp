// The game's build list of scenes: position and name, each with the setup code that builds it.
// Positions 0, 1 and 3 are fixed (privacy screen, splash, pop-it scene); the rest load by name.
#include "app/BuildList.h"

#include "app/DemoScene.h"

#include "ads/GMAdsmanagerDemo.h"
#include "minigames/Memory/MemoryScene.h"
#include "popit2d/Antistress/PopitScene.h"
#include "shell/ShellScenes.h"
#include "toys/ToyScenes.h"

std::vector<SceneEntry> KelvaroBuildList() {
    return {
        {ShellScenes::kPrivacy, ShellScenes::BuildPrivacy},    // 0: asks for the privacy terms once
        {ShellScenes::kSplash, ShellScenes::BuildSplash},      // 1: what follows acceptance
        {ShellScenes::kMainMenu, ShellScenes::BuildMainMenu},  // 2
        {PopitScene::kName, PopitScene::Build},  // 3: the pop-it scene (its restart reloads it by position)
        {GMAdsmanagerDemo::kSceneName, GMAdsmanagerDemo::BuildScene},  // the ad test panel
        {MemoryScene::kName, MemoryScene::Build},  // a mini-game after a cleared pop-it board
        // The runtime's demo scenes (screenshots and benchmarks of the drawing).
        {DemoScene::kName, DemoScene::Build},
        {DemoScene::kTrayName, DemoScene::BuildTray},
        // The toys pay under "Coins" + their build position, a key space they share with the
        // phone-case levels: they sit after every position a phone-case level uses.
        {ToyScenes::kSelection, ToyScenes::BuildSelection},  // the toy hub (pays nothing)
        {ToyScenes::kPopIt, ToyScenes::BuildPopIt},
        {ToyScenes::kCaseBubbles, ToyScenes::BuildCaseBubbles},
        {ToyScenes::kCaseHearts, ToyScenes::BuildCaseHearts},
        {ToyScenes::kCaseButtons, ToyScenes::BuildCaseButtons},
        {ToyScenes::kCaseKeys, ToyScenes::BuildCaseKeys},
    };
}
