// Cairo drawing becomes straight-alpha RGBA; textures encode to PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <tuple>
#include <vector>

#ifdef KELVARO_PNG_ZLIB
#include <zlib.h>
#endif

#include "platform/render/CairoCanvas.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

TEST(CairoCanvas, TurnsPremultipliedCairoPixelsIntoStraightRgba) {
    CairoCanvas c(4, 2);
    cairo_rectangle(c.cr(), 0, 0, 2, 2);
    cairo_set_source_rgba(c.cr(), 1.0, 0.5, 0.0, 0.5);
    cairo_fill(c.cr());
    const auto tex = c.ToTexture("t");
    ASSERT_EQ(tex->width(), 4);
    ASSERT_EQ(tex->height(), 2);
    const glm::vec4 p = tex->GetPixel(0, 1);
    EXPECT_NEAR(p.r, 1.0f, 0.01f);
    EXPECT_NEAR(p.g, 0.5f, 0.02f);
    EXPECT_NEAR(p.b, 0.0f, 0.01f);
    EXPECT_NEAR(p.a, 0.5f, 0.01f);
    EXPECT_EQ(tex->GetPixel(3, 0), glm::vec4(0)) << "untouched pixels are clear";
    EXPECT_EQ(tex->GetPixel(-1, 9), glm::vec4(0)) << "outside reads clear";
}

TEST(CairoCanvas, BlurSpreadsAndKeepsTheMiddle) {
    CairoCanvas c(40, 40);
    cairo_rectangle(c.cr(), 10, 10, 20, 20);
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 1);
    cairo_fill(c.cr());
    c.Blur(4);
    const auto tex = c.ToTexture();
    EXPECT_GT(tex->GetPixel(20, 20).a, 0.95f);
    EXPECT_GT(tex->GetPixel(8, 20).a, 0.02f);
    EXPECT_LT(tex->GetPixel(10, 20).a, 0.9f);
    EXPECT_EQ(tex->GetPixel(0, 0).a, 0.0f);
}

namespace {
std::vector<std::uint32_t> Words(const CairoCanvas& c) {
    cairo_surface_flush(c.surface());
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(c.surface()));
    return {data, data + std::size_t(cairo_image_surface_get_stride(c.surface()) / 4 * c.height())};
}
}  // namespace

TEST(CairoCanvas, ASoftShadowPaintsTheSameOntoAFreshCanvasAsOntoOneDrawnClear) {
    // A fresh canvas takes the shadow without reading its pixels; one that was handed out for
    // drawing composites it over what is there. Over clear pixels both give the same words, and
    // over a drawn rectangle the rectangle still shows.
    CairoCanvas shape(64, 48);
    cairo_arc(shape.cr(), 30, 22, 15, 0, 6.3);
    cairo_set_source_rgba(shape.cr(), 0.2, 0.6, 0.9, 0.8);
    cairo_fill(shape.cr());
    auto small = shape.Shrunk(4, 0, 3, 1);
    small->Blur(2);
    CairoCanvas within(64, 40);  // partly see-through, and shorter than the canvas
    cairo_rectangle(within.cr(), 8, 4, 44, 30);
    cairo_set_source_rgba(within.cr(), 1, 1, 1, 0.6);
    cairo_fill(within.cr());
    const CairoCanvas* const clips[] = {nullptr, &within};
    for (const CairoCanvas* clip : clips) {
        CairoCanvas fresh(64, 48), drawn(64, 48), marked(64, 48);
        fresh.PaintStretched(*small, 4, 1, clip);
        drawn.cr();
        drawn.PaintStretched(*small, 4, 1, clip);
        EXPECT_EQ(Words(fresh), Words(drawn)) << (clip ? "kept within a mask" : "whole");
        cairo_rectangle(marked.cr(), 20, 18, 12, 8);
        cairo_set_source_rgba(marked.cr(), 1, 0, 0, 1);
        cairo_fill(marked.cr());
        marked.PaintStretched(*small, 4, 1, clip);
        const auto m = Words(marked), f = Words(fresh);
        const std::size_t at = std::size_t(22 * cairo_image_surface_get_stride(marked.surface()) / 4 + 26);
        EXPECT_NE(m[at], f[at]) << "what was drawn stays under the shadow";
        EXPECT_GT((m[at] >> 16) & 0xFFu, (f[at] >> 16) & 0xFFu);
    }
}

namespace {
// A shape with soft, overlapping edges: the kind of outline a board plate is cut from.
void FillBlob(cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_arc(cr, 27.3, 21.6, 14.2, 0, 6.3);
    cairo_fill(cr);
    cairo_rectangle(cr, 30.5, 8.25, 21.4, 27.7);
    cairo_fill(cr);
}
}  // namespace

TEST(CairoCanvas, AnAlphaMaskStandsInForAWhiteShapeExactly) {
    // The same outline filled on a colour canvas and on a coverage-only one: whatever is made
    // through either is the same, word for word.
    CairoCanvas colour(61, 47);
    auto alpha = CairoCanvas::AlphaMask(61, 47);
    FillBlob(colour.cr());
    FillBlob(alpha->cr());
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 61; ++x) ASSERT_EQ(alpha->AlphaAt(x, y), colour.AlphaAt(x, y)) << x << "," << y;
    EXPECT_EQ(alpha->AlphaAt(61, 0), 0) << "outside reads clear";
    for (int f : {1, 2, 4}) {
        auto a = alpha->Shrunk(f, 1, 3, 1), c = colour.Shrunk(f, 1, 3, 1);
        EXPECT_FALSE(a->alphaOnly()) << "the shrunk copy is a colour canvas";
        EXPECT_EQ(Words(*a), Words(*c)) << "shrunk by " << f;
    }
    auto small = colour.Shrunk(4, 0, 2, 1);
    small->Blur(2);
    CairoCanvas throughAlpha(61, 47), throughColour(61, 47);
    for (CairoCanvas* c : {&throughAlpha, &throughColour}) {
        cairo_set_source_rgba(c->cr(), 0.3, 0.7, 0.2, 0.9);
        cairo_paint(c->cr());
    }
    throughAlpha.PaintStretched(*small, 4, 1, alpha.get());
    throughColour.PaintStretched(*small, 4, 1, &colour);
    for (CairoCanvas* c : {&throughAlpha, &throughColour}) {
        cairo_set_source_rgba(c->cr(), 0.9, 0.1, 0.5, 0.5);
        cairo_mask_surface(c->cr(), c == &throughAlpha ? alpha->surface() : colour.surface(), 0, 0);
    }
    EXPECT_EQ(Words(throughAlpha), Words(throughColour));
}

TEST(CairoCanvas, PaintingStraightIntoAPictureGivesTheSamePixelsAsACopy) {
    auto paint = [](CairoCanvas& c) {
        FillBlob(c.cr());
        cairo_set_source_rgba(c.cr(), 0.8, 0.2, 0.4, 0.35);
        cairo_paint(c.cr());
        c.Blur(3);
    };
    CairoCanvas apart(61, 47);
    paint(apart);
    const auto copy = apart.ToTexture();
    Texture2D in(61, 47, "in");
    CairoCanvas over(in);
    paint(over);
    over.WriteTo(in);
    EXPECT_EQ(std::vector<std::uint8_t>(in.data(), in.data() + 61 * 47 * 4),
              std::vector<std::uint8_t>(copy->data(), copy->data() + 61 * 47 * 4));
    // A picture made on demand is painted the same way where its maker writes.
    Texture2D later(61, 47, "later", [&](Texture2D& t) {
        CairoCanvas c(t);
        paint(c);
        c.WriteTo(t);
    });
    EXPECT_EQ(std::vector<std::uint8_t>(later.data(), later.data() + 61 * 47 * 4),
              std::vector<std::uint8_t>(copy->data(), copy->data() + 61 * 47 * 4));
}

TEST(Texture2D, EncodesAndSavesPng) {
    Texture2D tex(3, 2, "px");
    const unsigned long before = tex.version();
    tex.SetPixel(1, 1, {0, 1, 0, 1});
    EXPECT_GT(tex.version(), before);
    EXPECT_EQ(tex.GetPixel(1, 1), glm::vec4(0, 1, 0, 1));
    const auto png = tex.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
    const std::string path = testing::TempDir() + "kelvaro_tex.png";
    ASSERT_TRUE(tex.SavePNG(path));
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    EXPECT_EQ(std::size_t(in.tellg()), png.size());
    std::remove(path.c_str());
    EXPECT_FALSE(tex.SavePNG("/nonexistent-dir/x.png"));
    EXPECT_TRUE(Texture2D(0, 0).EncodeToPNG().empty());
}

namespace {
// Decodes `png` as a reader would, first checking its deflate stream (checksum included) with
// zlib itself where the build writes through zlib; empty when it cannot be read.
std::vector<std::uint8_t> ReadBack(const std::vector<std::uint8_t>& png, int w, int h) {
#ifdef KELVARO_PNG_ZLIB
    std::vector<std::uint8_t> stream;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t len = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 | std::size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::equal(png.begin() + long(at) + 4, png.begin() + long(at) + 8, "IDAT"))
            stream.insert(stream.end(), png.begin() + long(at) + 8, png.begin() + long(at + 8 + len));
        at += 12 + len;
    }
    // An opaque picture may be written without alpha (colour type 2: three bytes a pixel).
    const int channels = png.size() > 25 && png[25] == 2 ? 3 : 4;
    std::vector<std::uint8_t> rows(std::size_t(h) * std::size_t(w * channels + 1));
    uLongf size = uLongf(rows.size());
    EXPECT_EQ(uncompress(rows.data(), &size, stream.data(), uLong(stream.size())), Z_OK);
    EXPECT_EQ(size, rows.size());
#endif
    int rw = 0, rh = 0, n = 0;
    stbi_uc* back = stbi_load_from_memory(png.data(), int(png.size()), &rw, &rh, &n, 4);
    EXPECT_NE(back, nullptr) << stbi_failure_reason();
    if (!back) return {};
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    std::vector<std::uint8_t> pixels(back, back + std::size_t(rw) * std::size_t(rh) * 4);
    stbi_image_free(back);
    return pixels;
}
}  // namespace

TEST(Texture2D, APngReadsBackAsTheSamePixels) {
    // Small pictures go in one piece; large ones are deflated in pieces side by side and joined.
    std::mt19937 rng(5);
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{700, 500}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(w);
        Texture2D tex(w, h, "noise");
        std::uint8_t* p = tex.data();
        // Runs and noise, so each piece has both matches and literals to deflate.
        for (int i = 0; i < w * h * 4; ++i) p[i] = (i / 4096) % 2 ? std::uint8_t(rng()) : std::uint8_t(i / 4096);
        EXPECT_EQ(ReadBack(tex.EncodeToPNG(), w, h), std::vector<std::uint8_t>(p, p + w * h * 4));
    }
}

TEST(Texture2D, AFrameWrittenWhereItLiesReadsBackOpaque) {
    // A renderer's frame: 0xAARRGGBB words, rows padded past the picture, alpha ignored.
    std::mt19937 rng(9);
    for (const auto& [w, h, pad] : {std::tuple{3, 2, 8}, std::tuple{700, 500, 0}, std::tuple{540, 960, 64}}) {
        SCOPED_TRACE(w);
        const std::ptrdiff_t pitch = std::ptrdiff_t(w) * 4 + pad;
        std::vector<std::uint32_t> frame(std::size_t(pitch / 4) * std::size_t(h), 0xDEADBEEF);
        std::vector<std::uint8_t> want;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t px = y % 64 < 32 ? std::uint32_t(rng()) : 0x00112233u + std::uint32_t(x / 16);
                frame[std::size_t(y) * std::size_t(pitch / 4) + std::size_t(x)] = px;
                want.insert(want.end(), {std::uint8_t(px >> 16), std::uint8_t(px >> 8), std::uint8_t(px), 255});
            }
        const PixelRows rows{reinterpret_cast<const std::uint8_t*>(frame.data()), w, h, pitch, true};
        const auto png = EncodePng(rows);
        EXPECT_EQ(ReadBack(png, w, h), want);
        // Written over a larger file that was there: the file is that PNG, nothing of the old one left.
        const std::string path = testing::TempDir() + "kelvaro_frame.png";
        std::ofstream(path, std::ios::binary) << std::string(png.size() + 5000, 'x');
        ASSERT_TRUE(SavePng(rows, path));
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), png);
        std::remove(path.c_str());
    }
    EXPECT_TRUE(EncodePng(PixelRows{}).empty());
    EXPECT_FALSE(SavePng(PixelRows{}, testing::TempDir() + "kelvaro_none.png"));
}
