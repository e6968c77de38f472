// Cairo drawing becomes straight-alpha RGBA; textures encode to PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/render/CairoCanvas.h"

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
