// TextCache: texts drawn with SDL2_ttf into white textures (tinted at draw time), cached by their
// words, pixel size, weight, wrap width and alignment; unused entries are dropped after a while.
//
// Fonts: DejaVu Sans (bold and book) at Debian's path, or KELVARO_FONT / KELVARO_FONT_BOLD.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    enum class Align { Left, Center, Right };
    // White text at `px` pixels; wrapWidth > 0 breaks lines to that width. `outline` > 0 gives the
    // outline ring alone (drawn under the text). Empty when no font is available.
    Rendered Get(const std::string& text, int px, bool bold, int wrapWidth, Align align, int outline = 0);
    // Width in pixels of one line of text.
    int Measure(const std::string& text, int px, bool bold);
    // The text with its lines broken (at spaces, keeping its own '\n's) to fit `width` pixels at
    // `px` pixels. Widths are measured at one large size and scaled, so the breaks fall in the
    // same places at every window size: small whole-pixel sizes round glyph advances unevenly.
    std::string BreakLines(const std::string& text, float px, bool bold, float width);
    // Call once a frame: forgets texts not drawn for a few seconds.
    void EndFrame();
    // A scene closed: after the next frame drawn, texts that frame did not draw and fonts it did
    // not open or use go (texts and fonts are made again, the same, when next wanted).
    void SceneChanged() { sweep_ = true; }
    bool hasFont() const;

    static std::string FontPath(bool bold);

    // A text a frame draws, as the painter asks for it: a text in a rect `width` wide (with its
    // outline ring when `outline`), or a button label shrunk to fit (`label`).
    struct Wanted {
        std::string text;
        float px = 0.0f;
        bool bold = false;
        float width = 0.0f;
        Align align = Align::Center;
        bool outline = false;
        bool label = false;
    };
    // What drawing it takes from the cache: the words as broken into lines, the whole pixel size,
    // the text (and outline ring, `o` pixels wide) rendered.
    struct Laid {
        std::string shown;
        int size = 0;
        Rendered r, ro;
        int o = 0;
    };
    Laid LayOut(const Wanted& w);
    // Lays out and renders these texts on workers, each with faces of its own (a face serves one
    // thread at a time); the cache takes what they made at its next use, waiting for them then.
    void MakeBeside(std::vector<Wanted> wanted);

private:
    // The font files' bytes, shared with the caches that work beside, and the lock that faces
    // open and close under (they share FreeType's library).
    struct Files {
        std::mutex lock;
        bool bookRead = false, boldRead = false;
        std::vector<char> book, bold;
    };
    // A cache working beside: no renderer; texts stay surfaces, handed to the owner's renderer.
    explicit TextCache(std::shared_ptr<Files> files);
    void TakeBeside();
    Rendered Upload(SDL_Surface* s);
    TTF_Font* Font(int px, bool bold, int outline);
    using Key = std::tuple<std::string, int, bool, int, int, int>;
    struct Entry {
        Rendered r;
        long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    struct FontEntry {
        TTF_Font* font = nullptr;
        int px = 0;  // the size it is set to
        long lastUsed = 0;
    };
    // The font files' bytes, read on first use; every open font reads from them.
    std::shared_ptr<Files> files_;
    bool beside_ = false;
    std::map<Key, SDL_Surface*> surfaces_;  // beside: the texts rendered
    std::vector<std::future<std::unique_ptr<TextCache>>> making_;
    // One face per weight and outline, sized as each text asks; unused ones are closed.
    std::map<std::pair<bool, int>, FontEntry> fonts_;
    std::map<Key, Entry> entries_;
    std::map<std::tuple<std::string, int, bool>, std::pair<int, long>> widths_;  // width, last used
    std::map<std::tuple<std::string, bool, int>, std::pair<std::string, long>> breaks_;  // broken text, last used
    long frame_ = 0;
    bool warned_ = false;
    bool sweep_ = false;
    bool ttfOwned_ = false;
};
