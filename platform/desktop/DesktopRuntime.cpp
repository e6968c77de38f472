#include "platform/desktop/DesktopRuntime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/ads/HouseAdNetwork.h"
#include "platform/audio/AudioSource.h"
#include "platform/consent/Consent.h"
#include "platform/desktop/DesktopShare.h"
#include "platform/desktop/SceneDrawer.h"
#include "platform/desktop/SdlMixer.h"
#include "platform/engine/Time.h"
#include "platform/render/FreshPages.h"
#include "platform/services/Application.h"
#include "platform/services/BesideWork.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ShareSheet.h"

namespace {
// Letterbox bars: a deep lavender that frames the pastel game.
constexpr SDL_Color kBars{0x2b, 0x22, 0x3f, 0xff};

std::map<SDL_FingerID, int>& FingerIds() {
    static std::map<SDL_FingerID, int> ids;
    return ids;
}

// SDL fingers carry large ids; the game sees small ones, reused once a finger lifts.
int FingerIdFor(SDL_FingerID f, bool allocate) {
    auto& ids = FingerIds();
    auto it = ids.find(f);
    if (it != ids.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    for (bool used = true; used; ) {
        used = false;
        for (auto& [k, v] : ids)
            if (v == id) {
                used = true;
                ++id;
            }
    }
    ids[f] = id;
    return id;
}

KeyCode KeyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_w: return KeyCode::W;
        case SDLK_a: return KeyCode::A;
        case SDLK_d: return KeyCode::D;
        case SDLK_s: return KeyCode::S;
        case SDLK_r: return KeyCode::R;
        case SDLK_p: return KeyCode::P;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return KeyCode::None;
    }
}

const char* KeyName(KeyCode k) {
    switch (k) {
        case KeyCode::W: return "W";
        case KeyCode::A: return "A";
        case KeyCode::D: return "D";
        case KeyCode::S: return "S";
        case KeyCode::R: return "R";
        case KeyCode::P: return "P";
        case KeyCode::Escape: return "Escape";
        case KeyCode::Space: return "Space";
        case KeyCode::Return: return "Return";
        case KeyCode::Backspace: return "Backspace";
        case KeyCode::Left: return "Left";
        case KeyCode::Right: return "Right";
        case KeyCode::Up: return "Up";
        case KeyCode::Down: return "Down";
        case KeyCode::None: return "None";
    }
    return "None";
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Brings the fresh pages of [p, p + size) in on a worker: the main thread's first drawing into
// them would otherwise stop at a page fault every 4 kB.
std::future<void> TouchInBeside(void* p, std::size_t size) {
    if (!BesideWork::HasThreads()) return {};
    return BesideWork::Start<void>([p, size] { BringInWritable(p, size); });
}

unsigned long long ClockSeed() {
    return static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007ull + 1;
}
}  // namespace

DesktopRuntime::DesktopRuntime(RuntimeOptions options, std::vector<SceneEntry> scenes)
    : options_(std::move(options)), scenes_(std::move(scenes)) {}

DesktopRuntime::~DesktopRuntime() {
    if (recorder_ && !options_.record.empty()) {
        std::string error;
        if (!recorder_->Save(options_.record, error)) Debug::LogError("Record: " + error);
    }
    Haptics::SetBackend(nullptr);
    sceneChanged_.Reset();
    drawer_.reset();  // its textures belong to the renderer
    if (mixerOpening_.valid()) mixerOpening_.wait();  // a device still opening is closed with the rest
    engine_.reset();  // the mixer goes with the engine's audio service
    mixerOpening_ = {};
    mixer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (frameTouched_.valid()) frameTouched_.wait();
    std::free(framePixels_);
    if (window_) SDL_DestroyWindow(window_);
    FingerIds().clear();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int DesktopRuntime::StartIndex(std::string& error) const {
    if (scenes_.empty()) {
        error = "the build list has no scenes";
        return -1;
    }
    if (options_.scene.empty()) return 0;
    const std::string& s = options_.scene;
    if (std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) {
        const long i = std::strtol(s.c_str(), nullptr, 10);
        if (i < static_cast<long>(scenes_.size())) return static_cast<int>(i);
        error = "--scene " + s + ": the build list has positions 0 to " + std::to_string(scenes_.size() - 1);
        return -1;
    }
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == s) return static_cast<int>(i);
    error = "--scene: no scene named \"" + s + "\"";
    return -1;
}

bool DesktopRuntime::Start(std::string& error) {
    const int start = StartIndex(error);
    if (start < 0) return false;
    if (!options_.headless) {
        // Touches stay touches and the mouse stays a mouse: no synthesized twins of either.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL video did not start: ") + SDL_GetError();
            return false;
        }
        videoStarted_ = true;
    }
    // Headless, no video driver starts at all: the frame is our own picture in memory, drawn by
    // SDL's software renderer, which needs none (starting one would load the desktop's message
    // bus library and its eight dependencies for a window that never opens).
    scriptViewport_ = FitCanvas(options_.width, options_.height);
    if (options_.headless) {
        // The frame's pixels come clear from the allocator (a large block is fresh pages, not
        // cleared again, where SDL would clear it on this thread) and are brought in beside.
        const int pitch = options_.width * 4;
        const std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(std::max(options_.height, 0));
        framePixels_ = options_.width > 0 && options_.height > 0 ? std::calloc(bytes, 1) : nullptr;
        if (framePixels_) {
            surface_ = SDL_CreateRGBSurfaceWithFormatFrom(framePixels_, options_.width, options_.height, 32, pitch,
                                                          SDL_PIXELFORMAT_ARGB8888);
            frameTouched_ = TouchInBeside(framePixels_, bytes);
        }
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            error = std::string("no software renderer: ") + SDL_GetError();
            return false;
        }
    } else {
        int w = options_.width, h = options_.height;
        SDL_Rect usable;
        if (!options_.sizeGiven && SDL_GetDisplayUsableBounds(0, &usable) == 0 && h > usable.h - 40 && usable.h > 200) {
            // Keep the whole portrait window on a short screen.
            h = usable.h - 40;
            w = h * 9 / 16;
        }
        window_ = SDL_CreateWindow("Kelvaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 180, 320);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<SceneDrawer>(renderer_);
    // Headless, the software renderer draws into our own picture, in its format.
    if (surface_) drawer_->painter().textures().SetFrameFormat(surface_->format->format);

    EngineConfig cfg;
    cfg.dataDir = options_.dataDir;
    if (!options_.seedGiven && !options_.record.empty()) {
        // A recording replays only with the seed it was made with: choose one and write it down.
        options_.seed = ClockSeed();
        options_.seedGiven = true;
    }
    cfg.seed = options_.seedGiven ? options_.seed : 0;
    cfg.headless = options_.headless;
    cfg.offline = options_.offline;
    Relayout();
    cfg.screenWidth = viewport_.w;
    cfg.screenHeight = viewport_.h;
    engine_ = std::make_unique<Engine>(cfg);
    sceneChanged_ = SceneManager::AddActiveSceneChanged([this](Scene previous, Scene) {
        if (!previous.IsValid()) return;  // the first scene: nothing closed
        drawer_->SceneChanged();
        handBackInSteps_ = kHandBackAfterSteps;
        undrawnScene_ = true;
    });

    if (!options_.headless) {
        // Opening the sound device can take a tenth of a second (longer with no device, while
        // SDL's hot-plug thread looks for one): it opens beside the first frames, and the game
        // plays through it from the frame after it is ready.
        mixerOpening_ = BesideWork::Start<std::shared_ptr<SdlMixer>>([] {
            auto mixer = std::make_shared<SdlMixer>();
            return mixer->Open() ? mixer : nullptr;
        });
    }
    haptics_ = std::make_shared<DesktopHaptics>(options_.hapticNudge);
    Haptics::SetBackend(haptics_);
    ShareSheet::SetBackend(std::make_shared<DesktopShare>(options_.headless));
    // The ad network and the consent service exist from the start, so drawing only reads them.
    HouseAdNetwork::Current();
    ConsentService::Current();

    if (!options_.record.empty()) {
        std::ostringstream h;
        h << "# Kelvaro " << KELVARO_VERSION << " session recorded with --record.\n"
          << "# Replay: kelvaro --headless --size " << options_.width << "x" << options_.height << " --seed "
          << options_.seed;
        if (!options_.scene.empty()) h << " --scene " << QuoteScriptWord(options_.scene);
        if (options_.offline) h << " --offline";
        h << " --data-dir <a fresh folder> --script <this file>\n"
          << "# (it started from the preferences in " << EngineDataFolder(*engine_) << ")\n";
        recorder_ = std::make_unique<InputRecorder>(h.str());
        if (!recorder_->Follow(options_.record, error)) return false;
    }
    if (engineSetup_) engineSetup_(*engine_);
    engine_->SetBuildList(scenes_);
    engine_->LoadSceneNow(start);
    return true;
}

void DesktopRuntime::SetOverlayArt(OverlayArt art) { overlay_.SetArt(std::move(art)); }
void DesktopRuntime::SetOverlayArt(std::function<OverlayArt()> make) { overlay_.SetArt(std::move(make)); }

void DesktopRuntime::SetWindowIcon(std::function<std::shared_ptr<Texture2D>()> make) {
    if (window_) makeIcon_ = std::move(make);
}

void DesktopRuntime::SetWindowIcon(const std::shared_ptr<Texture2D>& picture) {
    if (!window_ || !picture) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture->data()), picture->width(),
                                                           picture->height(), 32, picture->width() * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);  // SDL copies the pixels
    SDL_FreeSurface(icon);
}

bool DesktopRuntime::quit() const { return closed_ || (engine_ && engine_->quitRequested()); }

void DesktopRuntime::Relayout() {
    int ow = options_.width, oh = options_.height;
    if (window_) {
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        pixelRatio_ = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    }
    outputW_ = ow;
    outputH_ = oh;
    const Viewport vp = FitCanvas(ow, oh);
    if (vp == viewport_) return;
    viewport_ = vp;
    if (engine_) engine_->SetScreenSize(vp.w, vp.h);
}

glm::vec2 DesktopRuntime::ScriptToReal(glm::vec2 p) const { return MapBetweenWindows(scriptViewport_, viewport_, p); }
glm::vec2 DesktopRuntime::RealToScript(glm::vec2 p) const { return MapBetweenWindows(viewport_, scriptViewport_, p); }

glm::vec2 DesktopRuntime::ScreenToScriptWindow(glm::vec2 s) const { return RealToScript(ScreenToWindow(viewport_, s)); }

void DesktopRuntime::Record(const std::string& line, int replayFrames) {
    if (recorder_) recorder_->Line(line, replayFrames);
}

bool DesktopRuntime::OverlayTakesTap(glm::vec2 realPx) {
    const glm::vec2 f = WindowToCanvasFraction(viewport_, realPx);
    if (ConsentService::Current().TapDialog(f.x, f.y)) return true;
    return HouseAdNetwork::Current().TapOverlay(f.x, f.y);
}

void DesktopRuntime::Pointer(PointerKind kind, glm::vec2 realPx) {
    auto& q = engine_->Service<InputQueue>();
    const glm::vec2 screen = WindowToScreen(viewport_, realPx);
    pointer_ = realPx;
    switch (kind) {
        case PointerKind::Down:
            if (pointerHeld_) return;
            pointerHeld_ = true;
            if (OverlayTakesTap(realPx)) {
                pointerCaptured_ = true;
                return;
            }
            q.MouseMove(screen);
            q.MouseDown(0, screen);
            break;
        case PointerKind::Move:
            if (!pointerCaptured_) q.MouseMove(screen);
            break;
        case PointerKind::Up:
            if (!pointerHeld_) return;
            pointerHeld_ = false;
            if (pointerCaptured_) {
                pointerCaptured_ = false;
                return;
            }
            q.MouseUp(0, screen);
            break;
    }
}

void DesktopRuntime::Finger(int finger, ScriptCommand::FingerPhase phase, glm::vec2 realPx) {
    auto& q = engine_->Service<InputQueue>();
    const glm::vec2 screen = WindowToScreen(viewport_, realPx);
    auto captured = std::find(capturedFingers_.begin(), capturedFingers_.end(), finger);
    switch (phase) {
        case ScriptCommand::FingerPhase::Down:
            if (OverlayTakesTap(realPx)) {
                if (captured == capturedFingers_.end()) capturedFingers_.push_back(finger);
                return;
            }
            q.FingerDown(finger, screen);
            break;
        case ScriptCommand::FingerPhase::Move:
            if (captured == capturedFingers_.end()) q.FingerMove(finger, screen);
            break;
        case ScriptCommand::FingerPhase::Up:
            if (captured != capturedFingers_.end()) {
                capturedFingers_.erase(captured);
                return;
            }
            q.FingerUp(finger, screen);
            break;
    }
}

void DesktopRuntime::PointerDown(glm::vec2 p) { Pointer(PointerKind::Down, ScriptToReal(p)); }
void DesktopRuntime::PointerMove(glm::vec2 p) { Pointer(PointerKind::Move, ScriptToReal(p)); }
void DesktopRuntime::PointerUp() { Pointer(PointerKind::Up, pointer_); }
void DesktopRuntime::FingerEvent(int finger, ScriptCommand::FingerPhase phase, glm::vec2 p) {
    Finger(finger, phase, ScriptToReal(p));
}

void DesktopRuntime::KeyEvent(KeyCode key, bool down) {
    auto& q = engine_->Service<InputQueue>();
    if (down) q.KeyDown(key);
    else q.KeyUp(key);
}

void DesktopRuntime::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (mixer_) mixer_->PauseAll(paused);
    engine_->SetPaused(paused);
}

void DesktopRuntime::SetHidden(bool hidden) {
    // Out of sight, the game pauses (it was already paused when focus went first); back in sight
    // it resumes.
    Application::SetHidden(hidden);
    SetPaused(hidden);
}

void DesktopRuntime::StepOne() {
    haptics_->SetClock(Time::unscaledTime());
    engine_->Step(kStep);
    if (recorder_) recorder_->Frame();
    // The closed scene's objects, pictures, texts and fonts leave free memory scattered through
    // the heap: hand it back while the new scene settles (trimming costs a millisecond and the
    // page faults after it, which the opening frames cannot spare).
    if (handBackInSteps_ > 0 && --handBackInSteps_ == 0) HandBackFreedMemory();
}

void DesktopRuntime::StepFrames(int frames) {
    for (int i = 0; i < frames && !quit(); ++i) {
        if (window_) PumpWindow();
        StepOne();
        if (window_ && !ShowFrame()) {
            // The picture stands: hold the script's pace of 60 frames a second without drawing.
            const Uint64 now = SDL_GetPerformanceCounter();
            const double spent = lastStep_ ? static_cast<double>(now - lastStep_) / static_cast<double>(SDL_GetPerformanceFrequency()) : kStep;
            if (spent < kStep) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil((kStep - spent) * 1000.0)));
        }
        if (window_) lastStep_ = SDL_GetPerformanceCounter();
    }
}

void DesktopRuntime::HandleEvent(const SDL_Event& e) {
    // While a script plays, it alone gives input: the player's mouse, keys and the window's focus
    // would make the run differ from the same script headless.
    if (scripted_) {
        const bool windowOnly = e.type == SDL_QUIT ||
                                (e.type == SDL_WINDOWEVENT &&
                                 (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
                                  e.window.event == SDL_WINDOWEVENT_CLOSE));
        if (!windowOnly) return;
    }
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            mustDraw_ = true;  // uncovered, resized, shown: the picture may be gone
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    Relayout();
                    break;
                // Losing focus pauses the game; minimising or hiding the window also puts it out
                // of sight, which the game tells apart (a return from out of sight is a real one).
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (!paused_) Record("pause");
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!Application::isHidden()) Record("hide");
                    SetHidden(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (Application::isHidden()) {
                        Record("show");
                        SetHidden(false);
                    } else {
                        if (paused_) Record("resume");
                        SetPaused(false);
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 p{static_cast<float>(e.button.x) * pixelRatio_, static_cast<float>(e.button.y) * pixelRatio_};
            const glm::vec2 s = RealToScript(p);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (pointerHeld_) break;
                Record("press " + Num(s.x) + " " + Num(s.y));
                Pointer(PointerKind::Down, p);
            } else {
                if (!pointerHeld_) break;
                if (p != pointer_) {  // the release's own position, as the script's release reuses the last move
                    Record("move " + Num(s.x) + " " + Num(s.y));
                    Pointer(PointerKind::Move, p);
                }
                Record("release");
                Pointer(PointerKind::Up, p);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p{static_cast<float>(e.motion.x) * pixelRatio_, static_cast<float>(e.motion.y) * pixelRatio_};
            // Only held moves matter to the game (and to a recording).
            if (pointerHeld_) {
                const glm::vec2 s = RealToScript(p);
                Record("move " + Num(s.x) + " " + Num(s.y));
                Pointer(PointerKind::Move, p);
            } else {
                pointer_ = p;
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN, up = e.type == SDL_FINGERUP;
            const int id = FingerIdFor(e.tfinger.fingerId, down);
            if (id < 0) break;
            const glm::vec2 p{e.tfinger.x * static_cast<float>(outputW_), e.tfinger.y * static_cast<float>(outputH_)};
            const glm::vec2 s = RealToScript(p);
            const auto phase = down ? ScriptCommand::FingerPhase::Down
                               : up ? ScriptCommand::FingerPhase::Up
                                    : ScriptCommand::FingerPhase::Move;
            Record("touch " + std::to_string(id) + (down ? " down " : up ? " up " : " move ") + Num(s.x) + " " + Num(s.y));
            Finger(id, phase, p);
            if (up) FingerIds().erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            // A replayed key is down for one frame and up the next.
            Record(std::string("key ") + KeyName(k), 2);
            KeyEvent(k, true);
            break;
        }
        case SDL_KEYUP: {
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) KeyEvent(k, false);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            if (!Application::isHidden()) Record("hide");
            SetHidden(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (Application::isHidden()) Record("show");
            SetHidden(false);
            break;
        default:
            break;
    }
}

long long DesktopRuntime::MsSinceCreated() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - created_).count();
}

void DesktopRuntime::NoteFirstFrame() {
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
    Debug::Log("Start-up: first frame after " + std::to_string(MsSinceCreated()) + " ms");
}

void DesktopRuntime::AdoptMixer() {
    if (!mixerOpening_.valid() || mixerOpening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    mixer_ = mixerOpening_.get();
    Debug::Log(std::string(mixer_ ? "Sound: ready after " : "Sound: no device after ") + std::to_string(MsSinceCreated()) +
               " ms" + (firstFrameShown_ ? " (the first frame was already shown)" : ""));
    if (!mixer_) return;
    engine_->Service<AudioService>().SetMixer(mixer_);
    mixer_->SetMasterVolume(AudioListener::volume());
    if (paused_) mixer_->PauseAll(true);
}

void DesktopRuntime::PumpWindow() {
    AdoptMixer();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void DesktopRuntime::DrawFrame() {
    const Uint64 began = SDL_GetPerformanceCounter();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    const glm::vec2 nudge = haptics_ ? haptics_->Offset(Time::unscaledTime()) : glm::vec2(0.0f);
    SDL_Rect vp{viewport_.x + static_cast<int>(nudge.x), viewport_.y + static_cast<int>(nudge.y), viewport_.w, viewport_.h};
    SDL_RenderSetViewport(renderer_, &vp);
    drawer_->Draw(viewport_.w, viewport_.h);
    overlay_.Draw(drawer_->painter());
    SDL_RenderSetViewport(renderer_, nullptr);
    drawer_->PaintHeld(began);
    drawer_->EndFrame();
    // Pictures left for later are shown in the frames that follow, even when nothing moves.
    leftForLater_ = drawer_->TakeHeldBack();
    if (leftForLater_) mustDraw_ = true;
    undrawnScene_ = false;
}

void DesktopRuntime::HandBackFreedMemory() {
#if defined(__GLIBC__)
    // glibc keeps freed memory below the top of its heaps resident until asked to let it go.
    // (Under a millisecond on the pop-it road.)
    malloc_trim(0);
#endif
}

void DesktopRuntime::Present() {
    SDL_RenderPresent(renderer_);
    // Without vsync (or with a display that cannot tell) hold the frame to 60 Hz.
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (lastPresent_ != 0 && !hostPaces_) {
        const double spent = static_cast<double>(now - lastPresent_) / freq;
        if (spent < kStep - 0.001) SDL_Delay(static_cast<Uint32>((kStep - spent) * 1000.0));
    }
    lastPresent_ = SDL_GetPerformanceCounter();
}

std::uint64_t DesktopRuntime::Signature() {
    Painter& p = drawer_->painter();
    p.BeginSignature();
    if (NewScreen()) p.WarmTexts();
    const glm::vec2 nudge = haptics_ ? haptics_->Offset(Time::unscaledTime()) : glm::vec2(0.0f);
    p.Sign(viewport_), p.Sign(nudge);
    drawer_->Draw(viewport_.w, viewport_.h);
    overlay_.Draw(p);
    p.Sign(drawer_->uploads());
    return p.EndSignature();
}

bool DesktopRuntime::NewScreen() const { return !firstFrameShown_ || undrawnScene_; }

bool DesktopRuntime::ShowFrame() {
    // A picture is drawn twice: the second time, pictures that kept their size get their
    // resampled copies. After that, frames that would show the same are not drawn at all.
    const std::uint64_t sig = Signature();
    const bool changed = mustDraw_ || sig != shownSignature_;
    if (!changed && settled_) {
        // The picture stands: a good moment to hand back what the frames before it freed.
        if (std::exchange(handBackAtRest_, false)) HandBackFreedMemory();
        return false;
    }
    handBackAtRest_ = true;
    settled_ = !changed;
    shownSignature_ = sig;
    mustDraw_ = false;
    // A screen left within the scene: its pictures' copies go before the new ones are painted.
    drawer_->LetGoOfUndrawn();
    DrawFrame();
    Present();
    NoteFirstFrame();
    if (makeIcon_) {
        SetWindowIcon(makeIcon_());
        makeIcon_ = nullptr;
    }
    return true;
}

bool DesktopRuntime::FrameRows(PixelRows& rows) {
    int w = 0, h = 0;
    if (!surface_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != surface_->w || h != surface_->h ||
        surface_->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface_) || SDL_RenderFlush(renderer_) != 0)
        return false;
    rows = {static_cast<const std::uint8_t*>(surface_->pixels), w, h, surface_->pitch, true};
    return true;
}

std::shared_ptr<Texture2D> DesktopRuntime::ReadPixels() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    auto tex = std::make_shared<Texture2D>(w, h, "screenshot");
    std::uint8_t* out = tex->data();
    if (PixelRows frame; FrameRows(frame)) {
        // Headless, the frame is our own picture in memory: read straight from it.
        for (int y = 0; y < h; ++y) RgbaRow(frame, y, out + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4);
        tex->MarkChanged();
        return tex;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out, w * 4) != 0) return nullptr;
    // The back buffer is opaque; keep the picture opaque whatever the format left in alpha.
    for (int i = 0; i < w * h; ++i) out[i * 4 + 3] = 255;
    tex->MarkChanged();
    return tex;
}

bool DesktopRuntime::Screenshot(const std::string& path, std::string& error) {
    // A new screen's texts are made before its pictures are drawn, while those still painting
    // beside finish (the signature goes unused).
    if (NewScreen()) Signature();
    drawer_->SetEager(true);
    DrawFrame();
    drawer_->SetEager(false);
    NoteFirstFrame();
    // Headless, frames are drawn only for pictures: the renderer's copies would wait unused
    // (and the frame is drawn already, so they go before it is read and written).
    if (options_.headless) drawer_->LetGoOfUploads();
    // Scripts keep their pictures together in a folder; make it when it is not there yet.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Headless, the PNG is written from the frame where it lies, with no copy of it made first.
    if (PixelRows frame; FrameRows(frame)) {
        if (SavePng(frame, path)) return true;
        error = "cannot write " + path;
        return false;
    }
    auto pic = ReadPixels();
    if (!pic) {
        error = std::string("cannot read the picture: ") + SDL_GetError();
        return false;
    }
    if (!pic->SavePNG(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

ScriptResult DesktopRuntime::Play(const Script& script, std::ostream& out) {
    scripted_ = true;
    ScriptResult r = RunScript(script, *this, out);
    scripted_ = false;
    return r;
}

bool DesktopRuntime::Advance() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    PumpWindow();
    if (quit()) return false;
    const bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (clockLast_ == 0) clockLast_ = now;
    stepDebt_ += std::min(0.25, static_cast<double>(now - clockLast_) / freq);
    clockLast_ = now;
    // Fixed steps of 1/60 s; a frame that is a hair early or late still counts as one.
    if (std::abs(stepDebt_ - kStep) < 0.002) stepDebt_ = kStep;
    int steps = 0;
    while (stepDebt_ >= kStep - 1e-6 && steps < 5) {
        StepOne();
        stepDebt_ -= kStep;
        ++steps;
    }
    if (steps == 5) stepDebt_ = 0.0;
    return !minimised && ShowFrame();
}

int DesktopRuntime::RunInteractive(std::ostream& err) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit()) {
        if (Advance() || quit()) continue;  // vsync (or the 60 Hz hold) paced it
        // Nothing new to show (or nowhere to show it): sleep until the next step is due or the
        // player does something, whichever comes first.
        const double sinceLast = static_cast<double>(SDL_GetPerformanceCounter() - clockLast_) / freq;
        const double untilStep = kStep - stepDebt_ - sinceLast;
        const int ms = std::clamp(static_cast<int>(std::ceil(untilStep * 1000.0)), 0, 16);
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    }
    (void)err;
    return 0;
}

int DesktopRuntime::LoadScript(std::ostream& err) {
    if (options_.script.empty() || script_) return 0;
    std::string text;
    if (options_.script == "-") {
        std::ostringstream s;
        s << std::cin.rdbuf();
        text = s.str();
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(options_.script, ec)) {
            err << "kelvaro: cannot read the script " << options_.script << ": it is a folder, not a file\n";
            return 2;
        }
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            err << "kelvaro: cannot read the script " << options_.script << "\n";
            return 2;
        }
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    ScriptError perr;
    script_ = ParseScript(text, options_.script == "-" ? "<stdin>" : options_.script, perr);
    if (!script_) {
        err << perr.message << "\n";
        return 2;
    }
    return 0;
}

int DesktopRuntime::Run(std::ostream& out, std::ostream& err) {
    if (!options_.script.empty()) {
        if (const int status = LoadScript(err); status != 0) return status;
        const ScriptResult r = Play(*script_, out);
        if (r.status != 0) err << r.message << "\n";
        return r.status;
    }
    if (options_.headless) {
        err << "kelvaro: --headless plays only a script (--script FILE); nothing to do\n";
        return 0;
    }
    return RunInteractive(err);
}
