// Texts are drawn from one face a font file, sized to each text in turn: a text must come out
// exactly as it would from a face opened at its size alone, whatever sizes came before it.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/TextCache.h"
#include "support/SoftwareTarget.h"

namespace {
struct Drawn {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Drawn&) const = default;
};

// Texts drawn by a software renderer, as the headless game draws them.
class TextTarget {
public:
    SDL_Renderer* renderer() const { return target_.renderer(); }

    // The text's texture copied onto black, read back.
    Drawn Show(const TextCache::Rendered& r) {
        SDL_Renderer* renderer = target_.renderer();
        Drawn d{r.w, r.h, {}};
        if (!r.texture) return d;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect dst{0, 0, r.w, r.h};
        SDL_RenderCopy(renderer, r.texture, nullptr, &dst);
        d.pixels.resize(static_cast<std::size_t>(kSize) * kSize);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, d.pixels.data(), kSize * 4);
        return d;
    }

private:
    static constexpr int kSize = 512;
    SoftwareTarget target_{kSize, kSize};
};
}  // namespace

TEST(TextCacheSizes, ATextDrawsTheSameWhateverSizesWereAskedForBefore) {
    TextTarget target;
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

// A new screen's texts are laid out and rendered on workers, then taken by the cache at its next
// use: they must draw exactly as texts made on the spot, and a cache going while its workers still
// run must wait for them.
TEST(TextCacheBeside, TextsMadeOnWorkersDrawAsTextsMadeOnTheSpot) {
    TextTarget target;
    ASSERT_TRUE(target.renderer());
    using A = TextCache::Align;
    std::vector<TextCache::Wanted> wanted = {
        {"Welcome! Read the privacy policy and choose", 31.0f, true, 260.0f, A::Center, true, false},
        {"Settings", 23.4f, false, 400.0f, A::Left, false, false},
        {"A label far too wide for its button", 40.0f, true, 120.0f, A::Center, false, true},
        {"Right", 17.0f, false, 90.0f, A::Right, false, false},
        {"Welcome! Read the privacy policy and choose", 31.0f, true, 260.0f, A::Center, true, false},
    };
    for (int i = 0; i < 8; ++i) wanted.push_back({"Board " + std::to_string(i), 20.0f + i, i % 2 == 0, 300.0f, A::Center, false, false});
    TextCache spot(target.renderer());
    if (!spot.hasFont()) GTEST_SKIP() << "no font installed";
    TextCache beside(target.renderer());
    beside.MakeBeside(wanted);
    for (const auto& w : wanted) {
        SCOPED_TRACE(w.text);
        const TextCache::Laid a = spot.LayOut(w), b = beside.LayOut(w);
        EXPECT_EQ(b.shown, a.shown);
        EXPECT_EQ(b.size, a.size);
        ASSERT_TRUE(b.r.texture);
        EXPECT_TRUE(target.Show(b.r) == target.Show(a.r));
        EXPECT_EQ(b.ro.texture != nullptr, a.ro.texture != nullptr);
        if (a.ro.texture) {
            EXPECT_TRUE(target.Show(b.ro) == target.Show(a.ro));
        }
    }
    TextCache left(target.renderer());
    left.MakeBeside(wanted);
}
