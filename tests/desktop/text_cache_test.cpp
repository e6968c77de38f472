// Texts are drawn from one face a font file, sized to each text in turn: a text must come out
// exactly as it would from a face opened at its size alone, whatever sizes came before it.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/TextCache.h"

namespace {
struct Drawn {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Drawn&) const = default;
};

// A software renderer over a picture in memory, as the headless game draws.
class SoftwareTarget {
public:
    SoftwareTarget() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~SoftwareTarget() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }

    // The text's texture copied onto black, read back.
    Drawn Show(const TextCache::Rendered& r) {
        Drawn d{r.w, r.h, {}};
        if (!r.texture) return d;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect dst{0, 0, r.w, r.h};
        SDL_RenderCopy(renderer_, r.texture, nullptr, &dst);
        d.pixels.resize(static_cast<std::size_t>(kSize) * kSize);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, d.pixels.data(), kSize * 4);
        return d;
    }

private:
    static constexpr int kSize = 512;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
}  // namespace

TEST(TextCacheSizes, ATextDrawsTheSameWhateverSizesWereAskedForBefore) {
    SoftwareTarget target;
    ASSERT_TRUE(target.renderer());
    const std::string words = "Welcome! Read the privacy policy";
    struct Case {
        int px;
        bool bold;
        int wrap;
        int outline;
    };
    const Case cases[] = {{42, true, 0, 0}, {23, false, 0, 0}, {23, false, 180, 0}, {35, true, 0, 2}, {9, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + (c.bold ? " bold" : " book") + " wrap " + std::to_string(c.wrap) +
                     " outline " + std::to_string(c.outline));
        TextCache alone(target.renderer());
        if (!alone.hasFont()) GTEST_SKIP() << "no font installed";
        const Drawn fresh = target.Show(alone.Get(words, c.px, c.bold, c.wrap, TextCache::Align::Center, c.outline));
        ASSERT_GT(fresh.w, 0);

        // The same text after the face went through other sizes, measuring and drawing there.
        TextCache busy(target.renderer());
        busy.BreakLines(words, 46.0f, c.bold, 300.0f);
        busy.Get("Other words", c.px + 7, c.bold, 0, TextCache::Align::Left, c.outline);
        busy.Measure("A line at another size", c.px * 2, c.bold);
        EXPECT_EQ(busy.Measure(words, c.px, c.bold), alone.Measure(words, c.px, c.bold));
        EXPECT_TRUE(target.Show(busy.Get(words, c.px, c.bold, c.wrap, TextCache::Align::Center, c.outline)) == fresh);
    }
}
