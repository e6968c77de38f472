/*
 * Turns texts into SDL textures through SDL_ttf and remembers faces, widths, line breaks and
 * rendered results, each stamped with the frame that last used it. LayOut picks a size and line
 * breaks, using BreakLines and Measure, then asks Get for the picture. MakeBeside deals wanted
 * texts out to helper caches on workers, which have no renderer and keep surfaces; TakeBeside
 * waits for them, uploads their surfaces and merges their results. Caches share the font files'
 * bytes and one lock, held while faces open and close. EndFrame advances the frame count and drops
 * what has gone unused.
 */
#include "platform/desktop/TextCache.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <sys/stat.h>

#include "platform/services/BesideWork.h"
#include "platform/services/Debug.h"

namespace {
// A directory or other special file at the path counts as absent, so a bad environment setting
// falls through to the next choice.
bool Exists(const std::string& p) {
    struct stat st{};
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
constexpr long kKeepFrames = 240;
constexpr int kLayoutPx = 96;  // the size line breaks are measured at
constexpr const char* kNoFont = "Text: no font found (install fonts-dejavu-core or set KELVARO_FONT); texts are not drawn";
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer), files_(std::make_shared<Files>()) {
    // Only the cache that started SDL_ttf shuts it down; ttfOwned_ stays false when it was already
    // running.
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0) ttfOwned_ = true;
        else Debug::LogError(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
    }
}

TextCache::TextCache(std::shared_ptr<Files> files) : renderer_(nullptr), files_(std::move(files)), beside_(true) {}

TextCache::~TextCache() {
    // Helpers must finish and be destroyed first: their faces have to close before TTF_Quit below.
    for (auto& m : making_) m.wait();
    making_.clear();
    for (auto& [k, e] : entries_)
        if (e.r.texture) SDL_DestroyTexture(e.r.texture);
    for (auto& [k, s] : surfaces_)
        if (s) SDL_FreeSurface(s);
    {
        // Faces read from the shared bytes for as long as they are open, so they close here while
        // files_ still holds those bytes.
        std::lock_guard<std::mutex> held(files_->lock);
        for (auto& [k, f] : fonts_)
            if (f.font) TTF_CloseFont(f.font);
    }
    if (ttfOwned_) TTF_Quit();
}

std::string TextCache::FontPath(bool bold) {
    const char* env = std::getenv(bold ? "KELVARO_FONT_BOLD" : "KELVARO_FONT");
    if (env && Exists(env)) return env;
    if (bold) {
        if (const char* plain = std::getenv("KELVARO_FONT"); plain && Exists(plain)) return plain;
    }
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    std::string p = dir + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (Exists(p)) return p;
    p = dir + (bold ? "DejaVuSans.ttf" : "DejaVuSans-Bold.ttf");
    return Exists(p) ? p : std::string{};
}

// The bold search also tries every place the regular one does, so this one call answers for both.
bool TextCache::hasFont() const { return !FontPath(true).empty(); }

// The size is not part of the key, so the next call with the same weight and outline may resize
// the returned face. Use it before asking for another: measuring at 96 and then rendering at 31
// goes through one face.
TTF_Font* TextCache::Font(int px, bool bold, int outline) {
    px = std::clamp(px, 4, 512);
    // One face a font file (and outline), sized to each text in turn: opening a face parses the
    // file's tables and its shaping tables again, which cost more than the glyphs of most texts.
    auto key = std::make_pair(bold, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUsed = frame_;
        if (it->second.font && it->second.px != px) {
            TTF_SetFontSize(it->second.font, px);
            it->second.px = px;
        }
        return it->second.font;
    }
    TTF_Font* f = nullptr;
    {
        std::lock_guard<std::mutex> held(files_->lock);
        // Every face opens from the file's bytes read once: opened from the file, it would seek and
        // read it again for every glyph table (thousands of calls before the first frame).
        std::vector<char>& bytes = bold ? files_->bold : files_->book;
        // The flag is set before reading, so a missing or unreadable file is tried once for all
        // caches sharing these bytes.
        if (!std::exchange(bold ? files_->boldRead : files_->bookRead, true)) {
            const std::string path = FontPath(bold);
            if (!path.empty()) {
                std::ifstream in(path, std::ios::binary | std::ios::ate);
                const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
                bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
                if (!in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) bytes.clear();
            }
        }
        // SDL_ttf frees the stream (the 1) but not the bytes, which must neither move nor be
        // released while a face is open.
        if (!bytes.empty() && TTF_WasInit())
            f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
    }
    if (!f && !warned_) {
        warned_ = true;
        // (Beside, the owner tells it when it takes the texts.)
        if (!beside_) Debug::LogError(kNoFont);
    }
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A failed open is stored as a null face too, and EndFrame leaves null faces in place, so it
    // is not tried again on each text.
    fonts_[key] = FontEntry{f, px, frame_};
    return f;
}

// Gives 0 for an empty text or when there is no font, and that 0 is cached like any other width.
int TextCache::Measure(const std::string& text, int px, bool bold) {
    TakeBeside();
    auto key = std::make_tuple(text, px, bold);
    if (auto it = widths_.find(key); it != widths_.end()) {
        it->second.second = frame_;
        return it->second.first;
    }
    TTF_Font* f = Font(px, bold, 0);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    widths_[key] = {w, frame_};
    return w;
}

std::string TextCache::BreakLines(const std::string& text, float px, bool bold, float width) {
    if (text.empty() || !(px > 0.0f) || !(width > 0.0f)) return text;
    TakeBeside();
    // The width in layout pixels, to a whole pixel: the cache key and the limit alike.
    const int limit = static_cast<int>(std::clamp(width * static_cast<float>(kLayoutPx) / px, 1.0f, 1e7f));
    auto key = std::make_tuple(text, bold, limit);
    if (auto it = breaks_.find(key); it != breaks_.end()) {
        it->second.second = frame_;
        return it->second.first;
    }
    std::string out;
    std::size_t start = 0;
    // The <= lets a text ending in a newline run one last empty paragraph, so "a\n" comes back
    // unchanged.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        // Greedy: each line takes words while it still fits; a word too long for any line stands alone.
        std::string line;
        std::size_t pos = 0;
        while (pos <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', pos);
            if (space == std::string::npos) space = paragraph.size();
            const std::string word = paragraph.substr(pos, space - pos);
            const std::string longer = line.empty() ? word : line + " " + word;
            // The whole candidate line is measured, not the sum of its words, so spaces and
            // kerning count. An empty word from a double space keeps that space inside a line.
            if (!line.empty() && Measure(longer, kLayoutPx, bold) > limit) {
                out += line + "\n";
                line = word;
            } else {
                line = longer;
            }
            pos = space + 1;
        }
        out += line;
        if (end < text.size()) out += "\n";
        start = end + 1;
    }
    breaks_[key] = {out, frame_};
    return out;
}

// In a helper cache the result has a width and height but no texture; the surface waits in
// surfaces_ for the owner to upload it.
TextCache::Rendered TextCache::Get(const std::string& text, int px, bool bold, int wrapWidth, Align align,
                                   int outline) {
    if (text.empty()) return {};
    TakeBeside();
    Key key{text, px, bold, wrapWidth, static_cast<int>(align), outline};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.r;
    }
    TTF_Font* f = Font(px, bold, outline);
    Rendered r;
    if (f) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = nullptr;
        if (wrapWidth > 0) {
            TTF_SetFontWrappedAlign(f, align == Align::Left ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
            s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
        } else {
            s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
        }
        if (s && beside_) {
            r.w = s->w;
            r.h = s->h;
            surfaces_[key] = s;
        } else if (s) {
            r = Upload(s);
            SDL_FreeSurface(s);
        }
    }
    // A failed rendering is stored as well, so it is not repeated until the entry is dropped.
    entries_[key] = Entry{r, frame_};
    return r;
}

// Leaves the surface to the caller: Get frees its own, and a helper's destructor frees those it
// made.
TextCache::Rendered TextCache::Upload(SDL_Surface* s) {
    Rendered r;
    r.texture = SDL_CreateTextureFromSurface(renderer_, s);
    r.w = s->w;
    r.h = s->h;
    if (r.texture) {
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    }
    return r;
}

void TextCache::EndFrame() {
    // Taken before the count advances, so results merged now carry the stamp of the frame just
    // drawn and survive a sweep.
    TakeBeside();
    const long drawn = frame_++;
    const bool sweep = std::exchange(sweep_, false);
    if (sweep) {
        // Each open face holds its own tables (a few hundred kB): those the new scene does not use
        // go with the closed scene's texts.
        for (auto it = fonts_.begin(); it != fonts_.end();) {
            if (it->second.lastUsed != drawn && it->second.font) {
                std::lock_guard<std::mutex> held(files_->lock);
                TTF_CloseFont(it->second.font);
                it = fonts_.erase(it);
            } else {
                ++it;
            }
        }
    } else if (frame_ % 60 != 0) {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A sweep keeps only what the frame just drawn used; the regular check goes by age. Widths
        // and breaks go by age in both cases.
        if (sweep ? it->second.lastUsed != drawn : frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.r.texture) SDL_DestroyTexture(it->second.r.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(widths_, [this](const auto& kv) { return frame_ - kv.second.second > kKeepFrames; });
    std::erase_if(breaks_, [this](const auto& kv) { return frame_ - kv.second.second > kKeepFrames; });
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames && it->second.font) {
            std::lock_guard<std::mutex> held(files_->lock);
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

TextCache::Laid TextCache::LayOut(const Wanted& w) {
    Laid laid;
    const bool bold = w.bold;
    if (w.label) {
        int size = static_cast<int>(std::lround(std::clamp(w.px, 6.0f, 512.0f)));
        const int width = Measure(w.text, size, bold);
        if (width > w.width && width > 0)
            size = std::max(6, static_cast<int>(static_cast<float>(size) * w.width / static_cast<float>(width)));
        laid.shown = w.text;
        laid.size = size;
        laid.r = Get(w.text, size, bold, 0, Align::Center);
        return laid;
    }
    // Fonts come in whole pixel sizes: the text is rendered at the nearest one and drawn scaled by
    // what the rounding changed. Its lines break where they would in canvas units, whatever the
    // window's size (46 canvas px at 720 wide is 30.67 px; at 31 px lines would break sooner).
    const float px = std::clamp(w.px, 4.0f, 512.0f);
    laid.size = static_cast<int>(std::lround(px));
    const int size = laid.size;
    laid.shown = BreakLines(w.text, px, bold, w.width);
    const std::string& shown = laid.shown;
    // Rendered lines break only at the chosen breaks: hinting may make one a little wider than the rect.
    int wrap = 0;
    if (shown.find('\n') != std::string::npos) {
        std::size_t start = 0;
        while (start <= shown.size()) {
            std::size_t end = shown.find('\n', start);
            if (end == std::string::npos) end = shown.size();
            // An em to spare: the wrapping renderer measures its lines a little differently.
            wrap = std::max(wrap, Measure(shown.substr(start, end - start), size, bold) + size);
            start = end + 1;
        }
        wrap = std::clamp(wrap, 8, 8192);
    }
    laid.r = Get(shown, size, bold, wrap, w.align);
    // A helper has no textures, so there a width above zero shows that the text was rendered.
    const bool made = beside_ ? laid.r.w > 0 : laid.r.texture != nullptr;
    if (made && w.outline) {
        // The outline grows with the size and is at least 1 pixel: size 31 gives 2, size 20 gives
        // 1.
        laid.o = std::max(1, size / 14);
        laid.ro = Get(shown, size, bold, wrap, w.align, laid.o);
    }
    return laid;
}

void TextCache::MakeBeside(std::vector<Wanted> wanted) {
    if (wanted.empty()) return;
    // A helper, or a platform without threads, lays the texts out right here; the results are
    // dropped because the caches now hold them.
    if (beside_ || !BesideWork::HasThreads()) {
        for (const Wanted& w : wanted) LayOut(w);
        return;
    }
    const int pieces = BesideWork::PiecesFor(static_cast<long long>(wanted.size()), 4);
    std::vector<std::vector<Wanted>> dealt(static_cast<std::size_t>(pieces));
    // Dealt in turn, so neighbouring texts spread over the workers: with 3 pieces, texts 0, 3 and
    // 6 go to the first.
    for (std::size_t i = 0; i < wanted.size(); ++i) dealt[i % dealt.size()].push_back(std::move(wanted[i]));
    for (auto& piece : dealt) {
        making_.push_back(BesideWork::Start<std::unique_ptr<TextCache>>(
            [files = files_, piece = std::move(piece)]() mutable {
                std::unique_ptr<TextCache> made(new TextCache(files));
                for (const Wanted& w : piece) made->LayOut(w);
                return made;
            }));
    }
}

void TextCache::TakeBeside() {
    if (making_.empty()) return;
    auto making = std::move(making_);
    making_.clear();
    for (auto& m : making) {
        // Blocks until this piece is done. The helper is destroyed at the end of each round, which
        // frees its surfaces and closes its faces.
        std::unique_ptr<TextCache> made = m.get();
        // Stamped with this cache's frame, since a helper's own count does not follow it. Results
        // already here are kept.
        for (auto& [k, v] : made->widths_) widths_.try_emplace(k, v.first, frame_);
        for (auto& [k, v] : made->breaks_) breaks_.try_emplace(k, v.first, frame_);
        for (auto& [k, s] : made->surfaces_) {
            // The upload happens here because only the owner has a renderer. Skipping known keys
            // keeps an existing texture from being overwritten and lost.
            if (s && !entries_.count(k)) entries_[k] = Entry{Upload(s), frame_};
        }
        if (made->warned_ && !std::exchange(warned_, true))
            Debug::LogError(kNoFont);
    }
}
