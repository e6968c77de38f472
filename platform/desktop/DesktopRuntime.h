// DesktopRuntime: the game as a program. With a window: SDL2 window (portrait, resizable, the
// 9:16 canvas letterboxed inside), real mouse, multi-touch and keys, sound through SDL2_mixer,
// frames at a fixed 1/60 s step paced to the display. Headless: the same game drawn by SDL's
// software renderer into a surface, stepped only when a script says, with no sound device.
//
// Input reaches the engine at one edge (window pixels, origin top left -> engine screen pixels,
// origin bottom left); a full-screen ad or the consent dialog takes taps before the game.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/desktop/DesktopHaptics.h"
#include "platform/desktop/InputRecorder.h"
#include "platform/desktop/Letterbox.h"
#include "platform/desktop/OverlayDrawer.h"
#include "platform/desktop/RuntimeOptions.h"
#include "platform/desktop/ScriptDriver.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture2D.h"

class SceneDrawer;
class SdlMixer;

class DesktopRuntime : public ScriptHost {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    DesktopRuntime(RuntimeOptions options, std::vector<SceneEntry> scenes);
    ~DesktopRuntime() override;
    DesktopRuntime(const DesktopRuntime&) = delete;
    DesktopRuntime& operator=(const DesktopRuntime&) = delete;

    // Brings up SDL, the window or the headless surface, the engine and the first scene.
    bool Start(std::string& error);
    // Reads and checks the --script file before anything starts (a script that cannot be read
    // leaves the data folder untouched): 0, or 2 with the reason written to `err`.
    int LoadScript(std::ostream& err);
    // Runs the session (the script, or the player until the window closes); the exit status.
    int Run(std::ostream& out, std::ostream& err);
    // Plays a script already read; its result.
    ScriptResult Play(const Script& script, std::ostream& out);

    // Runs on the new engine in Start, before the build list and the first scene: for services
    // the game's scenes read from the start.
    void SetEngineSetup(std::function<void(Engine&)> setup) { engineSetup_ = std::move(setup); }
    void SetOverlayArt(OverlayArt art);
    // The overlay's pictures, made when an advert or the consent dialog first shows.
    void SetOverlayArt(std::function<OverlayArt()> make);
    // The window's icon (no effect headless).
    void SetWindowIcon(const std::shared_ptr<Texture2D>& picture);
    // The window's icon, drawn once the first frame is on screen (never headless).
    void SetWindowIcon(std::function<std::shared_ptr<Texture2D>()> make);
    // Draws the current state into the back buffer (headless: the surface).
    void DrawFrame();
    // True when the frame just drawn left pictures to paint in the frames after it.
    bool LeftPicturesForLater() const { return leftForLater_; }
    // What the next frame would show, as a number: equal numbers, equal pictures. Nothing is drawn.
    std::uint64_t Signature();
    // No frame drawn yet, or none since the scene changed.
    bool NewScreen() const;
    // The picture drawn last, as RGBA (row 0 at the top).
    std::shared_ptr<Texture2D> ReadPixels();
    // The picture drawn last where it lies, when the frame is our own memory (headless); false
    // when it can only be read back through the renderer.
    bool FrameRows(PixelRows& rows);
    // A window event as the player made it (also what tests feed to mimic a player).
    void HandleEvent(const SDL_Event& e);
    // Steps one engine frame (and counts it for the recorder).
    void StepOne();
    // One pass of the player's loop with a window: its events, the fixed steps due since the
    // last pass, and the picture if it changed. True when a picture was presented.
    bool Advance();
    // The page or system around the game paces the passes to the display (a browser's animation
    // frames): presenting never holds the frame to 60 Hz itself.
    void SetHostPacesFrames(bool paces) { hostPaces_ = paces; }
    // Takes the window's waiting events now, between two passes.
    void PumpEvents() { PumpWindow(); }

    Engine& engine() { return *engine_; }
    const RuntimeOptions& options() const { return options_; }
    Viewport viewport() const { return viewport_; }
    InputRecorder* recorder() { return recorder_.get(); }
    bool quit() const;
    bool paused() const { return paused_; }  // lost focus, hidden or minimised

    // ScriptHost
    void StepFrames(int frames) override;
    void PointerDown(glm::vec2 windowPx) override;
    void PointerMove(glm::vec2 windowPx) override;
    void PointerUp() override;
    void FingerEvent(int finger, ScriptCommand::FingerPhase phase, glm::vec2 windowPx) override;
    void KeyEvent(KeyCode key, bool down) override;
    void SetPaused(bool paused) override;
    void SetHidden(bool hidden) override;
    glm::vec2 ScreenToScriptWindow(glm::vec2 screenPx) const override;
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    enum class PointerKind { Down, Move, Up };
    // Input in real window pixels; script positions are mapped here first.
    void Pointer(PointerKind kind, glm::vec2 realPx);
    void Finger(int finger, ScriptCommand::FingerPhase phase, glm::vec2 realPx);
    bool OverlayTakesTap(glm::vec2 realPx);
    glm::vec2 ScriptToReal(glm::vec2 scriptPx) const;
    glm::vec2 RealToScript(glm::vec2 realPx) const;
    void Relayout();
    int RunInteractive(std::ostream& err);
    void PumpWindow();
    void AdoptMixer();  // takes the sound device once its opening finished  // events, then drawing and presenting a frame (with a window)
    void Present();
    // Draws and presents the frame if it shows something new; false when the picture stands.
    bool ShowFrame();
    void Record(const std::string& line, int replayFrames = 0);
    // Milliseconds since the runtime was made (a log line's measure of start-up).
    long long MsSinceCreated() const;
    void NoteFirstFrame();
    // Returns the allocator's free memory to the system (glibc keeps it otherwise).
    static void HandBackFreedMemory();
    int StartIndex(std::string& error) const;

    RuntimeOptions options_;
    std::vector<SceneEntry> scenes_;
    std::function<void(Engine&)> engineSetup_;
    std::optional<Script> script_;
    std::unique_ptr<Engine> engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    void* framePixels_ = nullptr;  // the headless frame's pixels, ours (the surface only borrows them)
    std::future<void> frameTouched_;  // the worker bringing those pages in
    std::unique_ptr<SceneDrawer> drawer_;
    Subscription sceneChanged_;
    // A scene closed: the memory it freed goes back to the system this many steps later, once the
    // new scene's opening frames (the ones that must stay short) are behind it.
    int handBackInSteps_ = 0;
    bool undrawnScene_ = false;  // a scene opened and no frame has been drawn since
    static constexpr int kHandBackAfterSteps = 12;
    bool handBackAtRest_ = false;  // frames were drawn since memory was last handed back at rest
    OverlayDrawer overlay_;
    std::shared_ptr<SdlMixer> mixer_;
    std::future<std::shared_ptr<SdlMixer>> mixerOpening_;
    std::shared_ptr<DesktopHaptics> haptics_;
    std::unique_ptr<InputRecorder> recorder_;
    std::function<std::shared_ptr<Texture2D>()> makeIcon_;  // until the first frame is shown
    Viewport viewport_;
    Viewport scriptViewport_;
    int outputW_ = 0, outputH_ = 0;
    float pixelRatio_ = 1.0f;  // renderer pixels per window point (high-density displays)
    glm::vec2 pointer_{0.0f};  // last pointer position, real window pixels
    bool pointerHeld_ = false;
    bool pointerCaptured_ = false;  // the press went to an overlay: its moves and release too
    std::vector<int> capturedFingers_;
    bool paused_ = false;
    bool closed_ = false;
    bool scripted_ = false;  // a script is playing: the player's input is not taken
    bool videoStarted_ = false;
    Uint64 lastPresent_ = 0;
    Uint64 clockLast_ = 0;   // when the player's loop last counted time (0: not yet)
    double stepDebt_ = 0.0;  // seconds of game time due but not yet stepped
    bool hostPaces_ = false;
    Uint64 lastStep_ = 0;  // when a scripted frame last stepped (with a window)
    std::uint64_t shownSignature_ = 0;
    bool settled_ = false;   // the picture on screen was drawn twice: it needs no more drawing
    bool leftForLater_ = false;
    bool mustDraw_ = true;   // the window was uncovered, resized or shown: draw whatever it shows
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    bool firstFrameShown_ = false;
};
