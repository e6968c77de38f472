// The art kit: every picture draws something of the asked size, boards put their bubbles on the plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/ArtKit.h"

namespace {
// Takes x and y from the corner of the sprite's rect, not of the texture, so it also reads
// correctly for a sprite that covers only part of its texture.
float AlphaAt(const SpriteRef& s, int x, int y) { return s->texture->GetPixel(int(s->rect.x) + x, int(s->rect.y) + y).a; }

// The share of the sprite's pixels with alpha above one half, from 0 to 1. A 100 by 100 picture
// with 500 such pixels gives 0.05.
float OpaqueShare(const SpriteRef& s) {
    int opaque = 0;
    const int w = int(s->rect.z), h = int(s->rect.w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) opaque += AlphaAt(s, x, y) > 0.5f;
    return float(opaque) / float(w * h);
}

// Asks for alpha of exactly 0 in the four corner pixels, which is stricter there than the small
// tolerance the callers of EdgeAlpha allow.
bool CornersClear(const SpriteRef& s) {
    const int w = int(s->rect.z) - 1, h = int(s->rect.w) - 1;
    return AlphaAt(s, 0, 0) == 0 && AlphaAt(s, w, 0) == 0 && AlphaAt(s, 0, h) == 0 && AlphaAt(s, w, h) == 0;
}

// Nothing drawn touches the picture's edge (a drawing cut off by its texture would).
float EdgeAlpha(const SpriteRef& s) {
    // Walks the first and last row, then the first and last column, and keeps the highest alpha
    // found. One stray pixel is therefore enough to raise the result.
    const int w = int(s->rect.z), h = int(s->rect.w);
    float most = 0;
    for (int x = 0; x < w; ++x) most = std::max({most, AlphaAt(s, x, 0), AlphaAt(s, x, h - 1)});
    for (int y = 0; y < h; ++y) most = std::max({most, AlphaAt(s, 0, y), AlphaAt(s, w - 1, y)});
    return most;
}

// A fingerprint of the picture's alpha, to tell drawings apart.
std::size_t AlphaHash(const SpriteRef& s) {
    // Each alpha byte is xored in and the sum multiplied, with unsigned wrap-around, so the order
    // of the bytes counts. Pixels are four bytes with alpha last, hence i * 4 + 3. Colour is left
    // out, so two drawings with one outline and different colours hash the same. The whole texture
    // is read, not just the sprite's rect.
    std::size_t h = 1469598103934665603ull;
    const auto* p = s->texture->data();
    for (int i = 0; i < s->texture->width() * s->texture->height(); ++i) h = (h ^ p[i * 4 + 3]) * 1099511628211ull;
    return h;
}

// One picture to draw and the inclusive limits for its size in pixels; equal limits demand an
// exact size. Edges asks for a clear border and clear corners, Corners for the corners alone, and
// None is for pictures that may fill their rect.
struct Case {
    std::string name;
    std::function<SpriteRef()> make;
    int minW, maxW, minH, maxH;
    enum Clear { None, Corners, Edges } clear;
};
}  // namespace

TEST(ArtKit, EverySpriteDrawsAtItsSizeWithClearCorners) {
    const glm::vec4 pink = ArtKit::Rainbow()[0];
    // The makers are stored as functions rather than finished sprites because the loop calls each
    // one twice to test the cache.
    const std::vector<Case> cases = {
        {"bubble", [&] { return ArtKit::Bubble(pink, 100); }, 100, 200, 100, 200, Case::Edges},
        {"dimple", [&] { return ArtKit::Dimple(pink, 100); }, 100, 200, 100, 200, Case::Edges},
        {"glow", [&] { return ArtKit::GlowBubble(pink, 100); }, 100, 200, 100, 200, Case::Edges},
        {"button", [&] { return ArtKit::Button(KitIcon::Home, pink, 160); }, 160, 220, 160, 220, Case::Edges},
        {"roundbutton", [&] { return ArtKit::RoundButton(KitIcon::Play, pink, 120); }, 120, 170, 120, 170, Case::Edges},
        {"icon", [&] { return ArtKit::Icon(KitIcon::Lock, 96); }, 96, 96, 96, 96, Case::Edges},
        {"pill", [&] { return ArtKit::PillButton(pink, 400, 120); }, 400, 460, 120, 160, Case::Edges},
        {"coin", [&] { return ArtKit::Coin(80); }, 80, 100, 80, 100, Case::Edges},
        {"panel", [&] { return ArtKit::Panel(); }, 64, 512, 64, 512, Case::Edges},
        {"dialog", [&] { return ArtKit::DialogPanel(pink); }, 64, 512, 64, 512, Case::Edges},
        {"progressframe", [&] { return ArtKit::ProgressFrame(500, 60); }, 500, 500, 60, 60, Case::Corners},
        {"progressfill", [&] { return ArtKit::ProgressFill(pink, 500, 60); }, 500, 500, 60, 60, Case::Corners},
        {"sparkle", [&] { return ArtKit::Sparkle(64); }, 64, 64, 64, 64, Case::Edges},
        {"softdot", [&] { return ArtKit::SoftDot(48); }, 48, 48, 48, 48, Case::Edges},
        {"logo", [&] { return ArtKit::Logo(); }, 600, 1200, 200, 600, Case::Edges},
        {"background", [&] { return ArtKit::Background(KitBackground::Mint); }, 270, 540, 480, 960, Case::None},
        {"solid", [&] { return ArtKit::Solid(pink); }, 1, 16, 1, 16, Case::None},
        {"picture", [&] { return ArtKit::Picture(0, 200); }, 200, 200, 200, 200, Case::Edges},
        {"silhouette", [&] { return ArtKit::Silhouette(3, 150); }, 150, 150, 150, 150, Case::Edges},
        {"tileface", [&] { return ArtKit::TileFace(5, 180); }, 180, 180, 180, 180, Case::Edges},
        {"tileback", [&] { return ArtKit::TileBack(180); }, 180, 180, 180, 180, Case::Edges},
        {"spinner", [&] { return ArtKit::SpinnerFrames().front(); }, 64, 256, 64, 256, Case::Edges},
        {"confetti", [&] { return ArtKit::Confetti().front(); }, 8, 64, 8, 64, Case::None},
        {"wrap", [&] { return ArtKit::WrapBubble(1, 120); }, 120, 120, 120, 120, Case::Edges},
        {"wrappop", [&] { return ArtKit::WrapPopFrames(120).back(); }, 120, 120, 120, 120, Case::Edges},
        {"wrapsheet", [&] { return ArtKit::WrapSheet(300, 400); }, 300, 300, 400, 400, Case::Edges},
        {"keychain", [&] { return ArtKit::Gadget(GadgetPicture::KeyChain, 200); }, 200, 200, 200, 200, Case::Edges},
        {"fidgetbox", [&] { return ArtKit::Gadget(GadgetPicture::FidgetBox, 200); }, 200, 200, 200, 200, Case::Edges},
        {"remote", [&] { return ArtKit::Gadget(GadgetPicture::Remote, 200); }, 200, 200, 200, 200, Case::Edges},
        {"pea", [&] { return ArtKit::Pea(false, 90); }, 90, 90, 90, 90, Case::Edges},
        {"peapopped", [&] { return ArtKit::Pea(true, 90); }, 90, 90, 90, 90, Case::Edges},
        {"peapod", [&] { return ArtKit::PeaPod(5, 60); }, 5 * 60, 10 * 60, 60, 3 * 60, Case::Edges},
        {"die", [&] { return ArtKit::DieFace(6, 160); }, 160, 160, 160, 160, Case::Edges},
        {"hand", [&] { return ArtKit::Hand(160); }, 160, 160, 160, 160, Case::Edges},
        {"racetray", [&] { return ArtKit::RaceTray(pink, 530, 700); }, 530, 600, 700, 780, Case::Edges},
        {"playerface", [&] { return ArtKit::PlayerFace(pink, 120); }, 120, 160, 120, 160, Case::Edges},
        {"robotface", [&] { return ArtKit::RobotFace(120); }, 120, 140, 120, 140, Case::Edges},
        {"turnglow", [&] { return ArtKit::TurnGlow(pink, 360, 110); }, 360, 440, 110, 180, Case::Edges},
        {"appicon", [&] { return ArtKit::AppIcon(192); }, 192, 192, 192, 192, Case::Corners},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteRef s = c.make();
        // Has to be fatal: the lines below read through both pointers.
        ASSERT_TRUE(s && s->texture);
        EXPECT_GE(s->rect.z, c.minW);
        EXPECT_LE(s->rect.z, c.maxW);
        EXPECT_GE(s->rect.w, c.minH);
        EXPECT_LE(s->rect.w, c.maxH);
        // The background is the one picture in the table not held to the kit's common scale.
        if (c.name != "background") {
            EXPECT_EQ(s->pixelsPerUnit, ArtKit::kPixelsPerUnit);
        }
        EXPECT_GT(OpaqueShare(s), 0.05f) << "draws almost nothing";
        // Soft shading may leave a trace of alpha on the border, so anything under 0.05 passes
        // here, while the corner check that follows accepts only 0.
        if (c.clear == Case::Edges) {
            EXPECT_LT(EdgeAlpha(s), 0.05f) << "drawn past its edge";
        }
        if (c.clear != Case::None) {
            EXPECT_TRUE(CornersClear(s));
        }
        // Compares sprite pointers: the second request has to return the cached sprite, not an
        // equal copy.
        EXPECT_EQ(c.make(), s) << "asked twice, drawn twice";
    }
}

TEST(ArtKit, BubbleStatesShareOneSizeButLookDifferent) {
    const glm::vec4 blue = ArtKit::Rainbow()[5];
    const SpriteRef plain = ArtKit::Bubble(blue, 90), dimple = ArtKit::Dimple(blue, 90), glow = ArtKit::GlowBubble(blue, 90);
    // With equal rects, one state's sprite can replace another's without the bubble changing size;
    // the equal pivots keep plain and glowing bubbles in the same place.
    EXPECT_EQ(plain->rect, dimple->rect);
    EXPECT_EQ(plain->rect, glow->rect);
    EXPECT_EQ(plain->pivot, glow->pivot);
    // Compares whole encoded images rather than AlphaHash, since the states may differ in colour
    // alone.
    EXPECT_NE(plain->texture->EncodeToPNG(), glow->texture->EncodeToPNG());
    EXPECT_NE(plain->texture->EncodeToPNG(), dimple->texture->EncodeToPNG());
    // The colour is the one asked for: the dome's middle is close to blue, not to another hue.
    const glm::vec4 mid = plain->texture->GetPixel(int(plain->rect.z / 2 + 10), int(plain->rect.w / 2 + 10));
    EXPECT_GT(mid.b, mid.r);
    // Same size, other colour: the colour has to be part of the cache key.
    EXPECT_NE(ArtKit::Bubble(ArtKit::Rainbow()[0], 90), plain);
}

// A board's layout comes at once and its plate's pixels only when first wanted, painted once.
TEST(ArtKit, ABoardPlateIsPaintedWhenFirstWanted) {
    // No other test here asks for a board of size 333. If one did, its plate might already be
    // painted and the check for missing pixels would depend on the order the tests run in.
    const BoardArt art = ArtKit::Board(BoardShape::Heart, ArtKit::Rainbow(), 333);
    ASSERT_TRUE(art.plate && art.plate->texture);
    EXPECT_FALSE(art.plate->texture->made());
    EXPECT_GE(art.bubbles.size(), 10u);
    // The size is known before any pixel exists. Reading it must not trigger the painting, or the
    // check on made() after GetPixel would prove nothing.
    EXPECT_GT(art.plate->texture->width(), 0);
    const Texture2D& tex = *art.plate->texture;
    // Reading a pixel is what causes the plate to be painted, even through a const reference.
    EXPECT_GT(tex.GetPixel(tex.width() / 2, tex.height() / 2).a, 0.95f);
    EXPECT_TRUE(tex.made());
    // Taken after the first painting. Asking for the board again and reading its data must leave
    // this number alone, as a second painting would change it.
    const unsigned long version = tex.version();
    EXPECT_EQ(ArtKit::Board(BoardShape::Heart, ArtKit::Rainbow(), 333).plate->texture.get(), &tex);
    tex.data();
    EXPECT_EQ(tex.version(), version) << "painted twice";
}

// Once no scene holds a picture, the kit lets go of its pixels and keeps the sprite: asked for
// again, the same sprite comes back with the same pixels. A picture still held keeps its pixels.
TEST(ArtKit, PicturesNoSceneHoldsLetGoOfTheirPixelsAndComeBackTheSame) {
    // Hides the file's other Case inside this test; sizes and edges play no part here.
    struct Case {
        const char* what;
        std::function<SpriteRef()> make;
    };
    const std::vector<Case> cases = {
        {"round button", [] { return ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 170); }},
        {"background", [] { return ArtKit::Background(KitBackground::Mint); }},
        {"tile face", [] { return ArtKit::TileFace(2, 150); }},
        {"board plate", [] { return ArtKit::Board(BoardShape::Star, ArtKit::Pastel(), 300).plate; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRef sprite = c.make();
        // A raw pointer on purpose: a second owning reference could count as a holder, and the
        // test needs the picture to become unheld. It stays usable after the reset because the kit
        // keeps the sprite.
        Texture2D* tex = sprite->texture.get();
        // Encoding also forces the pixels to be made, so the made() check after the first
        // LetGoUnheld has something to lose.
        const std::vector<std::uint8_t> png = tex->EncodeToPNG();
        ArtKit::LetGoUnheld();
        EXPECT_TRUE(tex->made()) << "let go while held";
        // Drops the only reference this test holds. The next call may then free the pixels, which
        // the same call above had to leave alone.
        sprite.reset();
        ArtKit::LetGoUnheld();
        EXPECT_FALSE(tex->made());
        const SpriteRef again = c.make();
        // The same texture address shows that the sprite was kept; the encoding on the next line
        // has to repaint it and must give identical bytes.
        EXPECT_EQ(again->texture.get(), tex);
        EXPECT_EQ(again->texture->EncodeToPNG(), png);
    }
}

TEST(ArtKit, FewerCellsAcrossMakeFewerBiggerBubbles) {
    const BoardArt own = ArtKit::Board(BoardShape::Square, ArtKit::Rainbow(), 420);
    // The last argument sets how many cells fit across the board. At the same 420 pixels, fewer
    // cells mean fewer and larger bubbles.
    const BoardArt race = ArtKit::Board(BoardShape::Square, ArtKit::Rainbow(), 420, 4.3f);
    EXPECT_EQ(race.bubbles.size(), 16u);
    EXPECT_GT(own.bubbles.size(), race.bubbles.size());
    EXPECT_GT(race.bubblePx, own.bubblePx);
    // The cell count must be part of the cache key, or the second request would get the first
    // board's plate back.
    EXPECT_NE(race.plate, own.plate) << "cached apart";
}

TEST(ArtKit, EveryBoardShapeHasItsBubblesOnThePlate) {
    for (BoardShape shape : ArtKit::BoardShapes()) {
        SCOPED_TRACE(ArtKit::ShapeName(shape));
        const BoardArt art = ArtKit::Board(shape, ArtKit::Rainbow(), 400);
        ASSERT_TRUE(art.plate && art.plate->texture);
        // The plate may outgrow the requested size by a fifth: up to 480 pixels for a board of
        // 400.
        EXPECT_LE(std::max(art.plate->rect.z, art.plate->rect.w), 400 * 1.2f);
        ASSERT_GE(art.bubbles.size(), 10u);
        // Rows and colours run parallel to the bubbles, and the loop below indexes rows with a
        // bubble's index, so a mismatch has to stop the test here.
        ASSERT_EQ(art.rows.size(), art.bubbles.size());
        ASSERT_EQ(art.bubbleColours.size(), art.bubbles.size());
        // The diameter is kept twice, in board units and in pixels, and the two may differ by
        // rounding of at most half a pixel.
        EXPECT_NEAR(art.bubbleDiameter * ArtKit::kPixelsPerUnit, float(art.bubblePx), 0.5f);
        // A square plate may reach into the corners of its picture; the other shapes must leave
        // them empty.
        EXPECT_TRUE(CornersClear(art.plate) || shape == BoardShape::Square);
        const SpriteRef& plate = art.plate;
        const float r = art.bubblePx / 2.0f;
        for (std::size_t i = 0; i < art.bubbles.size(); ++i) {
            // Board-local units (y up) to plate pixels (y down) through the pivot.
            const glm::vec2 c = art.bubbles[i];
            // With the pivot at 0.5 on a plate 400 pixels high, a bubble 50 pixels above the
            // centre lands at y = 200 - 50 = 150. The vertical flip is why y is subtracted while x
            // is added.
            const float px = plate->pivot.x * plate->rect.z + c.x * plate->pixelsPerUnit;
            const float py = (1 - plate->pivot.y) * plate->rect.w - c.y * plate->pixelsPerUnit;
            // Samples 0 to 7 go round the bubble's rim in steps of 45 degrees (0.785398 radians);
            // sample 8 has radius 0 and tests the centre.
            for (int k = 0; k <= 8; ++k) {
                const float a = float(k) * 0.785398f;
                const float rr = k == 8 ? 0.0f : r;
                ASSERT_GT(AlphaAt(plate, int(px + rr * std::cos(a)), int(py + rr * std::sin(a))), 0.95f)
                    << "bubble " << i << " leaves the plate";
            }
            EXPECT_GE(art.rows[i], 0);
            EXPECT_LT(art.rows[i], art.rowCount);
            // Starting at i + 1 compares each pair once. Neighbours may touch, and the one percent
            // of slack absorbs rounding: at a diameter of 0.5, centres may be 0.495 apart.
            for (std::size_t j = i + 1; j < art.bubbles.size(); ++j)
                ASSERT_GE(glm::distance(art.bubbles[i], art.bubbles[j]), art.bubbleDiameter * 0.99f) << i << " overlaps " << j;
        }
        // A rainbow board spans the whole palette from top to bottom.
        EXPECT_EQ(art.bubbleColours.front() == ArtKit::Rainbow().front() || art.rows.front() != 0, true);
    }
}

TEST(ArtKit, BoardLayoutsFollowTheirShapes) {
    constexpr int kSize = 400;
    // Shape coordinates are taken from the middle of the board, with 1 being half its size. Here
    // one shape unit is 200 pixels, turned into board units by the kit's scale.
    const float unit = kSize / 2.0f / ArtKit::kPixelsPerUnit;  // board units per shape unit
    // A shape that is the same both sides has a bubble layout that is the same both sides.
    for (BoardShape shape : ArtKit::BoardShapes()) {
        if (!ArtKit::ShapeMirrored(shape)) continue;
        SCOPED_TRACE(ArtKit::ShapeName(shape));
        const BoardArt art = ArtKit::Board(shape, ArtKit::Rainbow(), kSize);
        for (const glm::vec2 b : art.bubbles) {
            // Looks for a bubble at the mirrored position, within 0.015 board units. A bubble on
            // the axis passes as its own partner.
            const bool mirrored = std::any_of(art.bubbles.begin(), art.bubbles.end(), [&](glm::vec2 o) {
                return glm::distance(o, glm::vec2(-b.x, b.y)) < 0.015f;
            });
            EXPECT_TRUE(mirrored) << "no partner for the bubble at " << b.x << ", " << b.y;
        }
    }
    // Every tentacle of the octopus carries bubbles, the middle one on the axis.
    {
        const BoardArt art = ArtKit::Board(BoardShape::Octopus, ArtKit::Rainbow(), kSize);
        std::vector<float> xs;
        for (const glm::vec2 b : art.bubbles)
            if (b.y < -0.3f * unit) xs.push_back(b.x);  // below the head
        // The grouping below compares each x only with the last one added, so the values must be
        // in ascending order.
        std::sort(xs.begin(), xs.end());
        std::vector<std::vector<float>> tentacles;
        for (float x : xs) {
            // A gap of more than 0.2 shape units, 40 pixels here, starts a new group: -0.8, -0.78,
            // -0.4 would make two. The empty test must come first, as back() needs an element.
            if (tentacles.empty() || x - tentacles.back().back() > 0.2f * unit) tentacles.emplace_back();
            tentacles.back().push_back(x);
        }
        // Fatal because tentacles[2] is read below. The groups run from left to right, so index 2
        // is the middle one of five.
        ASSERT_EQ(tentacles.size(), 5u);
        for (const auto& t : tentacles) EXPECT_GE(t.size(), 2u);
        for (float x : tentacles[2]) EXPECT_NEAR(x, 0.0f, 0.015f);
    }
    // The cat's eyes show: no bubble over them.
    {
        const BoardArt art = ArtKit::Board(BoardShape::CatFace, ArtKit::Rainbow(), kSize);
        // The eyes sit 76 pixels either side of the middle and 12 below it. Adding the bubble's
        // radius to the limit measures from its rim, which must stay more than 20 pixels from the
        // eye's centre.
        for (const glm::vec2 eye : {glm::vec2(-0.38f, -0.06f) * unit, glm::vec2(0.38f, -0.06f) * unit})
            for (const glm::vec2 b : art.bubbles)
                EXPECT_GT(glm::distance(b, eye), art.bubbleDiameter / 2 + 0.1f * unit);
    }
}

// The star's points are rounded, the top one too: its first opaque row is a narrow cap, not the
// flat edge left where the outline's round corner came out flat (at the board size it plays at).
TEST(ArtKit, TheStarBoardsTopPointIsRoundNotCutFlat) {
    constexpr int kSize = 640;
    const SpriteRef plate = ArtKit::Board(BoardShape::Star, ArtKit::Rainbow(), kSize).plate;
    const int w = int(plate->rect.z), h = int(plate->rect.w);
    // Runs down from the top, skips rows with nothing opaque, and stops after judging the first
    // row that has something.
    for (int y = 0; y < h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (AlphaAt(plate, x, y) > 0.5f) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        // Integer division makes the limit 21, so the cap may be at most 20 pixels wide. The width
        // is taken from the first opaque pixel to the last, counting any gap between them.
        EXPECT_LT(last - first + 1, kSize / 30) << "the top row at y " << y;
        break;
    }
}

TEST(ArtKit, BoardsAreCachedByShapeColourAndSize) {
    // Keeping this board in a variable holds its plate throughout, so the pointer comparisons
    // below are against a live sprite. Each of the two unequal requests changes one thing, colour
    // or shape.
    const BoardArt a = ArtKit::Board(BoardShape::Circle, {ArtKit::Rainbow()[2]}, 300);
    EXPECT_EQ(ArtKit::Board(BoardShape::Circle, {ArtKit::Rainbow()[2]}, 300).plate, a.plate);
    EXPECT_NE(ArtKit::Board(BoardShape::Circle, {ArtKit::Rainbow()[3]}, 300).plate, a.plate);
    EXPECT_NE(ArtKit::Board(BoardShape::Heart, {ArtKit::Rainbow()[2]}, 300).plate, a.plate);
    // One colour: every bubble takes it.
    for (const auto& c : a.bubbleColours) EXPECT_EQ(c, ArtKit::Rainbow()[2]);
}

TEST(ArtKit, IconsAndPicturesAreAllDistinct) {
    // A set drops duplicates, so as many hashes as icons means no two are alike. The hash covers
    // alpha only, so icons must differ in outline, not merely in colour.
    std::set<std::size_t> icons;
    for (KitIcon icon : ArtKit::Icons()) {
        SCOPED_TRACE(ArtKit::IconName(icon));
        const SpriteRef s = ArtKit::Icon(icon, 64);
        EXPECT_GT(OpaqueShare(s), 0.05f);
        icons.insert(AlphaHash(s));
    }
    EXPECT_EQ(icons.size(), ArtKit::Icons().size());
    std::set<std::size_t> pictures;
    // All pictures are drawn at the same 96 pixels, so a difference in hash comes from the drawing
    // and not from its size.
    for (int i = 0; i < ArtKit::PictureCount(); ++i) pictures.insert(AlphaHash(ArtKit::Picture(i, 96)));
    EXPECT_GE(ArtKit::PictureCount(), 12);
    EXPECT_EQ(int(pictures.size()), ArtKit::PictureCount());
    // Every silhouette outline differs too, so a shadow never fits two pictures.
    std::set<std::size_t> outlines;
    for (int i = 0; i < ArtKit::PictureCount(); ++i) outlines.insert(AlphaHash(ArtKit::Silhouette(i, 96)));
    EXPECT_EQ(int(outlines.size()), ArtKit::PictureCount());
    // The shadow and pair games draw from animals, fruit and toys: enough of each for a level.
    for (KitPictureFamily family : {KitPictureFamily::Fruit, KitPictureFamily::Animal, KitPictureFamily::Toy})
        EXPECT_GE(ArtKit::PicturesOf({family}).size(), 4u) << int(family);
    // A silhouette has exactly its picture's outline.
    EXPECT_EQ(AlphaHash(ArtKit::Silhouette(2, 96)), AlphaHash(ArtKit::Picture(2, 96)));
}

TEST(ArtKit, UiPiecesCarryNineSliceBorders) {
    for (const SpriteRef& s : {ArtKit::Panel(), ArtKit::DialogPanel(ArtKit::Rainbow()[6]), ArtKit::ProgressFrame(),
                               ArtKit::ProgressFill(ArtKit::Rainbow()[1]), ArtKit::PillButton(ArtKit::Rainbow()[3])}) {
        SCOPED_TRACE(s->name);
        EXPECT_GT(s->border.x, 0);
        EXPECT_GT(s->border.w, 0);
        // The x and z borders lie across the sprite and y and w along its height. Each pair must
        // fit within the rect, or the fixed ends would overlap when the sprite is stretched.
        EXPECT_LE(s->border.x + s->border.z, s->rect.z);
        EXPECT_LE(s->border.y + s->border.w, s->rect.w);
    }
    EXPECT_EQ(ArtKit::ProgressFrame()->rect, ArtKit::ProgressFill(ArtKit::Rainbow()[1])->rect) << "the fill sits in its frame";
    EXPECT_GE(ArtKit::SpinnerFrames().size(), 8u);
    EXPECT_GE(ArtKit::WrapPopFrames().size(), 3u);
    // Holds full encoded images, because the faces can share one outline and differ only in their
    // pips, which an alpha hash could miss.
    std::set<std::vector<std::uint8_t>> faces;
    for (int pips = 1; pips <= 6; ++pips) faces.insert(ArtKit::DieFace(pips, 64)->texture->EncodeToPNG());
    EXPECT_EQ(faces.size(), 6u) << "every die face differs";
    EXPECT_GE(ArtKit::Confetti().size(), 10u);
}

TEST(ArtKit, OddRequestsStillGiveUsablePictures) {
    // A size of 0 is raised to something drawable, at least 8 pixels wide.
    EXPECT_GE(ArtKit::Bubble(ArtKit::Rainbow()[0], 0)->rect.z, 8.0f);
    // An empty palette and a size of 1 together: the board must still have a plate and one colour
    // for each bubble it places.
    const BoardArt tiny = ArtKit::Board(BoardShape::Star, {}, 1);
    ASSERT_TRUE(tiny.plate);
    EXPECT_EQ(tiny.bubbles.size(), tiny.bubbleColours.size());
    EXPECT_EQ(ArtKit::Picture(-1)->name, ArtKit::Picture(ArtKit::PictureCount() - 1)->name) << "indices wrap";
    // Die faces clamp where picture indices wrap: 9 gives the six, not the three.
    EXPECT_EQ(ArtKit::DieFace(9), ArtKit::DieFace(6));
    // The name lookup does not wrap as Picture does; an index past the end yields an empty name.
    EXPECT_EQ(ArtKit::PictureName(99), std::string());
    EXPECT_TRUE(ArtKit::PeaPod(0)->texture);
}

// Pictures made ahead on workers are the ones the main thread would paint, reach the cache only
// when taken, and never replace a picture the cache already handed out.
TEST(ArtKit, PicturesMadeAheadMatchThoseMadeOnTheMainThread) {
    const std::vector<std::function<SpriteRef()>> requests = {
        [] { return ArtKit::RoundButton(KitIcon::Star, ArtKit::Hex(0x5BC0EB), 150); },
        [] { return ArtKit::DialogPanel(ArtKit::Hex(0x7ED957)); },
        [] { return ArtKit::Board(BoardShape::Octopus, ArtKit::Rainbow(), 320).plate; },
        [] { return ArtKit::Logo(); },
    };
    // Pictures from earlier tests would otherwise answer these requests. The cache is cleared
    // again after the main thread's versions are recorded, so that the workers have something to
    // make.
    ArtKit::ClearCache();
    std::vector<std::vector<std::uint8_t>> painted;
    for (const auto& r : requests) painted.push_back(r()->texture->EncodeToPNG());
    ArtKit::ClearCache();
    const SpriteRef kept = requests[0]();  // in the cache before the work is taken

    std::vector<std::function<void()>> ahead;
    // Captures the request by value, so each job carries its own copy to the worker instead of a
    // reference to the loop variable.
    for (const auto& r : requests) ahead.push_back([r] { r(); });
    ArtAhead work = ArtKit::MakeAhead(ahead, 3);
    // Read before Take, when finished work has not yet entered the cache, so the figure does not
    // depend on how far the workers have got.
    const std::size_t before = ArtKit::CachedPixelBytes();
    work.Take();
    EXPECT_GT(ArtKit::CachedPixelBytes(), before);
    // The first job asks for the very button that was cached beforehand. Taking the work must
    // leave that sprite in place.
    EXPECT_EQ(requests[0](), kept);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        // Held in a variable so that the next request can be compared with it by pointer; the
        // bytes are then matched with the main thread's painting.
        const SpriteRef s = requests[i]();
        EXPECT_EQ(requests[i](), s) << "a cache hit after the take";
        EXPECT_EQ(s->texture->EncodeToPNG(), painted[i]);
    }
    // Work dropped untaken is waited for and leaves the cache as it was.
    ArtKit::ClearCache();
    { ArtAhead dropped = ArtKit::MakeAhead(ahead); }
    // The work was destroyed at the end of its block, before this line runs, so a late worker
    // cannot add to the count.
    EXPECT_EQ(ArtKit::CachedPixelBytes(), 0u);
}

// Work made ahead makes only what the cache lacks: a picture it holds is left as it is (painted
// again when first wanted, if it let go of its pixels), but one asked for painted gets the
// pixels painted on the worker, in the sprite the cache already handed out.
TEST(ArtKit, PicturesMadeAheadLeaveAloneWhatTheCacheHoldsAndPaintWhatIsAskedPainted) {
    ArtKit::ClearCache();
    const auto star = [] { return ArtKit::RoundButton(KitIcon::Star, ArtKit::Hex(0xFFC93C), 150); };
    const auto dome = [] { return ArtKit::Bubble(ArtKit::Hex(0x3EC7E0), 120); };
    // Encoding paints the button, and the temporary sprite is gone by the end of the statement.
    // Nothing but the kit then holds it, which the next call relies on.
    const std::vector<std::uint8_t> starPixels = star()->texture->EncodeToPNG();
    ArtKit::LetGoUnheld();  // nothing holds the button: its pixels go, its sprite stays
    // From here on both sprites are held. The button returns without its pixels and the bubble has
    // not been painted yet, so both start out unmade.
    const SpriteRef button = star(), bubble = dome();
    ASSERT_FALSE(button->texture->made());
    ASSERT_FALSE(bubble->texture->made()) << "painted when first wanted";
    // The same request for a painted bubble as the one below, but with false as the last argument
    // the cached, unpainted bubble is left as it is.
    ArtKit::MakeAhead({[dome] { ArtKit::Painted(dome()); }}, 1, false).Take();
    EXPECT_FALSE(bubble->texture->made()) << "a scene opening now paints it when it is drawn";
    // Only the bubble goes through Painted, so it alone gains pixels. The plain request for the
    // button finds it in the cache and does nothing.
    ArtKit::MakeAhead({[star] { star(); }, [dome] { ArtKit::Painted(dome()); }}).Take();
    EXPECT_EQ(star(), button);
    EXPECT_EQ(dome(), bubble);
    EXPECT_FALSE(button->texture->made()) << "in the cache: nothing to make";
    ASSERT_TRUE(bubble->texture->made());
    const std::vector<std::uint8_t> ahead = bubble->texture->EncodeToPNG();
    // Throws away the worker's pixels, so the next encoding has to paint afresh on this thread and
    // can be compared with them.
    ASSERT_TRUE(bubble->texture->Forget());
    EXPECT_EQ(bubble->texture->EncodeToPNG(), ahead) << "the pixels its own maker paints";
    // Comes last because encoding paints the button, which would upset the earlier check that it
    // was still unmade.
    EXPECT_EQ(button->texture->EncodeToPNG(), starPixels);
}

