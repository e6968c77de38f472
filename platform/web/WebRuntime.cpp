#include "platform/web/WebRuntime.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>

#include "platform/desktop/ScriptDriver.h"
#include "platform/engine/Signal.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/PrefStore.h"

namespace {
// The one game of the page, above every engine run: it lives as long as the page does.
struct Page {
    WebRuntime::Game game;
    std::unique_ptr<DesktopRuntime> runtime;
    Subscription saving;
    std::uint64_t savedWrites = 0;
    bool shownFirst = false;
    std::string state;  // the last kelvaro_state() answer, kept for the page to read
};

Page& ThePage() {
    static Page page;
    return page;
}

void SaveToBrowser() {
    // Module.kelvaroSave (set up in Launch) writes the folder to IndexedDB; while one write is
    // under way it queues one more, so the last frame's files always get written.
    EM_ASM(Module.kelvaroSave());
}

// A hidden page gets no animation frames: take SDL's hidden / shown event at once, so the game
// pauses (sound too) when the tab goes, as a phone app does when it is left, not on its return.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent*, void*) {
    if (ThePage().runtime) ThePage().runtime->PumpEvents();
    return EM_FALSE;
}

void OnFrame() {
    Page& page = ThePage();
    DesktopRuntime& runtime = *page.runtime;
    const bool shown = runtime.Advance();
    if (shown && !page.shownFirst) {
        page.shownFirst = true;
        EM_ASM(window.kelvaroFirstFrame = performance.now());
    }
    if (runtime.quit()) {
        // The exit panel's quit: the page stays, the game stops (a browser tab cannot close itself).
        emscripten_cancel_main_loop();
        page.saving = {};
        EM_ASM(if (Module.kelvaroQuit) Module.kelvaroQuit());
    }
}
}  // namespace

void WebRuntime::Launch(Game game) {
    ThePage().game = std::move(game);
    EM_ASM(
        {
            var dir = UTF8ToString($0);
            var again = false;
            Module.kelvaroSaving = false;  // a write to IndexedDB is under way
            Module.kelvaroSave = function() {
                if (Module.kelvaroSaving) {
                    again = true;
                    return;
                }
                Module.kelvaroSaving = true;
                FS.syncfs(false, function(err) {
                    Module.kelvaroSaving = false;
                    if (err) console.error('Kelvaro: the preferences could not be saved in the browser: ' + err);
                    if (again) {
                        again = false;
                        Module.kelvaroSave();
                    }
                });
            };
            FS.mkdir(dir);
            FS.mount(IDBFS, {}, dir);
            FS.syncfs(true, function(err) {
                if (err) console.error('Kelvaro: the saved preferences could not be read from the browser: ' + err);
                Module._kelvaro_web_begin();
            });
        },
        kDataDir);
}

void WebRuntime::Begin() {
    Page& page = ThePage();
    RuntimeOptions options;
    options.dataDir = kDataDir;
    page.runtime = std::make_unique<DesktopRuntime>(options, page.game.scenes);
    DesktopRuntime& runtime = *page.runtime;
    runtime.SetEngineSetup(page.game.engineSetup);
    runtime.SetHostPacesFrames(true);
    std::string error;
    if (!runtime.Start(error)) {
        std::cerr << "kelvaro: " << error << "\n";
        EM_ASM(if (Module.kelvaroFailed) Module.kelvaroFailed(UTF8ToString($0)), error.c_str());
        return;
    }
    if (page.game.afterStart) page.game.afterStart(runtime);
    Engine& engine = runtime.engine();
    page.savedWrites = engine.Service<PrefStore>().writes();
    page.saving = engine.AddFrameHook(FramePhase::AfterFrame, [&page, &engine] {
        const std::uint64_t writes = engine.Service<PrefStore>().writes();
        if (writes == page.savedWrites) return;
        page.savedWrites = writes;
        SaveToBrowser();
    });
    // Registered after SDL's own (made with the window), so its event is waiting when this runs.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // 0 frames a second: the browser's animation frames, paced to the display.
    emscripten_set_main_loop(OnFrame, 0, 0);
}

extern "C" {
EMSCRIPTEN_KEEPALIVE void kelvaro_web_begin() { WebRuntime::Begin(); }

// What is on screen, as a script's dump gives it (the active scene, every active object with its
// rectangle in the 540 x 960 script window, every preference), and whether the game is paused and
// out of sight: for the page's own checks.
EMSCRIPTEN_KEEPALIVE const char* kelvaro_state() {
    Page& page = ThePage();
    if (!page.runtime) return "";
    page.state = DumpState(*page.runtime) + "paused " + (page.runtime->paused() ? "1" : "0") + "\nhidden " +
                 (Application::isHidden() ? "1" : "0") + "\n";
    return page.state.c_str();
}
}
