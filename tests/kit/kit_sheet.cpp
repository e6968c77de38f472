// Contact sheets of the art kit for looking at by eye: set KELVARO_KIT_SHEET to a folder to write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/ArtKit.h"

namespace {
// Draws sprites from the art kit onto opaque checkered pages and saves them as PNG files, so that
// edges and transparency can be judged by eye. A page keeps a cursor that Put moves along a row,
// wrapping at the right margin, while PutAt draws at a given place and leaves the cursor alone.
// Later draws cover earlier ones, so call order is depth. The test builds four pages, one per
// block, and draws nothing unless the environment variable is set.
struct Sheet {
    Texture2D tex;
    // The cursor is the top left corner of the next sprite and starts inside a 20 px margin. rowH
    // is the tallest sprite placed so far in the row, which NewRow needs in order to clear it.
    int x = 20, y = 20, rowH = 0;
    Sheet(int w, int h, glm::vec3 ground) : tex(w, h, "sheet") {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Squares of 24 px alternate between the ground colour and 94% of it, so
                // translucent parts of a sprite show up. Alpha is 1 throughout, which lets both
                // blits treat the page as opaque.
                const bool check = ((i / 24) + (j / 24)) % 2 == 0;
                tex.SetPixel(i, j, {ground * (check ? 1.0f : 0.94f), 1.0f});
            }
    }
    // Straight-alpha "over" blit, scaled by nearest sampling.
    void Put(const SpriteRef& s, float scale = 1.0f) {
        const int w = int(s->rect.z * scale), h = int(s->rect.w * scale);
        // The wrap must come before the drawing, as it changes both x and y. On a 2000 px page the
        // limit is 1980: a 300 px sprite just fits at x 1680, but at x 1700 it moves to the next
        // row. The height is not checked, so a page has to be made tall enough for its rows.
        if (x + w > tex.width() - 20) NewRow();
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Dividing by the scale walks back from page to sprite: at 0.75, page column 3
                // reads sprite column 4. Adding the rect's origin keeps this right for a sprite
                // that is one part of a larger texture.
                const glm::vec4 src = s->texture->GetPixel(int(s->rect.x + i / scale), int(s->rect.y + j / scale));
                const glm::vec4 dst = tex.GetPixel(x + i, y + j);
                tex.SetPixel(x + i, y + j, {glm::mix(glm::vec3(dst), glm::vec3(src), src.a), 1.0f});
            }
        x += w + 16;
        rowH = std::max(rowH, h);
    }
    // Stretched to w × h, nine-sliced when the sprite has borders (left, bottom, right, top).
    void PutAt(const SpriteRef& s, int px, int py, int w, int h) {
        const glm::vec4 b = s->border;
        // Maps a page pixel d to a sprite coordinate along one axis. Borders are copied pixel for
        // pixel and the middle takes up the stretch: with 40 px borders on a 100 px sprite drawn
        // 400 px wide, d 20 gives 20, d 200 gives 40 + 160 * 20 / 320 = 50, and d 399 gives 99.
        auto map = [](int d, int size, float lo, float hi, float srcSize) {
            if (lo + hi <= 0) return float(d) * srcSize / float(size);
            if (d < lo) return float(d);
            // The far border is measured back from the end, so its last pixel lands on the
            // sprite's last pixel whatever the drawn size.
            if (d >= size - hi) return srcSize - float(size - d);
            return lo + (float(d) - lo) * (srcSize - lo - hi) / std::max(1.0f, float(size) - lo - hi);
        };
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Rows run downwards, so the top border (b.w) is the near one vertically and the
                // bottom border (b.y) the far one. Swapping them would distort sprites whose two
                // borders differ.
                const float sx = map(i, w, b.x, b.z, s->rect.z), sy = map(j, h, b.w, b.y, s->rect.w);
                const glm::vec4 src = s->texture->GetPixel(int(s->rect.x + sx), int(s->rect.y + sy));
                const glm::vec4 dst = tex.GetPixel(px + i, py + j);
                tex.SetPixel(px + i, py + j, {glm::mix(glm::vec3(dst), glm::vec3(src), src.a), 1.0f});
            }
    }
    void NewRow() {
        x = 20;
        y += rowH + 20;
        rowH = 0;
    }
};
}  // namespace

TEST(KitSheet, WritesContactSheetsWhenAsked) {
    const char* dir = std::getenv("KELVARO_KIT_SHEET");
    // The skip returns from the test at once, so an ordinary run never reaches the drawing code.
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
            // Odd shapes get a whole palette and even ones a single colour from it, so both kinds
            // of board appear. Shape 1 uses all of palette 1; shape 4 uses one colour of palette
            // 1, at index 4 modulo its size.
            std::vector<glm::vec4> colours = i % 2 ? pal : std::vector<glm::vec4>{pal[std::size_t(i) % pal.size()]};
            s.Put(ArtKit::Board(shape, colours, 420).plate, 0.75f);
            ++i;
        }
        // A failed save ends the test here, and the later pages are not drawn.
        ASSERT_TRUE(s.tex.SavePNG(out + "/kit_sheet_boards.png"));
    }
    {
        Sheet s(2000, 1400, {0.97f, 0.95f, 1.0f});
        // A board with its bubbles placed, some popped and some glowing, as a scene would show it.
        const BoardArt art = ArtKit::Board(BoardShape::Heart, ArtKit::Rainbow(), 560);
        // The extra 40 px is a 20 px margin on both sides. The plate then ends exactly at Put's
        // right limit and stays at (20, 20), which the bubble positions below count on.
        Sheet board(int(art.plate->rect.z) + 40, int(art.plate->rect.w) + 40, {0.8f, 0.9f, 1.0f});
        board.Put(art.plate);
        for (std::size_t b = 0; b < art.bubbles.size(); ++b) {
            if (b % 5 == 2) continue;  // popped: the dimple shows
            SpriteRef sp = b % 7 == 3 ? ArtKit::GlowBubble(art.bubbleColours[b], art.bubblePx)
                                      : ArtKit::Bubble(art.bubbleColours[b], art.bubblePx);
            // Bubble positions are in units of 100 px from the plate's centre, with y upwards,
            // while page rows run downwards; hence the minus sign and 1 - pivot.y. For a 560 px
            // square plate, a 100 px sprite with a central pivot at (1, 0.5) goes to px 20 + 280 +
            // 100 - 50 = 350 and py 20 + 280 - 50 - 50 = 200.
            const float px = 20 + art.plate->rect.z / 2 + art.bubbles[b].x * 100 - sp->rect.z * sp->pivot.x;
            const float py = 20 + art.plate->rect.w / 2 - art.bubbles[b].y * 100 - sp->rect.w * (1 - sp->pivot.y);
            // Setting the cursor by hand places the bubble freely. The advance Put makes
            // afterwards does not matter, because the next bubble sets both values again.
            board.x = int(std::lround(px));
            board.y = int(std::lround(py));
            board.Put(sp);
        }
        // The finished board is copied into a shared texture so that it can be placed on the
        // larger page like any other sprite.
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
        for (auto icon : ArtKit::Icons()) s.Put(ArtKit::Icon(icon, 84, {0.3f, 0.2f, 0.4f, 1.0f}));
        s.NewRow();
        s.Put(ArtKit::PillButton(rb[3]));
        s.Put(ArtKit::Panel());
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
        // Two mock phone screens (540 × 960) built only from kit pieces.
        Sheet s(1140, 1000, {1, 1, 1});
        const auto& rb = ArtKit::Rainbow();
        s.PutAt(ArtKit::Background(KitBackground::Sky), 20, 20, 540, 960);
        s.PutAt(ArtKit::Logo(), 90, 40, 400, 183);
        const BoardArt art = ArtKit::Board(BoardShape::CatFace, ArtKit::Pastel(), 480);
        // 20 + 270 is the middle of the first screen; taking off half the plate's width centres
        // the board.
        const int bx = 20 + 270 - int(art.plate->rect.z / 2), by = 300;
        s.PutAt(art.plate, bx, by, int(art.plate->rect.z), int(art.plate->rect.w));
        for (std::size_t b = 0; b < art.bubbles.size(); ++b) {
            if (b % 6 == 1) continue;
            SpriteRef sp = b % 9 == 4 ? ArtKit::GlowBubble(art.bubbleColours[b], art.bubblePx)
                                      : ArtKit::Bubble(art.bubbleColours[b], art.bubblePx);
            const int px = bx + int(std::lround(art.plate->rect.z / 2 + art.bubbles[b].x * 100 - sp->rect.z / 2));
            const int py = by + int(std::lround(art.plate->rect.w / 2 - art.bubbles[b].y * 100 - sp->rect.w / 2));
            s.PutAt(sp, px, py, int(sp->rect.z), int(sp->rect.w));
        }
        s.PutAt(ArtKit::ProgressFrame(), 90, 240, 400, 64);
        // Drawn after the frame and from the same left edge; 260 of 400 px shows the bar 65% full.
        s.PutAt(ArtKit::ProgressFill(rb[3]), 90, 240, 260, 64);
        s.PutAt(ArtKit::RoundButton(KitIcon::Home, rb[0], 110), 40, 850, 110, 110);
        s.PutAt(ArtKit::RoundButton(KitIcon::Replay, rb[1], 110), 235, 850, 110, 110);
        s.PutAt(ArtKit::RoundButton(KitIcon::Settings, rb[5], 110), 430, 850, 110, 110);
        s.PutAt(ArtKit::Coin(60), 460, 180, 60, 60);
        // The second screen: memory tiles under a completion dialog.
        s.PutAt(ArtKit::Background(KitBackground::Peach), 580, 20, 540, 960);
        for (int t = 0; t < 12; ++t) {
            const SpriteRef tile = t % 4 == 1 ? ArtKit::TileFace(t % ArtKit::PictureCount(), 140) : ArtKit::TileBack(140);
            // A 140 px tile every 155 px leaves gaps of 15. Tile 5 is in column 2 of row 1, so it
            // lands at x 930, y 275.
            s.PutAt(tile, 580 + 40 + (t % 3) * 155, 120 + (t / 3) * 155, 140, 140);
        }
        // This translucent layer dims the tiles, so it has to be drawn after them and before the
        // dialog.
        s.PutAt(ArtKit::Solid({0.2f, 0.1f, 0.3f, 0.45f}), 580, 20, 540, 960);
        s.PutAt(ArtKit::DialogPanel(rb[6]), 580 + 50, 260, 440, 460);
        s.PutAt(ArtKit::Picture(6, 200), 580 + 170, 300, 200, 200);
        s.PutAt(ArtKit::PillButton(rb[3]), 580 + 110, 540, 320, 168);
        s.PutAt(ArtKit::Icon(KitIcon::Next, 70), 580 + 235, 580, 70, 70);
        // Centred at (1065, 275), close to the dialog's top right corner at (1070, 260), so it
        // overlaps the edge.
        s.PutAt(ArtKit::RoundButton(KitIcon::Close, rb[0], 90), 580 + 440, 230, 90, 90);
        ASSERT_TRUE(s.tex.SavePNG(out + "/kit_sheet_screens.png"));
    }
    {
        Sheet s(2000, 1500, {0.97f, 0.95f, 1.0f});
        for (int p = 0; p < ArtKit::PictureCount(); ++p) s.Put(ArtKit::TileFace(p, 180));
        s.Put(ArtKit::TileBack(180));
        s.NewRow();
        for (int p = 0; p < ArtKit::PictureCount(); ++p) s.Put(ArtKit::Silhouette(p, 120));
        s.NewRow();
        for (int v = 0; v < 3; ++v) s.Put(ArtKit::WrapBubble(v));
        for (auto& f : ArtKit::WrapPopFrames()) s.Put(f);
        s.Put(ArtKit::Pea(false));
        s.Put(ArtKit::Pea(true));
        s.Put(ArtKit::PeaPod(5, 60));
        for (int p = 1; p <= 6; ++p) s.Put(ArtKit::DieFace(p, 110));
        s.Put(ArtKit::Hand());
        s.NewRow();
        s.Put(ArtKit::WrapSheet(160, 220));
        for (GadgetPicture g : {GadgetPicture::KeyChain, GadgetPicture::FidgetBox, GadgetPicture::Remote})
            s.Put(ArtKit::Gadget(g, 220));
        s.NewRow();
        for (int b = 0; b < 5; ++b) s.Put(ArtKit::Background(KitBackground(b)), 1.0f);
        ASSERT_TRUE(s.tex.SavePNG(out + "/kit_sheet_pictures.png"));
    }
}
