#include "platform/desktop/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr long kKeepResizedFrames = 120;
// Pictures of at least this many pixels (256 kB) are worth keeping only at the size shown.
constexpr long kLargePixels = 256 * 256;

// Area-average resampling of a straight-alpha RGBA rectangle (colours weighted by alpha, so
// transparent pixels do not darken edges); bilinear where it grows.
// Rows of the result go `pitch` bytes apart from `out` (which starts zeroed).
void Resample(const Texture2D& t, SDL_Rect src, int w, int h, std::uint8_t* out, int pitch) {
    const std::uint8_t* in = t.data();
    const int tw = t.width();
    const float sx = static_cast<float>(src.w) / static_cast<float>(w), sy = static_cast<float>(src.h) / static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            float wsum = 0;
            if (sx > 1.0f || sy > 1.0f) {
                const float fx0 = static_cast<float>(x) * sx, fx1 = fx0 + sx;
                const float fy0 = static_cast<float>(y) * sy, fy1 = fy0 + sy;
                const int ix0 = static_cast<int>(fx0), ix1 = std::min(src.w, static_cast<int>(std::ceil(fx1)));
                const int iy0 = static_cast<int>(fy0), iy1 = std::min(src.h, static_cast<int>(std::ceil(fy1)));
                for (int yy = iy0; yy < iy1; ++yy) {
                    const float wy = std::min(fy1, static_cast<float>(yy + 1)) - std::max(fy0, static_cast<float>(yy));
                    for (int xx = ix0; xx < ix1; ++xx) {
                        const float wx = std::min(fx1, static_cast<float>(xx + 1)) - std::max(fx0, static_cast<float>(xx));
                        const std::uint8_t* p = in + (static_cast<size_t>(src.y + yy) * static_cast<size_t>(tw) + static_cast<size_t>(src.x + xx)) * 4;
                        const float wt = wx * wy, a = p[3] * wt;
                        acc[0] += p[0] * a;
                        acc[1] += p[1] * a;
                        acc[2] += p[2] * a;
                        acc[3] += a;
                        wsum += wt;
                    }
                }
            } else {
                const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(src.w - 1));
                const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(src.h - 1));
                const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                const int x1 = std::min(src.w - 1, x0 + 1), y1 = std::min(src.h - 1, y0 + 1);
                const float kx = fx - static_cast<float>(x0), ky = fy - static_cast<float>(y0);
                const int xs[2] = {x0, x1}, ys[2] = {y0, y1};
                const float wxs[2] = {1 - kx, kx}, wys[2] = {1 - ky, ky};
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        const std::uint8_t* p = in + (static_cast<size_t>(src.y + ys[j]) * static_cast<size_t>(tw) + static_cast<size_t>(src.x + xs[i])) * 4;
                        const float wt = wxs[i] * wys[j], a = p[3] * wt;
                        acc[0] += p[0] * a;
                        acc[1] += p[1] * a;
                        acc[2] += p[2] * a;
                        acc[3] += a;
                        wsum += wt;
                    }
            }
            std::uint8_t* o = out + static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x) * 4;
            if (acc[3] > 0.0f) {
                o[0] = static_cast<std::uint8_t>(std::lround(std::min(255.0f, acc[0] / acc[3])));
                o[1] = static_cast<std::uint8_t>(std::lround(std::min(255.0f, acc[1] / acc[3])));
                o[2] = static_cast<std::uint8_t>(std::lround(std::min(255.0f, acc[2] / acc[3])));
                o[3] = static_cast<std::uint8_t>(std::lround(std::min(255.0f, acc[3] / std::max(wsum, 1e-6f))));
            }
        }
    }
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : resized_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

TextureCache::Entry* TextureCache::Find(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    auto it = entries_.find(tex.get());
    if (it != entries_.end() && it->second.source.lock() != tex) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        SDL_Texture* t = MakeTexture(*tex);
        if (!t) return nullptr;
        it = entries_.emplace(tex.get(), Entry{tex, 0, t, frame_}).first;
    }
    Entry& e = it->second;
    if (!e.texture) {
        // Let go of after a scene change: it goes up again.
        e.texture = MakeTexture(*tex);
        if (!e.texture) return nullptr;
        e.version = 0;
    }
    e.lastUsed = frame_;
    if (e.version != tex->version()) {
        Opaque(tex);
        SDL_UpdateTexture(e.texture, nullptr, tex->data(), tex->width() * 4);
        ++uploads_;
        e.version = tex->version();
        // A hardware renderer keeps its own copy of what went up.
        if (!software_) LetGoOfPixels(*tex);
    }
    return &e;
}

SDL_Texture* TextureCache::MakeTexture(const Texture2D& tex) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width(), tex.height());
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void TextureCache::LetGoOfPixels(Texture2D& tex) {
    // A hardware renderer scales on its own and never reads a picture back: what went up is all
    // it needs. The software one resamples from the pixels, so only large pictures go.
    if (!software_ || static_cast<long>(tex.width()) * tex.height() >= kLargePixels) tex.Forget();
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& tex) {
    Entry* e = Find(tex);
    return e ? e->texture : nullptr;
}

bool TextureCache::Opaque(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return false;
    auto it = opacity_.find(tex.get());
    if (it != opacity_.end() && it->second.source.lock() == tex && it->second.version == tex->version())
        return it->second.opaque;
    const std::uint8_t* p = tex->data();
    const size_t n = static_cast<size_t>(tex->width()) * static_cast<size_t>(tex->height());
    bool all = true;
    for (size_t i = 0; i < n && all; ++i) all = p[i * 4 + 3] == 255;
    opacity_[tex.get()] = Opacity{tex, tex->version(), all};
    return all;
}

SDL_Texture* TextureCache::Resized(const std::shared_ptr<Texture2D>& tex, SDL_Rect src, int w, int h) {
    if (!tex || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tex->width() || src.y + src.h > tex->height())
        return nullptr;
    // A large picture shown smaller: its copy at that size is all a renderer needs to hold.
    const bool largeShrunk = static_cast<long>(src.w) * src.h >= kLargePixels && w < src.w && h < src.h;
    if (!software_ && !largeShrunk) return nullptr;
    const ResizeKey key{tex.get(), src.x, src.y, src.w, src.h, w, h};
    auto it = resized_.find(key);
    if (it != resized_.end() && (it->second.source.lock() != tex || it->second.version != tex->version())) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        resized_.erase(it);
        it = resized_.end();
    }
    if (it != resized_.end() && !it->second.texture) {
        // A copy let go of by Clear comes back as it was, as if it had stayed.
        it->second.texture = MakeResized(*tex, src, w, h);
        if (!it->second.texture) return nullptr;
        if (!software_ || entries_.count(tex.get()) == 0) LetGoOfPixels(*tex);
    }
    if (it == resized_.end()) {
        const SourceKey sk{tex.get(), src.x, src.y, src.w, src.h};
        const bool uploaded = entries_.count(tex.get()) > 0;
        if (!software_) {
            // The hardware renderer scales well on its own: one copy a picture before it is
            // uploaded whole, never one a frame while it is animated.
            auto& made = made_[sk];
            if (frame_ - made.first > 3) made = {frame_, 0};
            if (uploaded || made.second >= 1) return nullptr;
        } else if (!eager_) {
            // A picture asked for at many new sizes in a few frames is being animated (a pulse, a
            // tween): it is drawn scaled on the fly instead of resampled every frame.
            // A size asked for once is likely a frame of an animation: wait for it to hold still.
            auto asked = asked_.find(key);
            const bool steady = asked != asked_.end() && asked->second >= frame_ - 1;
            asked_[key] = frame_;
            if (!steady) return nullptr;
        }
        auto& made = made_[sk];
        if (frame_ - made.first > 3) made = {frame_, 0};
        if (made.second >= 4) return nullptr;
        ++made.second;
        Opaque(tex);
        SDL_Texture* t = MakeResized(*tex, src, w, h);
        if (!t) return nullptr;
        it = resized_.emplace(key, Entry2{tex, tex->version(), t, frame_}).first;
        if (!uploaded || !software_) LetGoOfPixels(*tex);
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* TextureCache::MakeResized(const Texture2D& tex, SDL_Rect src, int w, int h) {
    // The software renderer's streaming texture is its own picture in memory: resampled straight
    // into it, no copy is made on the way. (A hardware renderer keeps a second copy of a
    // streaming texture, so it gets a static one.)
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                       software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    void* locked = nullptr;
    int pitch = 0;
    if (software_ && SDL_LockTexture(t, nullptr, &locked, &pitch) == 0) {
        auto* rows = static_cast<std::uint8_t*>(locked);
        for (int y = 0; y < h; ++y) std::fill_n(rows + static_cast<size_t>(y) * static_cast<size_t>(pitch), static_cast<size_t>(w) * 4, std::uint8_t{0});
        Resample(tex, src, w, h, rows, pitch);
        SDL_UnlockTexture(t);
    } else {
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        Resample(tex, src, w, h, pixels.data(), w * 4);
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void TextureCache::EndFrame() {
    if (sweep_) {
        // The first frame of a new scene: what it did not draw belonged to the scene before.
        sweep_ = false;
        auto letGo = [this](auto& copies) {
            for (auto& [k, e] : copies)
                if (e.texture && e.lastUsed != frame_) {
                    SDL_DestroyTexture(e.texture);
                    e.texture = nullptr;
                }
        };
        letGo(entries_);
        letGo(resized_);
    }
    ++frame_;
    // A closed scene's pictures go at the first frame drawn after it, not minutes later.
    Prune();
    if (frame_ % 30 != 0) return;
    for (auto it = resized_.begin(); it != resized_.end();) {
        if (frame_ - it->second.lastUsed > kKeepResizedFrames || it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = resized_.erase(it);
        } else {
            ++it;
        }
    }
    // A full-size upload no longer drawn (the picture is shown through a resized copy, or not at all).
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepResizedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(made_, [this](const auto& kv) { return frame_ - kv.second.first > kKeepResizedFrames; });
    std::erase_if(asked_, [this](const auto& kv) { return frame_ - kv.second > 2; });
}

void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = resized_.begin(); it != resized_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = resized_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(opacity_, [](const auto& kv) { return kv.second.source.expired(); });
}

void TextureCache::Clear() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    // Resized copies keep their place (which sizes were made, and when): the next frame draws
    // exactly what it would have drawn had they stayed.
    for (auto& [k, e] : resized_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
}
