// The floor the window rows of the benchmark are measured against: a bare SDL2 program with one
// line of text in a 540 x 960 window, either redrawn at 60 Hz (vsync, else a 60 Hz hold) or drawn
// once and then waiting for events. Runs for the given seconds and exits. --report prints when
// the first frame was presented, in ms from the start of main (as the game's log line does).
//   kelvaro_sdl_floor --redraw|--wait [--seconds S] [--font FILE] [--report]
// The same text is the floor page of the browser build (scripts/web/floor.sh): there it marks its
// first drawn frame for scripts/measure_web.sh and lets the browser pace the redraws.
#include <SDL.h>
#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const auto begun = std::chrono::steady_clock::now();
    bool report = false;
    bool redraw = true;
    double seconds = 10.0;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (const char* f = std::getenv("KELVARO_FONT")) font = f;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--redraw")) redraw = true;
        else if (!std::strcmp(argv[i], "--wait")) redraw = false;
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--font") && i + 1 < argc) font = argv[++i];
        else if (!std::strcmp(argv[i], "--report")) report = true;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* f = TTF_OpenFont(font.c_str(), 32);
    if (!renderer || !f) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(f, "Kelvaro", SDL_Color{40, 30, 60, 255});
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, text);
    const SDL_Rect dst{(540 - text->w) / 2, (960 - text->h) / 2, text->w, text->h};
    SDL_FreeSurface(text);
    const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    auto draw = [renderer, tex, dst] {
        SDL_SetRenderDrawColor(renderer, 245, 240, 255, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, tex, nullptr, &dst);
        SDL_RenderPresent(renderer);
    };
    draw();
#ifdef __EMSCRIPTEN__
    EM_ASM({ window.kelvaroFirstFrame = performance.now(); });
#endif
    if (report) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
        std::printf("first frame after %lld ms\n", static_cast<long long>(ms.count()));
        std::fflush(stdout);
    }
#ifdef __EMSCRIPTEN__
    if (redraw) {
        static const auto frame = draw;
        emscripten_set_main_loop([] { frame(); }, 0, 0);
    }
    return 0;
#endif
    Uint64 last = SDL_GetPerformanceCounter();
    for (bool quit = false; !quit;) {
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
        if (elapsed >= seconds) break;
        SDL_Event e;
        if (!redraw) {
            if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) quit = true;
            continue;
        }
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        draw();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(freq);
        if (spent < 1.0 / 60.0 - 0.001) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        last = SDL_GetPerformanceCounter();
    }
    SDL_DestroyTexture(tex);
    TTF_CloseFont(f);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
