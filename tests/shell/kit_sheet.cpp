// Contact sheets of the art kit for looking at by eye: set KELVARO_KIT_SHEET to a folder to write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "shell/kit/ArtKit.h"

namespace {
// A canvas with a cursor. Sprites go in from left to right, and rowH keeps the tallest of the
// current row so that the next row starts below it.
struct Sheet {
    Texture2D tex;
    int x = 20, y = 20, rowH = 0;
    Sheet(int w, int h, glm::vec3 ground) : tex(w, h, "sheet") {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Squares of 24 pixels in two close shades make transparent parts of a sprite
                // visible.
                const bool check = ((i / 24) + (j / 24)) % 2 == 0;
                tex.SetPixel(i, j, {ground * (check ? 1.0f : 0.94f), 1.0f});
            }
    }
    // Straight-alpha "over" blit, scaled by nearest sampling.
    void Put(const SpriteRef& s, float scale = 1.0f) {
        const int w = int(s->rect.z * scale), h = int(s->rect.w * scale);
        // Only the right edge is checked, so the height given to the sheet has to leave room for
        // all rows.
        if (x + w > tex.width() - 20) NewRow();
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Each target pixel is mapped back to a source pixel. At scale 0.75, column 2
                // reads source column 2 and column 3 reads 4, so source column 3 is skipped.
                const glm::vec4 src = s->texture->GetPixel(int(s->rect.x + i / scale), int(s->rect.y + j / scale));
                const glm::vec4 dst = tex.GetPixel(x + i, y + j);
                tex.SetPixel(x + i, y + j, {glm::mix(glm::vec3(dst), glm::vec3(src), src.a), 1.0f});
            }
        x += w + 16;
        rowH = std::max(rowH, h);
    }
    // Called by hand it ends a group early. On a row that is still empty it only adds the gap of
    // 20.
    void NewRow() {
        x = 20;
        y += rowH + 20;
        rowH = 0;
    }
};
}  // namespace

TEST(KitSheet, WritesContactSheetsWhenAsked) {
    const char* dir = std::getenv("KELVARO_KIT_SHEET");
    // An ordinary test run has the variable unset and writes no files.
    if (!dir) GTEST_SKIP() << "set KELVARO_KIT_SHEET to a folder to write the contact sheets";
    const std::string out = dir;
    {
        Sheet s(2000, 1950, {0.97f, 0.95f, 1.0f});
        for (auto c : ArtKit::Rainbow()) s.Put(ArtKit::Bubble(c));
        for (auto c : ArtKit::Rainbow()) s.Put(ArtKit::Dimple(c));
        s.NewRow();
        for (auto c : ArtKit::Pastel()) s.Put(ArtKit::GlowBubble(c));
        s.Put(ArtKit::Coin());
        s.Put(ArtKit::Coin(48));
        s.NewRow();
        int i = 0;
        for (auto shape : ArtKit::BoardShapes()) {
            const auto& pal = ArtKit::Palettes()[std::size_t(i % 3)];
            // Odd shapes get a whole palette and even ones a single colour from it. Shape 4, for
            // example, uses palette 1 and its colour 4, wrapped to the palette's size.
            std::vector<glm::vec4> colours = i % 2 ? pal : std::vector<glm::vec4>{pal[std::size_t(i) % pal.size()]};
            s.Put(ArtKit::Board(shape, colours, 420).plate, 0.75f);
            ++i;
        }
        // A failed save ends the test here, so the later sheets are not written.
        ASSERT_TRUE(s.tex.SavePNG(out + "/kit_sheet_boards.png"));
    }
    {
        Sheet s(2000, 1400, {0.97f, 0.95f, 1.0f});
        // A board with its bubbles placed, some popped and some glowing, as a scene would show it.
        const BoardArt art = ArtKit::Board(BoardShape::Heart, ArtKit::Rainbow(), 560);
        // The extra 40 leaves a margin of 20 on each side, matching the cursor's start. A plate
        // 560 wide ends at 580, exactly the limit in Put, so it does not wrap to a new row.
        Sheet board(int(art.plate->rect.z) + 40, int(art.plate->rect.w) + 40, {0.8f, 0.9f, 1.0f});
        board.Put(art.plate);
        for (std::size_t b = 0; b < art.bubbles.size(); ++b) {
            if (b % 5 == 2) continue;  // popped: the dimple shows
            // Bubbles 3 and 10 glow; 17 would too, but the popped rule above has already skipped
            // it.
            SpriteRef sp = b % 7 == 3 ? ArtKit::GlowBubble(art.bubbleColours[b], art.bubblePx)
                                      : ArtKit::Bubble(art.bubbleColours[b], art.bubblePx);
            // Bubble positions are measured from the plate's centre at 100 pixels per unit. On a
            // plate 560 wide, x = 0.5 lies at 20 + 280 + 50 = 350, and the pivot offset then gives
            // the sprite's left edge.
            const float px = 20 + art.plate->rect.z / 2 + art.bubbles[b].x * 100 - sp->rect.z * sp->pivot.x;
            // Bubble y points up while sheet rows run down, so y is subtracted and the pivot is
            // flipped.
            const float py = 20 + art.plate->rect.w / 2 - art.bubbles[b].y * 100 - sp->rect.w * (1 - sp->pivot.y);
            // The cursor is set by hand for each bubble, overriding the advance Put made for the
            // one before.
            board.x = int(std::lround(px));
            board.y = int(std::lround(py));
            board.Put(sp);
        }
        // The sprite gets its own copy of the finished board, so the bubbles must all be drawn by
        // now.
        s.Put(Sprite::FromTexture(std::make_shared<Texture2D>(board.tex)));
        s.Put(ArtKit::Logo(), 0.8f);
        s.NewRow();
        const auto& rb = ArtKit::Rainbow();
        int k = 0;
        for (auto icon : ArtKit::Icons()) {
            s.Put(k % 2 ? ArtKit::RoundButton(icon, rb[std::size_t(k) % rb.size()], 140)
                        : ArtKit::Button(icon, rb[std::size_t(k) % rb.size()], 140));
            ++k;
        }
        s.NewRow();
        s.Put(ArtKit::PillButton(rb[3]));
        s.Put(ArtKit::Panel());
        // Index 6 needs a rainbow of at least seven colours.
        s.Put(ArtKit::DialogPanel(rb[6]));
        s.Put(ArtKit::ProgressFrame());
        s.Put(ArtKit::ProgressFill(rb[0]));
        s.NewRow();
        for (auto& c : ArtKit::Confetti()) s.Put(c);
        s.Put(ArtKit::Sparkle());
        s.Put(ArtKit::SoftDot());
        for (auto& f : ArtKit::SpinnerFrames()) s.Put(f, 0.8f);
        ASSERT_TRUE(s.tex.SavePNG(out + "/kit_sheet_ui.png"));
    }
    {
        Sheet s(2000, 1300, {0.97f, 0.95f, 1.0f});
        for (int p = 0; p < ArtKit::PictureCount(); ++p) s.Put(ArtKit::TileFace(p, 180));
        s.Put(ArtKit::TileBack(180));
        s.NewRow();
        for (int p = 0; p < ArtKit::PictureCount(); ++p) s.Put(ArtKit::Silhouette(p, 120));
        s.NewRow();
        for (int b = 0; b < 5; ++b) s.Put(ArtKit::Background(KitBackground(b)), 0.6f);
        ASSERT_TRUE(s.tex.SavePNG(out + "/kit_sheet_pictures.png"));
    }
}
