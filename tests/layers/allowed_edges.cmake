# The folders of our code and which of them each may include: the layers of the game, read by
# check_layers.cmake (the "layers" test). An include from one folder into another needs a row here
# with the reason; a folder always includes its own files.
#
# Beyond its rows here, a game folder includes kit/ and platform/, and a test folder tests/X
# includes X, what X may include, and tests/support.

set(KELVARO_GAME_FOLDERS shell prefs_audio ads popit2d toys minigames dicerace)

# The engine layer knows nothing of the game, and its core nothing of the desktop runtime.
kelvaro_allow(platform/desktop platform "the desktop runtime draws, plays and drives the engine")
kelvaro_allow(platform/web platform "the browser page runs the engine and its work beside the frames")
kelvaro_allow(platform/web platform/desktop "the browser page is the desktop runtime driven by the page's frames")
kelvaro_allow(kit platform "the kit draws and synthesizes through the engine")

kelvaro_allow(shell ads "the splash starts the ad services; the main menu and the mode selection show ads")
kelvaro_allow(shell prefs_audio "the menus play the shared sounds and hold the sound and haptics settings")
kelvaro_allow(shell popit2d "the hub's next-board button starts both pop-it managers without their menu (DisableMM)")
kelvaro_allow(ads prefs_audio "unlock components and the toy hub read and write their keys through the one key helper")
kelvaro_allow(ads shell "the selection screens show shell's Loading card; the ad services hand the no-ads purchase to TurnMeOff")
kelvaro_allow(popit2d shell "boards come back from a mini-game through the hub and use its dialog animation and TurnMeOff")
kelvaro_allow(popit2d ads "locked boards open through a rewarded ad; the manager shows interstitials")
kelvaro_allow(popit2d prefs_audio "boards pop with the sound family and the scene holds the settings panel")
kelvaro_allow(toys prefs_audio "the toys pop through the sound services and read the coin keys")
kelvaro_allow(toys popit2d "the phone-case toys pay into the phone-case coin counter")
kelvaro_allow(toys ads "locked toys open through a rewarded ad; the toy hub is the selection screen")
kelvaro_allow(toys shell "toy scenes come and go through the loading cards and the home button, back to the menu by name")
kelvaro_allow(minigames shell "a mini-game sits in shell's hub and leaves through its loading overlay")
kelvaro_allow(minigames prefs_audio "mini-games play the shared sounds")
kelvaro_allow(minigames ads "the shape, shadow and pair games hand their completion to the coins manager")
kelvaro_allow(dicerace prefs_audio "the race plays through the dice sound service and reads the haptics flag")
kelvaro_allow(dicerace ads "a win shows an interstitial; locked trays open through a rewarded ad and their unlock markers")

kelvaro_allow(app ALL "the executable and its build list put every folder together")
kelvaro_allow(bench ALL "the benchmarks measure the game as it is built")

kelvaro_allow(tests/support platform "the engine's test driver and fixtures")
kelvaro_allow(tests/game_support app "the game's scene tests load scenes of its build list")
kelvaro_allow(tests/game_support ads "the scene tests' ad manager, made as the splash makes it")
kelvaro_allow(tests/game_support platform "the scene tests' ad manager runs over the house ad network")
kelvaro_allow(tests/fuzz platform/desktop "the fuzz targets feed the script parser")
kelvaro_allow(tests/fuzz platform "the fuzz targets feed the parsers of the ads settings and the remote configuration")
kelvaro_allow(tests/ads platform/desktop "the ad notice is measured as the desktop draws it")
kelvaro_allow(tests/popit2d minigames "the scene test plays a cleared board through the memory game and back")
kelvaro_allow(tests/toys tests/game_support "the toy scene tests play the game's own build list")
kelvaro_allow(tests/popit2d tests/game_support "the scene test plays the game's own build list")
kelvaro_allow(tests/app tests/game_support "the scene table's test plays the menu and the pop-it scene it feeds")
kelvaro_allow(tests/toys tests/game_support "the toy tests press the gadgets of the scenes as the game builds them")
