// Cairo drawing becomes straight-alpha RGBA; textures encode to PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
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

// A finished canvas handing its own bytes over gives the same pixels as a copy of it, whether
// into a new texture or into one a maker fills.
TEST(CairoCanvas, HandingItsBytesOverGivesTheSamePixelsAsACopy) {
    auto paint = [](CairoCanvas& c) {
        cairo_set_source_rgba(c.cr(), 0.2, 0.6, 1.0, 1.0);
        cairo_rectangle(c.cr(), 1, 1, 9, 5);
        cairo_fill(c.cr());
        cairo_set_source_rgba(c.cr(), 1.0, 0.3, 0.1, 0.37);
        cairo_arc(c.cr(), 8, 6, 5.5, 0, 6.3);
        cairo_fill(c.cr());
    };
    CairoCanvas copied(13, 9), taken(13, 9), handed(13, 9);
    paint(copied), paint(taken), paint(handed);
    const auto want = copied.ToTexture("want");
    const std::vector<std::uint8_t> bytes(want->data(), want->data() + 13 * 9 * 4);
    const auto tex = std::move(taken).TakeTexture("taken");
    EXPECT_EQ(tex->name(), "taken");
    EXPECT_EQ(std::vector<std::uint8_t>(tex->data(), tex->data() + bytes.size()), bytes);
    Texture2D made(13, 9, "made", [&handed](Texture2D& t) { std::move(handed).HandTo(t); });
    EXPECT_EQ(std::vector<std::uint8_t>(made.data(), made.data() + bytes.size()), bytes);
    EXPECT_EQ(made.version(), 1u) << "making is not a change";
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

TEST(Texture2D, APngReadsBackAsTheSamePixels) {
    // Small pictures go in one piece; large ones are deflated in pieces side by side and joined.
    std::mt19937 rng(5);
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{700, 500}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(w);
        Texture2D tex(w, h, "noise");
        std::uint8_t* p = tex.data();
        // Runs and noise, so each piece has both matches and literals to deflate.
        for (int i = 0; i < w * h * 4; ++i) p[i] = (i / 4096) % 2 ? std::uint8_t(rng()) : std::uint8_t(i / 4096);
        const auto png = tex.EncodeToPNG();
#ifdef KELVARO_PNG_ZLIB
        // The picture's deflate stream, checksum included, as zlib itself reads it.
        std::vector<std::uint8_t> stream;
        for (std::size_t at = 8; at + 12 <= png.size();) {
            const std::size_t len = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 | std::size_t(png[at + 2]) << 8 | png[at + 3];
            if (std::equal(png.begin() + long(at) + 4, png.begin() + long(at) + 8, "IDAT"))
                stream.insert(stream.end(), png.begin() + long(at) + 8, png.begin() + long(at + 8 + len));
            at += 12 + len;
        }
        std::vector<std::uint8_t> rows(std::size_t(h) * std::size_t(w * 4 + 1));
        uLongf size = uLongf(rows.size());
        EXPECT_EQ(uncompress(rows.data(), &size, stream.data(), uLong(stream.size())), Z_OK);
        EXPECT_EQ(size, rows.size());
#endif
        int rw = 0, rh = 0, n = 0;
        stbi_uc* back = stbi_load_from_memory(png.data(), int(png.size()), &rw, &rh, &n, 4);
        ASSERT_NE(back, nullptr) << stbi_failure_reason();
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        EXPECT_TRUE(std::equal(p, p + w * h * 4, back));
        stbi_image_free(back);
    }
}
