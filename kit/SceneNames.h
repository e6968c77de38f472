// The name of every scene, as scripts, analytics events ("<name>_SELECTED") and scene loads spell
// it. Code names a scene only through these constants; the table of scenes is app/BuildList.cpp.
#pragma once

namespace SceneNames {
inline constexpr const char* kPrivacy = "Privacy";    // asks for the privacy terms once
inline constexpr const char* kSplash = "Splash";      // what follows acceptance
inline constexpr const char* kMainMenu = "MainMenu";  // the splash's target
inline constexpr const char* kPopit = "Popit";        // the anti-stress pop-it boards
inline constexpr const char* kMemory = "Memory";      // the pairs-memory mini-game
inline constexpr const char* kShapeConnect = "ShapeConnect";  // shapes joined to their silhouettes
inline constexpr const char* kShadowMatch = "ShadowMatch";    // a picture dragged onto its shadow
inline constexpr const char* kPairClear = "PairClear";        // twins tapped away
inline constexpr const char* kDiceRace = "DiceRace";  // the dice pop-it race, two players or one against the robot
inline constexpr const char* kVarnel = "Varnel";      // the coin modes: Varnel boards,
inline constexpr const char* kDino = "Dino";          // dinosaur boards
inline constexpr const char* kMobileCase = "MobileCase";  // and phone-case boards
inline constexpr const char* kAdTestPanel = "GMAdsmanagerDemo";
inline constexpr const char* kRuntimeDemo = "RuntimeDemo";
inline constexpr const char* kRuntimeDemoTray = "RuntimeDemoTray";
// The toy hub: the toy scenes' home, reached from the main menu.
inline constexpr const char* kSelection = "Selection";
inline constexpr const char* kPopIt3D = "PopIt3D";        // the 3D pop-it toys
// The phone-case toys (scenes of the toy hub).
inline constexpr const char* kCaseBubbles = "CaseBubbles";
inline constexpr const char* kCaseHearts = "CaseHearts";
inline constexpr const char* kCaseButtons = "CaseButtons";
inline constexpr const char* kCaseKeys = "CaseKeys";
// The fidget toys of the toy hub.
inline constexpr const char* kBubbleWrap = "BubbleWrap";      // the flat sheet of bubble wrap
inline constexpr const char* kPeaPod = "PeaPod";              // two pea pods
inline constexpr const char* kBubbleWrap3D = "BubbleWrap3D";  // the 3D bubble strip
inline constexpr const char* kFidgetTray = "FidgetTray";      // the two-sided fidget tray
inline constexpr const char* kKeyChain = "KeyChain";
inline constexpr const char* kFidgetBox = "FidgetBox";
inline constexpr const char* kToyRemote = "ToyRemote";

// Build positions that code loads by number: they never move.
inline constexpr int kPrivacyPosition = 0;  // the first scene of every start
inline constexpr int kSplashPosition = 1;   // loaded once the terms are accepted
inline constexpr int kPopitPosition = 3;    // reloaded by the pop-it restart and the mini-games' way back
}  // namespace SceneNames
