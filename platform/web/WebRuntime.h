// WebRuntime: the game in a browser page. It is the desktop runtime with a window (SDL's
// emscripten backend gives the canvas, the drawing, the fingers and Web Audio), driven by the
// browser's animation frames instead of a loop of its own; the differences of the page are here:
//   - start: the data folder is mounted on IndexedDB and loaded before the engine opens the
//     preferences, so the frames start only once the browser has handed the saved files back;
//   - frames: one pass of the player's loop per animation frame (the display paces it; the game
//     still steps a fixed 1/60 s and draws only what changed);
//   - saving: after every frame whose commit wrote the preference file, the folder is written
//     back to IndexedDB (a closed tab loses at most that last frame);
//   - the first presented frame is noted for the page (window.kelvaroFirstFrame, a
//     performance.now() time), and kelvaro_state() describes what is on screen, as a script's
//     dump does, and whether the game is paused, for the page's own checks.
#pragma once

#include <functional>
#include <vector>

#include "platform/desktop/DesktopRuntime.h"

class WebRuntime {
public:
    // The folder of the preferences and the log inside the page's file system.
    static constexpr const char* kDataDir = "/kelvaro";

    struct Game {
        std::vector<SceneEntry> scenes;
        std::function<void(Engine&)> engineSetup;         // before the build list, as on the desktop
        std::function<void(DesktopRuntime&)> afterStart;  // once it runs (the overlays' art)
    };

    // Mounts and loads the data folder, then starts the game and its frames. Returns at once;
    // the page keeps running after main returns.
    static void Launch(Game game);
    // Called back by the page once the data folder is loaded.
    static void Begin();
};
