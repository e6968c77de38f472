// The game's table of scenes, in build order: a row per scene with its builder and kind, and for
// a mode its main-menu button. Positions 0, 1 and 3 are fixed (privacy screen, splash, pop-it
// scene); the rest load by name. A new mode shows on the main menu, and a new mini-game joins the
// pop-it scene's random draw, with its row here.
#include "app/BuildList.h"

#include "ads/GMAdsmanagerDemo.h"
#include "app/DemoScene.h"
#include "dicerace/DiceRaceScene.h"
#include "kit/ArtKit.h"
#include "kit/SceneNames.h"
#include "minigames/Memory/MemoryScene.h"
#include "minigames/PairClear/PairClearScene.h"
#include "minigames/ShadowMatch/ShadowMatchScene.h"
#include "minigames/ShapeConnect/ShapeConnectScene.h"
#include "popit2d/Antistress/PopitScene.h"
#include "popit2d/Dino/DinoScene.h"
#include "popit2d/MobileCase/MobileCaseScene.h"
#include "popit2d/Varnel/VarnelScene.h"
#include "shell/ShellScenes.h"
#include "toys/FidgetScenes.h"
#include "toys/ToyScenes.h"

const SceneRegistry& KelvaroScenes() {
    using namespace SceneNames;
    using K = SceneKind;
    static const SceneRegistry scenes({
        {kPrivacy, ShellScenes::BuildPrivacy, K::StartUp},    // 0
        {kSplash, ShellScenes::BuildSplash, K::StartUp},      // 1
        {kMainMenu, ShellScenes::BuildMainMenu, K::Menu},     // 2
        {kPopit, PopitScene::Build, K::Mode, {"Pop It", 0xFF7EB6}, PopitScene::AheadArt},  // 3
        {kAdTestPanel, GMAdsmanagerDemo::BuildScene, K::Tool},
        {kMemory, MemoryScene::Build, K::MiniGame},
        {kShapeConnect, ShapeConnectScene::Build, K::MiniGame},
        {kShadowMatch, ShadowMatchScene::Build, K::MiniGame},
        {kPairClear, PairClearScene::Build, K::MiniGame},
        {kDiceRace, DiceRaceScene::Build, K::Mode, {"Dice Race", 0x5B8DEF, [](int px) { return ArtKit::DieFace(5, px); }}},
        // The runtime's demo scenes (screenshots and benchmarks of the drawing).
        {kRuntimeDemo, DemoScene::Build, K::Tool},
        {kRuntimeDemoTray, DemoScene::BuildTray, K::Tool},
        // The toys pay under "Coins" + their build position, a key space they share with the
        // phone-case levels: they sit after every position a phone-case level uses.
        {kSelection, ToyScenes::BuildSelection, K::Hub, {"Fidget Toys", 0x45C8E6, ToyScenes::HubIcon}},
        {kPopIt3D, ToyScenes::BuildPopIt, K::Mode, {"3D Pop It", 0x8E7CFF, ToyScenes::PopItIcon}},
        {kCaseBubbles, ToyScenes::BuildCaseBubbles, K::Toy},
        {kCaseHearts, ToyScenes::BuildCaseHearts, K::Toy},
        {kCaseButtons, ToyScenes::BuildCaseButtons, K::Toy},
        {kCaseKeys, ToyScenes::BuildCaseKeys, K::Toy},
        // The fidget toys of the toy hub (they pay nothing; after the paying toys, so those keep
        // their positions).
        {kBubbleWrap, FidgetScenes::BuildBubbleWrap, K::Toy},
        {kPeaPod, FidgetScenes::BuildPeaPod, K::Toy},
        {kBubbleWrap3D, FidgetScenes::BuildBubbleWrap3D, K::Toy},
        {kFidgetTray, FidgetScenes::BuildFidgetTray, K::Toy},
        {kKeyChain, FidgetScenes::BuildKeyChain, K::Toy},
        {kFidgetBox, FidgetScenes::BuildFidgetBox, K::Toy},
        {kToyRemote, FidgetScenes::BuildToyRemote, K::Toy},
        // The coin modes; the phone-case levels' coins go by level number, not position.
        {kVarnel, VarnelScene::Build, K::Mode, {"Varnel", 0x7B5CFF, VarnelScene::MenuIcon}},
        {kDino, DinoScene::Build, K::Mode, {"Dino Pops", 0x43B05C, DinoScene::MenuIcon}},
        {kMobileCase, MobileCaseScene::Build, K::Mode, {"Phone Cases", 0xFF6FA8, MobileCaseScene::MenuIcon}},
    });
    return scenes;
}
