#include "platform/desktop/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <vector>

#include "platform/services/BesideWork.h"

namespace {
constexpr long kKeepResizedFrames = 120;
// Pictures of at least this many pixels (256 kB) are worth keeping only at the size shown.
constexpr long kLargePixels = 256 * 256;
// A large picture (or part of one) shown smaller: its copy at that size is all a renderer needs.
bool LargeShrunk(SDL_Rect src, int w, int h) {
    return static_cast<long>(src.w) * src.h >= kLargePixels && w < src.w && h < src.h;
}
// Taps worth a band of rows on a worker of their own when resampling.
constexpr long kBandWork = 64 * 1024;

// Four channels at once: the same float operations as one channel at a time, in the same order.
typedef float Four __attribute__((vector_size(16)));
typedef std::int32_t FourInts __attribute__((vector_size(16)));

// A pixel's colour with 1 in place of alpha: added in times alpha and weight, the colours sum
// up weighted by alpha and the alphas by weight, as the three channels and alpha did one by one.
inline Four Colour(const std::uint8_t* p) {
    return Four{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), 1.0f};
}

// The averages as bytes: std::lround(std::min(255.0f, v)) of each, without branches (halves of
// these non-negative values round up).
inline void Put(std::uint8_t* o, Four acc, float wsum) {
    if (!(acc[3] > 0.0f)) {
        o[0] = o[1] = o[2] = o[3] = 0;
        return;
    }
    const Four q = acc / Four{acc[3], acc[3], acc[3], std::max(wsum, 1e-6f)};
    const Four top{255.0f, 255.0f, 255.0f, 255.0f};
    const FourInts below = q < top;
    const Four v = reinterpret_cast<Four>((reinterpret_cast<FourInts>(q) & below) | (reinterpret_cast<FourInts>(top) & ~below));
    FourInts i = __builtin_convertvector(v, FourInts);
    i -= (v - __builtin_convertvector(i, Four)) >= Four{0.5f, 0.5f, 0.5f, 0.5f};
    for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>(i[k]);
}

// Where each output column (or row) reads along one axis: shrinking, `count` source pixels from
// `first` with their area weights from `weight` on; growing, the two nearest pixels (the same
// one twice at the edge) and their bilinear weights.
struct Span {
    int first = 0, second = 0, count = 0;
    std::size_t weight = 0;
};

void Spans(int n, int length, float scale, bool area, std::vector<Span>& spans, std::vector<float>& weights) {
    spans.resize(static_cast<std::size_t>(n));
    weights.clear();
    for (int x = 0; x < n; ++x) {
        Span& s = spans[static_cast<std::size_t>(x)];
        s.weight = weights.size();
        if (area) {
            const float f0 = static_cast<float>(x) * scale, f1 = f0 + scale;
            const int i0 = static_cast<int>(f0), i1 = std::min(length, static_cast<int>(std::ceil(f1)));
            s.first = i0;
            s.count = std::max(0, i1 - i0);
            for (int i = i0; i < i1; ++i)
                weights.push_back(std::min(f1, static_cast<float>(i + 1)) - std::max(f0, static_cast<float>(i)));
        } else {
            const float f = std::clamp((static_cast<float>(x) + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(length - 1));
            const int i0 = static_cast<int>(f);
            const float k = f - static_cast<float>(i0);
            s.first = i0;
            s.second = std::min(length - 1, i0 + 1);
            s.count = 2;
            weights.push_back(1 - k);
            weights.push_back(k);
        }
    }
}

// Four neighbouring pixels of a row grown bilinearly at once, a pixel to a lane: each lane does
// what the one-pixel loop does, in the same order.
typedef std::uint32_t FourWords __attribute__((vector_size(16)));
inline void GrowFour(const std::uint8_t* top, const std::uint8_t* bottom, float wy0, float wy1, const Span* c,
                     const float* wxs, std::uint8_t* o) {
    Four r{0, 0, 0, 0}, g{0, 0, 0, 0}, b{0, 0, 0, 0}, a{0, 0, 0, 0}, wsum{0, 0, 0, 0};
    const Four wx0{wxs[c[0].weight], wxs[c[1].weight], wxs[c[2].weight], wxs[c[3].weight]};
    const Four wx1{wxs[c[0].weight + 1], wxs[c[1].weight + 1], wxs[c[2].weight + 1], wxs[c[3].weight + 1]};
    auto word = [](const std::uint8_t* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    };
    auto tap = [&](const std::uint8_t* row, bool second, Four wt) {
        const FourWords px{word(row + static_cast<std::size_t>(second ? c[0].second : c[0].first) * 4),
                           word(row + static_cast<std::size_t>(second ? c[1].second : c[1].first) * 4),
                           word(row + static_cast<std::size_t>(second ? c[2].second : c[2].first) * 4),
                           word(row + static_cast<std::size_t>(second ? c[3].second : c[3].first) * 4)};
        const FourWords m{0xFFu, 0xFFu, 0xFFu, 0xFFu};
        const Four aw = __builtin_convertvector(px >> 24, Four) * wt;
        r += __builtin_convertvector(px & m, Four) * aw;
        g += __builtin_convertvector((px >> 8) & m, Four) * aw;
        b += __builtin_convertvector((px >> 16) & m, Four) * aw;
        a += aw;
        wsum += wt;
    };
    const Four y0{wy0, wy0, wy0, wy0}, y1{wy1, wy1, wy1, wy1};
    tap(top, false, wx0 * y0);
    tap(top, true, wx1 * y0);
    tap(bottom, false, wx0 * y1);
    tap(bottom, true, wx1 * y1);
    const Four tiny{1e-6f, 1e-6f, 1e-6f, 1e-6f}, top255{255.0f, 255.0f, 255.0f, 255.0f}, half{0.5f, 0.5f, 0.5f, 0.5f};
    const FourInts bigger = wsum > tiny;
    const Four den = reinterpret_cast<Four>((reinterpret_cast<FourInts>(wsum) & bigger) | (reinterpret_cast<FourInts>(tiny) & ~bigger));
    auto bytes = [&](Four q) {
        const FourInts below = q < top255;
        const Four v = reinterpret_cast<Four>((reinterpret_cast<FourInts>(q) & below) | (reinterpret_cast<FourInts>(top255) & ~below));
        FourInts i = __builtin_convertvector(v, FourInts);
        i -= (v - __builtin_convertvector(i, Four)) >= half;
        return reinterpret_cast<FourWords>(i);
    };
    const FourWords seen = reinterpret_cast<FourWords>(a > Four{0, 0, 0, 0});
    const FourWords px = (bytes(r / a) | bytes(g / a) << 8 | bytes(b / a) << 16 | bytes(a / den) << 24) & seen;
    std::memcpy(o, &px, 16);
}

// Rows y0..y1 of the result (see Resample).
void ResampleRows(const Texture2D& t, SDL_Rect src, int w, bool area, const std::vector<Span>& cols, const std::vector<float>& wxs,
                  const std::vector<Span>& rows, const std::vector<float>& wys, int y0, int y1, std::uint8_t* out, int pitch) {
    const std::uint8_t* in = t.data();
    const std::size_t tw = static_cast<std::size_t>(t.width());
    auto line = [&](int yy) { return in + (static_cast<std::size_t>(src.y + yy) * tw + static_cast<std::size_t>(src.x)) * 4; };
    for (int y = y0; y < y1; ++y) {
        const Span& r = rows[static_cast<std::size_t>(y)];
        std::uint8_t* o = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        if (!area) {
            const std::uint8_t *top = line(r.first), *bottom = line(r.second);
            const float wy0 = wys[r.weight], wy1 = wys[r.weight + 1];
            int x = 0;
            for (; x + 4 <= w; x += 4, o += 16) GrowFour(top, bottom, wy0, wy1, cols.data() + x, wxs.data(), o);
            for (; x < w; ++x, o += 4) {
                const Span& c = cols[static_cast<std::size_t>(x)];
                const float wx0 = wxs[c.weight], wx1 = wxs[c.weight + 1];
                const std::size_t a0 = static_cast<std::size_t>(c.first) * 4, a1 = static_cast<std::size_t>(c.second) * 4;
                Four acc{0, 0, 0, 0};
                float wsum = 0;
                auto tap = [&](const std::uint8_t* p, float wt) {
                    acc += Colour(p) * (p[3] * wt);
                    wsum += wt;
                };
                tap(top + a0, wx0 * wy0);
                tap(top + a1, wx1 * wy0);
                tap(bottom + a0, wx0 * wy1);
                tap(bottom + a1, wx1 * wy1);
                Put(o, acc, wsum);
            }
            continue;
        }
        for (int x = 0; x < w; ++x, o += 4) {
            const Span& c = cols[static_cast<std::size_t>(x)];
            const float* wx = wxs.data() + c.weight;
            Four acc{0, 0, 0, 0};
            float wsum = 0;
            for (int j = 0; j < r.count; ++j) {
                const float wy = wys[r.weight + static_cast<std::size_t>(j)];
                const std::uint8_t* p = line(r.first + j) + static_cast<std::size_t>(c.first) * 4;
                for (int i = 0; i < c.count; ++i, p += 4) {
                    const float wt = wx[i] * wy;
                    acc += Colour(p) * (p[3] * wt);
                    wsum += wt;
                }
            }
            Put(o, acc, wsum);
        }
    }
}

// Area-average resampling of a straight-alpha RGBA rectangle (colours weighted by alpha, so
// transparent pixels do not darken edges); bilinear where it grows.
// Rows of the result go `pitch` bytes apart from `out`; every pixel of it is written. A large
// result is made in bands of rows beside the caller, each pixel as it would be alone.
void Resample(const Texture2D& t, SDL_Rect src, int w, int h, std::uint8_t* out, int pitch) {
    const float sx = static_cast<float>(src.w) / static_cast<float>(w), sy = static_cast<float>(src.h) / static_cast<float>(h);
    const bool area = sx > 1.0f || sy > 1.0f;
    std::vector<Span> cols, rows;
    std::vector<float> wxs, wys;
    Spans(w, src.w, sx, area, cols, wxs);
    Spans(h, src.h, sy, area, rows, wys);
    t.data();  // made here, before any band reads it
    const long work = static_cast<long>(w) * h * (area ? std::max(1L, static_cast<long>(src.w) * src.h / (static_cast<long>(w) * h)) : 4);
    const int bands = BesideWork::PiecesFor(work, kBandWork);
    BesideWork::InPieces(bands, [&](int b) {
        ResampleRows(t, src, w, area, cols, wxs, rows, wys, h * b / bands, h * (b + 1) / bands, out, pitch);
    });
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
    for (auto& [k, e] : inFrameFormat_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::InFrameFormat(const std::shared_ptr<Texture2D>& tex) {
    // Only a format whose channels are those of the picture in another order gives the same bytes.
    if (!software_ || frameFormat_ != SDL_PIXELFORMAT_ARGB8888 || !tex || tex->width() <= 0 || tex->height() <= 0)
        return nullptr;
    auto it = inFrameFormat_.find(tex.get());
    if (it != inFrameFormat_.end() && (it->second.source.lock() != tex || it->second.version != tex->version())) {
        SDL_DestroyTexture(it->second.texture);
        inFrameFormat_.erase(it);
        it = inFrameFormat_.end();
    }
    if (it == inFrameFormat_.end()) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, frameFormat_, SDL_TEXTUREACCESS_STREAMING, tex->width(), tex->height());
        if (!t) return nullptr;
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &locked, &pitch) != 0 ||
            SDL_ConvertPixels(tex->width(), tex->height(), SDL_PIXELFORMAT_RGBA32, tex->data(), tex->width() * 4, frameFormat_,
                              locked, pitch) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        it = inFrameFormat_.emplace(tex.get(), Entry{tex, tex->version(), t, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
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
        // A picture painted when first drawn paints before the renderer's copy is made: its
        // canvases are gone by then, and only its pixels sit beside that copy.
        tex->data();
        SDL_Texture* t = MakeTexture(*tex);
        if (!t) return nullptr;
        it = entries_.emplace(tex.get(), Entry{tex, 0, t, frame_}).first;
    }
    Entry& e = it->second;
    if (!e.texture) {
        // Let go of after a scene change: it goes up again (painted first, as above).
        tex->data();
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

bool TextureCache::PaintsLater(const std::shared_ptr<Texture2D>& tex, SDL_Rect src, int w, int h) {
    if (eager_ || !tex || tex->made() || !LargeShrunk(src, w, h)) return false;
    const auto it = resized_.find(ResizeKey{tex.get(), src.x, src.y, src.w, src.h, w, h});
    if (it != resized_.end() && it->second.texture && it->second.source.lock() == tex) return false;
    if (software_) {
        // Drawing in software resamples each picture to its size on screen, so its frames cost
        // more: such pictures are left out of the frame and painted after it (PaintHeld).
        held_.push_back(tex);
        heldBack_ = true;
        return true;
    }
    // A hardware renderer scales on its own: the first such picture of a frame is painted in it,
    // others while the painting so far leaves the frame its time.
    constexpr double kShareSeconds = 0.006;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (paintingSince_ == 0) {
        paintingSince_ = now;
        return false;
    }
    const double spent = static_cast<double>(now - paintingSince_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < kShareSeconds) return false;
    heldBack_ = true;
    return true;
}

void TextureCache::PaintHeld(Uint64 frameBegan) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool paintedAny = false, leftAny = false;
    for (const auto& weak : held_) {
        const auto tex = weak.lock();
        if (!tex || tex->made()) continue;  // gone, or left out twice in the frame
        const double taken = static_cast<double>(SDL_GetPerformanceCounter() - frameBegan) / freq;
        if (taken >= kPaintBeforeSeconds && (paintedAny || !paintedNoneBefore_)) {
            leftAny = true;
            break;
        }
        tex->data();
        paintedAny = true;
    }
    if (paintedAny || leftAny) paintedNoneBefore_ = !paintedAny;
    held_.clear();
}

SDL_Texture* TextureCache::Resized(const std::shared_ptr<Texture2D>& tex, SDL_Rect src, int w, int h) {
    if (!tex || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tex->width() || src.y + src.h > tex->height())
        return nullptr;
    if (!software_ && !LargeShrunk(src, w, h)) return nullptr;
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
        Resample(tex, src, w, h, static_cast<std::uint8_t*>(locked), pitch);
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
    paintingSince_ = 0;
    held_.clear();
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
    // A picture stretched on the fly is most often a frame of an animation or a picture about to
    // get its resized copy: its copy in the frame's format goes as soon as a frame does without it.
    std::erase_if(inFrameFormat_, [this](auto& kv) {
        const bool drop = kv.second.lastUsed != frame_ || kv.second.source.expired();
        if (drop) SDL_DestroyTexture(kv.second.texture);
        return drop;
    });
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

void TextureCache::LetGoUnwanted(std::size_t keepBytes) {
    std::vector<std::pair<long, Entry*>> unwanted;
    for (auto& [k, e] : entries_)
        if (e.texture && e.wanted >= 0 && e.wanted != frame_) unwanted.emplace_back(e.lastUsed, &e);
    std::sort(unwanted.begin(), unwanted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t kept = 0;
    for (auto& [used, e] : unwanted) {
        const auto source = e->source.lock();
        const std::size_t bytes = source ? static_cast<std::size_t>(source->width()) * static_cast<std::size_t>(source->height()) * 4 : 0;
        if (source && kept + bytes <= keepBytes) {
            kept += bytes;
            continue;
        }
        SDL_DestroyTexture(e->texture);
        e->texture = nullptr;
    }
}

void TextureCache::Clear() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    for (auto& [k, e] : inFrameFormat_) SDL_DestroyTexture(e.texture);
    inFrameFormat_.clear();
    // Resized copies keep their place (which sizes were made, and when): the next frame draws
    // exactly what it would have drawn had they stayed.
    for (auto& [k, e] : resized_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
}
