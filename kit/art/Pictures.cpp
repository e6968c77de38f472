// Pictures for the puzzle games, their silhouettes, memory tiles and the tutorial hand.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

namespace ArtDetail {
// Runs `path` to build a shape, fills it with a top-to-bottom gradient of `colour`, and strokes it
// in ink when `outline` is above zero. `path` adds to whatever path the context already holds, so
// the context must have none pending on entry, and either branch leaves none behind. The source
// colour stays changed, and so do the line width and join when an outline is drawn.
void Blob(cairo_t* cr, const std::function<void()>& path, glm::vec4 colour, double outline) {
    path();
    double x1, y1, x2, y2;
    // The extents come back in user space, so the gradient spans this shape's own height: the
    // lightened tone sits at its top edge and the darkened one at its bottom, wherever the shape
    // is placed.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
    Stop(g, 0.0, Lighten(colour, 0.3f));
    Stop(g, 1.0, Darken(colour, 0.15f));
    cairo_set_source(cr, g);
    // The path must survive the fill because the outline strokes the same one. The stroke comes
    // second and is centred on the edge, so half its width lies over the fill and half outside it.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so this only gives up the local
    // one.
    cairo_pattern_destroy(g);
    if (outline > 0) {
        Set(cr, kInk);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // The preserving fill left the path in place. Without this, the next shape drawn would be
        // joined to it and filled together with it.
        cairo_new_path(cr);
    }
}
// Lays a mostly opaque white ellipse over what is already painted, so it has to come after the
// shape it lights. The radii are in the caller's units, and `angle` is in radians.
void Shine(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
    Ellipse(cr, x, y, rx, ry, angle);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}
// Two shiny eyes, a smile and rosy cheeks.
void Face(cairo_t* cr, double x, double y, double s, bool cheeks) {
    // `side` takes -1 and then 1, which mirrors the eye and the cheek about `x`.
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, x + side * 0.26 * s, y, 0.075 * s, 0.1 * s);
        Set(cr, kInk);
        cairo_fill(cr);
        // The glint's own offset is not multiplied by `side`, so both eyes catch the light on
        // their upper left instead of mirroring each other.
        Circle(cr, x + side * 0.26 * s - 0.025 * s, y - 0.035 * s, 0.03 * s);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        if (cheeks) {
            Ellipse(cr, x + side * 0.42 * s, y + 0.14 * s, 0.1 * s, 0.06 * s);
            // Half-transparent, so the cheeks take on some of the colour beneath them.
            cairo_set_source_rgba(cr, 1.0, 0.45, 0.55, 0.5);
            cairo_fill(cr);
        }
    }
    // With y pointing down, angles from 0.15 to 0.85 of pi pass through the lowest point of the
    // circle, which makes the curve a smile. The fills above have cleared the path, so no stray
    // line runs into the arc's start.
    cairo_arc(cr, x, y + 0.1 * s, 0.1 * s, 0.15 * kPi, 0.85 * kPi);
    Set(cr, kInk);
    cairo_set_line_width(cr, 0.045 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace ArtDetail

namespace {
// New pictures join at the end, so a picture keeps its index (the memory deal counts on them).
const char* kPictureNames[] = {"apple", "strawberry", "watermelon", "cat",   "fish",  "chick",  "star",
                               "heart", "mushroom",   "flower",     "bear",  "sun",   "banana", "pear",
                               "frog",  "bunny",      "ball",       "duck",  "kite",  "rocket"};
// Taken from the name table, so a name added there also widens the index wrapping and the loop in
// `PicturesOf`.
constexpr int kPictureCount = int(std::size(kPictureNames));
// Matched to `kPictureNames` by position: entry 12 is Fruit because name 12 is the banana. A new
// picture needs its entry at the same place in both tables and a case with that number in
// `DrawPictureByIndex`.
constexpr KitPictureFamily kFamilies[] = {
    KitPictureFamily::Fruit,  KitPictureFamily::Fruit,  KitPictureFamily::Fruit,  KitPictureFamily::Animal,
    KitPictureFamily::Animal, KitPictureFamily::Animal, KitPictureFamily::Nature, KitPictureFamily::Nature,
    KitPictureFamily::Nature, KitPictureFamily::Nature, KitPictureFamily::Animal, KitPictureFamily::Nature,
    KitPictureFamily::Fruit,  KitPictureFamily::Fruit,  KitPictureFamily::Animal, KitPictureFamily::Animal,
    KitPictureFamily::Toy,    KitPictureFamily::Toy,    KitPictureFamily::Toy,    KitPictureFamily::Toy,
};
// Catches a name without a family or the reverse. It compares lengths only, so neither a wrong
// order nor a missing drawing case stops the build.
static_assert(std::size(kFamilies) == std::size(kPictureNames));

}  // namespace

namespace ArtDetail {
// Draws one picture around the origin in a space of roughly -1 to 1 with y down. The caller moves
// and scales the context first, and line widths scale with it. Parts are painted back to front, so
// the order of calls within a case decides what covers what. Line style and source are left
// changed.
void DrawPictureByIndex(cairo_t* cr, int index) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (index) {
        case 0: {  // apple
            // The stem comes first so that the body, whose dip is also at y -0.5, covers its lower
            // end.
            cairo_move_to(cr, 0.02, -0.5);
            cairo_curve_to(cr, 0.0, -0.72, 0.06, -0.85, 0.16, -0.92);
            Set(cr, Hex(0x8B5A3C));
            cairo_set_line_width(cr, 0.1);
            cairo_stroke(cr);
            Blob(cr, [&] { Ellipse(cr, 0.3, -0.72, 0.22, 0.1, -0.5); }, ArtKit::Hex(0x6BD968), 0.05);
            // The shape lambdas capture by reference, which works because `Blob` runs them before
            // it returns.
            Blob(cr, [&] {
                cairo_move_to(cr, 0, -0.5);
                cairo_curve_to(cr, -0.35, -0.78, -0.85, -0.55, -0.82, -0.05);
                cairo_curve_to(cr, -0.8, 0.5, -0.4, 0.88, 0, 0.78);
                cairo_curve_to(cr, 0.4, 0.88, 0.8, 0.5, 0.82, -0.05);
                cairo_curve_to(cr, 0.85, -0.55, 0.35, -0.78, 0, -0.5);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xFF4D5E));
            Shine(cr, -0.42, -0.22, 0.16, 0.09, -1.0);
            Face(cr, 0, 0.18, 0.9);
            break;
        }
        case 1: {  // strawberry
            Blob(cr, [&] {
                cairo_move_to(cr, 0, 0.88);
                cairo_curve_to(cr, -0.55, 0.62, -0.85, 0.05, -0.72, -0.32);
                cairo_curve_to(cr, -0.58, -0.66, 0.58, -0.66, 0.72, -0.32);
                cairo_curve_to(cr, 0.85, 0.05, 0.55, 0.62, 0, 0.88);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xFF4D6D));
            for (int i = 0; i < 9; ++i) {
                // Nine seeds in three rows of three, with the middle row shifted right by 0.1. The
                // factor used for the ellipse below pulls lower rows inward to follow the taper:
                // the last row's outer seeds move from 0.45 to 0.27 either side of the centre.
                const double x = -0.45 + (i % 3) * 0.45 + (i / 3 % 2) * 0.1, y = -0.15 + (i / 3) * 0.3;
                // The middle seed would land at about (0.08, 0.15), between the eyes of the face,
                // so it is left out.
                if (i == 4) continue;
                Ellipse(cr, x * (1 - (i / 3) * 0.2), y, 0.04, 0.06);
                Set(cr, ArtKit::Hex(0xFFE680));
                cairo_fill(cr);
            }
            for (int i = 0; i < 5; ++i) {
                // Runs from pi to two pi in quarter-pi steps. With y down, that half of the circle
                // is the upper one, so the five leaves fan from left over the top to right, each
                // turned to point outward.
                const double a = kPi + i * kPi / 4;
                Blob(cr, [&] { Ellipse(cr, 0.26 * std::cos(a), -0.58 + 0.14 * std::sin(a), 0.2, 0.08, a); }, ArtKit::Hex(0x5CCB5F), 0.05);
            }
            Face(cr, 0, 0.22, 0.8);
            break;
        }
        case 2: {  // watermelon slice
            // A half disc with its flat side up at y -0.2. Going from pi down to 0 takes the arc
            // through the bottom, and closing the path adds the straight top edge. The rind, the
            // pale layer and the flesh differ only in radius.
            auto slice = [&](double r) {
                cairo_move_to(cr, -r, -0.2);
                cairo_arc_negative(cr, 0, -0.2, r, kPi, 0);
                cairo_close_path(cr);
            };
            Blob(cr, [&] { slice(0.9); }, ArtKit::Hex(0x4CC35A));
            slice(0.78);
            Set(cr, ArtKit::Hex(0xF4FFE8));
            cairo_fill(cr);
            slice(0.7);
            Set(cr, ArtKit::Hex(0xFF5A6E));
            cairo_fill(cr);
            for (int i = 0; i < 5; ++i) {
                const double a = kPi * (0.2 + i * 0.15);
                Ellipse(cr, 0.45 * std::cos(a), -0.2 + 0.45 * std::sin(a), 0.035, 0.06, a);
                Set(cr, kInk);
                cairo_fill(cr);
            }
            // The inner layers share the flat top edge with the rind, so their fills cover part of
            // the outline there. Stroking the full slice again brings it back.
            slice(0.9);
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.07);
            cairo_stroke(cr);
            Face(cr, 0, 0.0, 0.7, true);
            break;
        }
        case 3: {  // cat
            const glm::vec4 fur = ArtKit::Hex(0xFFB35C);
            // Both ears are done before the head, which then hides their lower corners. The pink
            // inner triangle follows its ear at once, so it lies on the fur.
            for (int side = -1; side <= 1; side += 2) {
                Blob(cr, [&] { Polygon(cr, {{side * 0.78, -0.05}, {side * 0.66, -0.86}, {side * 0.2, -0.52}}); }, fur);
                Polygon(cr, {{side * 0.64, -0.2}, {side * 0.6, -0.66}, {side * 0.34, -0.48}});
                Set(cr, ArtKit::Hex(0xFFB3C6));
                cairo_fill(cr);
            }
            Blob(cr, [&] { Ellipse(cr, 0, 0.12, 0.85, 0.68); }, fur);
            Face(cr, 0, 0.06, 1.0);
            Polygon(cr, {{-0.06, 0.12}, {0.06, 0.12}, {0, 0.19}});
            Set(cr, ArtKit::Hex(0xFF7A9A));
            cairo_fill(cr);
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.03);
            // The four whiskers are separate segments gathered in one path, and the single stroke
            // after the loop draws them all.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, side * 0.5, 0.22);
                cairo_line_to(cr, side * 0.92, 0.16);
                cairo_move_to(cr, side * 0.5, 0.3);
                cairo_line_to(cr, side * 0.9, 0.34);
            }
            cairo_stroke(cr);
            break;
        }
        case 4: {  // fish
            // The tail goes before the body, so the body covers its inner tip. The back fin goes
            // after and lies on top. The fish is seen from the side, so it gets a single eye of
            // its own instead of `Face`.
            Blob(cr, [&] { Polygon(cr, {{0.45, 0}, {0.92, -0.42}, {0.92, 0.42}}); }, ArtKit::Hex(0x3EA6F0));
            Blob(cr, [&] { Ellipse(cr, -0.12, 0, 0.66, 0.48); }, ArtKit::Hex(0x5CC8FF));
            Blob(cr, [&] { Polygon(cr, {{-0.2, -0.42}, {0.12, -0.7}, {0.2, -0.38}}); }, ArtKit::Hex(0x3EA6F0), 0.05);
            cairo_set_line_width(cr, 0.04);
            Set(cr, WithAlpha(kInk, 0.5f));
            // An arc of 0.9 radians either side of angle 0, so it bulges right, towards the tail.
            cairo_arc(cr, 0.15, 0, 0.28, -0.9, 0.9);
            cairo_stroke(cr);
            Circle(cr, -0.45, -0.1, 0.09);
            Set(cr, kInk);
            cairo_fill(cr);
            Circle(cr, -0.48, -0.13, 0.035);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            Shine(cr, -0.3, -0.28, 0.14, 0.06, -0.3);
            // Each bubble is higher and larger than the last: the radii are 0.05, 0.07 and 0.09.
            for (int i = 0; i < 3; ++i) {
                Circle(cr, -0.64 + i * 0.1, -0.5 - i * 0.14, 0.05 + i * 0.02);
                Set(cr, ArtKit::Hex(0x9EE3EF));
                cairo_set_line_width(cr, 0.03);
                cairo_stroke(cr);
            }
            break;
        }
        case 5: {  // chick
            Blob(cr, [&] { Circle(cr, 0, 0.08, 0.72); }, ArtKit::Hex(0xFFD93B));
            Blob(cr, [&] { Ellipse(cr, 0.52, 0.2, 0.2, 0.13, -0.6); }, ArtKit::Hex(0xF7C21E), 0.05);
            Blob(cr, [&] { Ellipse(cr, -0.52, 0.2, 0.2, 0.13, 0.6); }, ArtKit::Hex(0xF7C21E), 0.05);
            // The tuft starts at y -0.64, exactly the top of the body circle: 0.08 - 0.72.
            cairo_move_to(cr, 0, -0.64);
            cairo_curve_to(cr, -0.05, -0.85, 0.12, -0.9, 0.1, -0.78);
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.05);
            cairo_stroke(cr);
            Face(cr, 0, -0.05, 0.9);
            // The beak follows the face because they overlap: the smile reaches down to y 0.13 and
            // the beak starts at 0.12.
            Blob(cr, [&] { Polygon(cr, {{-0.1, 0.12}, {0.1, 0.12}, {0, 0.28}}); }, ArtKit::Hex(0xFF8A3D), 0.04);
            break;
        }
        case 6: {  // star
            Blob(cr, [&] { StarPath(cr, 0, 0.06, 0.9, 0.45); }, ArtKit::Hex(0xFFCF33), 0.09);
            Face(cr, 0, 0.1, 0.75);
            break;
        }
        case 7: {  // heart
            Blob(cr, [&] { HeartPath(cr, 0, 0.02, 0.85); }, ArtKit::Hex(0xFF6B9D));
            Shine(cr, -0.46, -0.4, 0.16, 0.09, -0.8);
            Face(cr, 0, 0.05, 0.8);
            break;
        }
        case 8: {  // mushroom
            Blob(cr, [&] {
                cairo_move_to(cr, -0.32, 0.05);
                cairo_curve_to(cr, -0.36, 0.5, -0.3, 0.82, 0, 0.82);
                cairo_curve_to(cr, 0.3, 0.82, 0.36, 0.5, 0.32, 0.05);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xFFF1DC));
            // The cap's lower edge bows down to about y 0.175 in the middle, below the stem's top
            // at 0.05, so painting it second hides where the stem ends.
            Blob(cr, [&] {
                cairo_move_to(cr, -0.88, 0.1);
                cairo_curve_to(cr, -0.9, -0.6, -0.4, -0.85, 0, -0.85);
                cairo_curve_to(cr, 0.4, -0.85, 0.9, -0.6, 0.88, 0.1);
                cairo_curve_to(cr, 0.5, 0.2, -0.5, 0.2, -0.88, 0.1);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xFF5252));
            Circle(cr, -0.45, -0.3, 0.14);
            Circle(cr, 0.12, -0.55, 0.12);
            Circle(cr, 0.5, -0.2, 0.12);
            Circle(cr, -0.05, -0.12, 0.09);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_fill(cr);
            Face(cr, 0, 0.45, 0.55, true);
            break;
        }
        case 9: {  // flower
            for (int i = 0; i < 6; ++i) {
                // The first petal points straight up and the rest follow at 60-degree steps. A
                // petal's inner end lies 0.14 from the centre (0.5 - 0.36), so the disc of radius
                // 0.38 painted afterwards covers where they meet.
                const double a = i * kPi / 3 - kPi / 2;
                Blob(cr, [&] { Ellipse(cr, 0.5 * std::cos(a), 0.5 * std::sin(a), 0.36, 0.3, a); }, ArtKit::Hex(0xC38BFF), 0.06);
            }
            Blob(cr, [&] { Circle(cr, 0, 0, 0.38); }, ArtKit::Hex(0xFFD93B));
            Face(cr, 0, -0.02, 0.55, false);
            break;
        }
        case 10: {  // bear
            const glm::vec4 fur = ArtKit::Hex(0xC98A5A);
            for (int side = -1; side <= 1; side += 2) {
                Blob(cr, [&] { Circle(cr, side * 0.58, -0.52, 0.26); }, fur);
                Circle(cr, side * 0.58, -0.52, 0.13);
                Set(cr, ArtKit::Hex(0xF2C09A));
                cairo_fill(cr);
            }
            Blob(cr, [&] { Ellipse(cr, 0, 0.08, 0.8, 0.7); }, fur);
            Blob(cr, [&] { Ellipse(cr, 0, 0.32, 0.3, 0.22); }, ArtKit::Hex(0xF2D2B3), 0.05);
            Ellipse(cr, 0, 0.24, 0.1, 0.07);
            Set(cr, kInk);
            cairo_fill(cr);
            Face(cr, 0, -0.05, 1.0, true);
            break;
        }
        case 11: {  // sun
            for (int i = 0; i < 10; ++i) {
                const double a = i * kPi / 5;
                // Each ray is drawn pointing up in a turned space. Restoring afterwards keeps the
                // turns from adding up. The gradient turns too, so each ray is lightest at its
                // tip.
                cairo_save(cr);
                cairo_rotate(cr, a);
                Blob(cr, [&] { Polygon(cr, {{-0.13, -0.62}, {0, -0.92}, {0.13, -0.62}}); }, ArtKit::Hex(0xFFA53D), 0.05);
                cairo_restore(cr);
            }
            Blob(cr, [&] { Circle(cr, 0, 0, 0.6); }, ArtKit::Hex(0xFFD93B));
            Face(cr, 0, 0, 0.85);
            break;
        }
        case 12: {  // banana: a plump crescent whose middle is banana, so a finger finds it there
            Blob(cr, [&] {
                cairo_move_to(cr, -0.8, -0.62);
                cairo_curve_to(cr, -0.78, 0.3, 0.1, 0.78, 0.88, 0.22);
                cairo_curve_to(cr, 0.94, 0.1, 0.86, -0.02, 0.74, 0.02);
                cairo_curve_to(cr, 0.2, -0.2, -0.2, -0.3, -0.42, -0.7);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xFFE14D));
            Blob(cr, [&] { CairoCanvas::RoundedRect(cr, -0.74, -0.9, 0.22, 0.32, 0.06); }, ArtKit::Hex(0x9C7A3C), 0.05);
            Circle(cr, 0.86, 0.12, 0.06);
            Set(cr, ArtKit::Hex(0x7A5A2C));
            cairo_fill(cr);
            Shine(cr, -0.52, -0.2, 0.08, 0.18, -0.3);
            Face(cr, 0.02, 0.14, 0.55, true);
            break;
        }
        case 13: {  // pear
            // The stem's foot at y -0.62 lies just inside the body's top at -0.64, so the body
            // painted later covers it.
            cairo_move_to(cr, 0.0, -0.62);
            cairo_curve_to(cr, 0.0, -0.78, 0.04, -0.88, 0.12, -0.94);
            Set(cr, Hex(0x8B5A3C));
            cairo_set_line_width(cr, 0.09);
            cairo_stroke(cr);
            Blob(cr, [&] { Ellipse(cr, 0.26, -0.76, 0.18, 0.08, -0.4); }, ArtKit::Hex(0x6BD968), 0.05);
            Blob(cr, [&] {
                cairo_move_to(cr, 0, -0.64);
                cairo_curve_to(cr, -0.3, -0.64, -0.34, -0.3, -0.4, -0.1);
                cairo_curve_to(cr, -0.72, 0.2, -0.7, 0.86, 0, 0.86);
                cairo_curve_to(cr, 0.7, 0.86, 0.72, 0.2, 0.4, -0.1);
                cairo_curve_to(cr, 0.34, -0.3, 0.3, -0.64, 0, -0.64);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xB8E05A));
            Shine(cr, -0.3, 0.12, 0.1, 0.18, -0.3);
            Face(cr, 0, 0.38, 0.7, true);
            break;
        }
        case 14: {  // frog
            const glm::vec4 skin = ArtKit::Hex(0x6FD46B);
            // The frog builds its own face from parts, as its eyes sit on domes above the head and
            // its smile is wider than the one `Face` draws.
            Blob(cr, [&] { Ellipse(cr, 0, 0.2, 0.88, 0.6); }, skin);
            // The eye domes sit on top of the head.
            for (int side = -1; side <= 1; side += 2) {
                Blob(cr, [&] { Circle(cr, side * 0.42, -0.5, 0.27); }, skin);
                Circle(cr, side * 0.42, -0.5, 0.15);
                cairo_set_source_rgba(cr, 1, 1, 1, 1);
                cairo_fill(cr);
                Circle(cr, side * 0.42, -0.47, 0.08);
                Set(cr, kInk);
                cairo_fill(cr);
            }
            cairo_arc(cr, 0, 0.12, 0.4, 0.2 * kPi, 0.8 * kPi);
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.05);
            cairo_stroke(cr);
            for (int side = -1; side <= 1; side += 2) {
                Ellipse(cr, side * 0.56, 0.3, 0.1, 0.06);
                cairo_set_source_rgba(cr, 1.0, 0.45, 0.55, 0.5);
                cairo_fill(cr);
            }
            break;
        }
        case 15: {  // bunny
            const glm::vec4 fur = ArtKit::Hex(0xF4EEF8);
            for (int side = -1; side <= 1; side += 2) {
                Blob(cr, [&] { Ellipse(cr, side * 0.3, -0.52, 0.17, 0.42, side * 0.15); }, fur);
                Ellipse(cr, side * 0.3, -0.5, 0.08, 0.3, side * 0.15);
                Set(cr, ArtKit::Hex(0xFFB3C6));
                cairo_fill(cr);
            }
            Blob(cr, [&] { Ellipse(cr, 0, 0.3, 0.7, 0.58); }, fur);
            Face(cr, 0, 0.26, 0.9, true);
            Ellipse(cr, 0, 0.4, 0.07, 0.05);
            Set(cr, ArtKit::Hex(0xFF7A9A));
            cairo_fill(cr);
            break;
        }
        case 16: {  // beach ball
            const glm::vec4 bands[] = {ArtKit::Hex(0xFF5A6E), ArtKit::Hex(0xFFD93B), ArtKit::Hex(0x5CC8FF),
                                       ArtKit::Hex(0x6BD968)};
            // No outline yet: the coloured wedges reach the rim and would paint over its inner
            // half. The rim is stroked once they are done.
            Blob(cr, [&] { Circle(cr, 0, 0, 0.86); }, ArtKit::Hex(0xFFFFFF), 0.0);
            cairo_save(cr);
            Circle(cr, 0, 0, 0.86);
            // The wedges below have radius 1.0, so this clip trims them to the ball's 0.86. The
            // clip lasts until the restore, which must come before the rim is stroked or its outer
            // half would be cut off.
            cairo_clip(cr);
            for (int i = 0; i < 4; ++i) {
                // The wedges are centred on up, right, down and left. Each spans 0.76 radians,
                // about 44 degrees, which leaves white bands of about 46 degrees between them.
                const double a = -kPi / 2 + i * kPi / 2;
                cairo_move_to(cr, 0, 0);
                cairo_arc(cr, 0, 0, 1.0, a - 0.38, a + 0.38);
                cairo_close_path(cr);
                Set(cr, bands[i]);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            Circle(cr, 0, 0, 0.16);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            Circle(cr, 0, 0, 0.86);
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.07);
            cairo_stroke(cr);
            Shine(cr, -0.44, -0.44, 0.18, 0.09, -0.8);
            break;
        }
        case 17: {  // rubber duck
            Blob(cr, [&] {
                cairo_move_to(cr, -0.86, 0.08);
                cairo_curve_to(cr, -0.86, 0.7, -0.3, 0.84, 0.2, 0.84);
                cairo_curve_to(cr, 0.72, 0.84, 0.9, 0.5, 0.84, 0.14);
                cairo_curve_to(cr, 0.6, 0.26, 0.2, 0.16, 0.1, 0.0);
                cairo_curve_to(cr, -0.3, 0.12, -0.6, 0.1, -0.86, 0.08);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xFFD93B));
            // The head overlaps the body and goes over it. The beak follows because it starts
            // inside the head, whose right edge is at 0.70.
            Blob(cr, [&] { Circle(cr, 0.28, -0.36, 0.42); }, ArtKit::Hex(0xFFD93B));
            Blob(cr, [&] { Ellipse(cr, 0.76, -0.26, 0.22, 0.1, 0.15); }, ArtKit::Hex(0xFF8A3D), 0.05);
            Blob(cr, [&] { Ellipse(cr, -0.2, 0.42, 0.34, 0.18, -0.3); }, ArtKit::Hex(0xF7C21E), 0.05);
            Ellipse(cr, 0.36, -0.44, 0.06, 0.085);
            Set(cr, kInk);
            cairo_fill(cr);
            Circle(cr, 0.34, -0.47, 0.025);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            Ellipse(cr, 0.5, -0.24, 0.08, 0.05);
            cairo_set_source_rgba(cr, 1.0, 0.45, 0.55, 0.5);
            cairo_fill(cr);
            Shine(cr, 0.08, -0.58, 0.12, 0.06, -0.5);
            break;
        }
        case 18: {  // kite
            cairo_move_to(cr, 0.0, 0.62);
            cairo_curve_to(cr, -0.2, 0.74, 0.2, 0.82, 0.0, 0.94);
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.04);
            cairo_stroke(cr);
            for (int i = 0; i < 2; ++i) {
                const double y = 0.72 + i * 0.14, x = i == 0 ? -0.1 : 0.1;
                // The corners are listed so that two edges cross in the middle, which turns the
                // four points into the two triangles of a bow.
                Blob(cr, [&] { Polygon(cr, {{x - 0.1, y - 0.06}, {x + 0.1, y + 0.06}, {x + 0.1, y - 0.06}, {x - 0.1, y + 0.06}}); },
                     ArtKit::Hex(i == 0 ? 0xFF6B9D : 0x5CC8FF), 0.03);
            }
            const glm::dvec2 top{0, -0.92}, left{-0.62, -0.18}, right{0.62, -0.18}, bottom{0, 0.62};
            const glm::vec4 quarters[] = {ArtKit::Hex(0xFF5A6E), ArtKit::Hex(0x5CC8FF), ArtKit::Hex(0xFFD93B),
                                          ArtKit::Hex(0x6BD968)};
            const glm::dvec2 centre{0, -0.18};
            // The corners must go round in order, as each quarter spans two neighbours and the
            // centre. The remainder closes the ring: the last quarter, i = 3, joins left back to
            // top.
            const glm::dvec2 ring[] = {top, right, bottom, left};
            for (int i = 0; i < 4; ++i) {
                Polygon(cr, {centre, ring[i], ring[(i + 1) % 4]});
                Set(cr, quarters[i]);
                cairo_fill(cr);
            }
            Polygon(cr, {top, right, bottom, left});
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.07);
            cairo_stroke(cr);
            Face(cr, 0, -0.12, 0.55, true);
            break;
        }
        case 19: {  // rocket
            // The fins and the flame go before the hull, which covers their inner edges. The nose
            // cone comes last and starts from the same tip as the hull, so it recolours the hull's
            // upper end.
            for (int side = -1; side <= 1; side += 2)
                Blob(cr, [&] { Polygon(cr, {{side * 0.24, 0.1}, {side * 0.62, 0.62}, {side * 0.24, 0.56}}); },
                     ArtKit::Hex(0xFF5A6E));
            Blob(cr, [&] { Polygon(cr, {{-0.14, 0.6}, {0.14, 0.6}, {0, 0.94}}); }, ArtKit::Hex(0xFFA53D), 0.05);
            Blob(cr, [&] {
                cairo_move_to(cr, 0, -0.92);
                cairo_curve_to(cr, 0.44, -0.6, 0.4, 0.2, 0.26, 0.64);
                cairo_line_to(cr, -0.26, 0.64);
                cairo_curve_to(cr, -0.4, 0.2, -0.44, -0.6, 0, -0.92);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xE8ECF6));
            Blob(cr, [&] { Circle(cr, 0, -0.22, 0.18); }, ArtKit::Hex(0x5CC8FF), 0.06);
            Shine(cr, -0.06, -0.28, 0.06, 0.04, -0.6);
            Blob(cr, [&] {
                cairo_move_to(cr, 0, -0.92);
                cairo_curve_to(cr, 0.2, -0.78, 0.3, -0.64, 0.33, -0.56);
                cairo_line_to(cr, -0.33, -0.56);
                cairo_curve_to(cr, -0.3, -0.64, -0.2, -0.78, 0, -0.92);
                cairo_close_path(cr);
            }, ArtKit::Hex(0xFF5A6E), 0.06);
            break;
        }
        // An index without a case paints nothing. The callers here wrap the index into range
        // first.
        default: break;
    }
}
}  // namespace ArtDetail

int ArtKit::PictureCount() { return kPictureCount; }

KitPictureFamily ArtKit::PictureFamily(int index) {
    // C++ remainders keep the sign of the left side, so the count is added and the remainder taken
    // again. With 20 pictures, -1 becomes 19 and 20 becomes 0.
    index = ((index % kPictureCount) + kPictureCount) % kPictureCount;
    return kFamilies[index];
}

// Returns the matching indices in rising order. A family named twice adds no duplicates, and an
// empty list gives an empty result.
std::vector<int> ArtKit::PicturesOf(std::initializer_list<KitPictureFamily> families) {
    std::vector<int> out;
    for (int i = 0; i < kPictureCount; ++i)
        if (std::find(families.begin(), families.end(), kFamilies[i]) != families.end()) out.push_back(i);
    return out;
}

// Unlike the drawing methods, this does not wrap: an index out of range gives an empty string.
const char* ArtKit::PictureName(int index) {
    return index >= 0 && index < kPictureCount ? kPictureNames[index] : "";
}

// The index is wrapped and the size raised to at least 16 before the cache key is built, so
// equivalent requests share one key: -1 with 19, and size 0 with 16.
SpriteRef ArtKit::Picture(int index, int sizePx) {
    index = ((index % kPictureCount) + kPictureCount) % kPictureCount;
    sizePx = std::max(sizePx, 16);
    return Cached(std::string("picture_") + kPictureNames[index] + "_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        cairo_translate(cr, sizePx / 2.0, sizePx / 2.0);
        // Places -1 to 1 on 92 percent of the canvas. At 100 pixels that is 4 to 96, which leaves
        // a margin for outlines that reach past the shapes.
        cairo_scale(cr, sizePx * 0.46, sizePx * 0.46);
        DrawPictureByIndex(cr, index);
        return Finish(c, kPictureNames[index]);
    });
}

SpriteRef ArtKit::Silhouette(int index, int sizePx) {
    index = ((index % kPictureCount) + kPictureCount) % kPictureCount;
    sizePx = std::max(sizePx, 16);
    return Cached(std::string("silhouette_") + kPictureNames[index] + "_" + std::to_string(sizePx), [=] {
        // Takes the shape from the finished picture at the same size, so the two match pixel for
        // pixel. The loop below relies on both textures having the same dimensions and four bytes
        // per pixel.
        const SpriteRef pic = Picture(index, sizePx);
        auto tex = std::make_shared<Texture2D>(sizePx, sizePx, std::string("silhouette_") + kPictureNames[index]);
        const std::uint8_t* src = pic->texture->data();
        std::uint8_t* dst = tex->data();
        for (int i = 0; i < sizePx * sizePx; ++i) {
            dst[i * 4 + 0] = 0x4A;
            dst[i * 4 + 1] = 0x3D;
            dst[i * 4 + 2] = 0x5C;
            // Only the alpha comes from the picture. The colour is the same for every pixel, so
            // soft edges stay soft and inner detail disappears.
            dst[i * 4 + 3] = src[i * 4 + 3];
        }
        tex->MarkChanged();
        return Sprite::FromTexture(tex, kPixelsPerUnit);
    });
}


namespace ArtDetail {
// Paints a shadow, an edge plate and an inner panel, each over the last. It works in pixels from
// the canvas corner, so call it before any move or scale. At size 100 the plate runs from 4 to 96
// and the panel from 8.5 to 91.5.
void DrawCard(cairo_t* cr, int size, glm::vec4 top, glm::vec4 bottom, glm::vec4 edge) {
    const double pad = size * 0.04, r = size * 0.16;
    CairoCanvas::RoundedRect(cr, pad, pad + size * 0.025, size - 2 * pad, size - 2 * pad, r);
    cairo_set_source_rgba(cr, 0.25, 0.12, 0.3, 0.25);
    cairo_fill(cr);
    CairoCanvas::RoundedRect(cr, pad, pad, size - 2 * pad, size - 2 * pad, r);
    Set(cr, edge);
    cairo_fill(cr);
    const double in = size * 0.045;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, pad, 0, size - pad);
    Stop(g, 0.0, top);
    Stop(g, 1.0, bottom);
    // Taking the inset off the radius keeps the panel's corners concentric with the plate's, so
    // the border is equally wide all round: 16 - 4.5 = 11.5 at size 100.
    CairoCanvas::RoundedRect(cr, pad + in, pad + in, size - 2 * (pad + in), size - 2 * (pad + in), r - in);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}
}  // namespace ArtDetail

SpriteRef ArtKit::TileFace(int index, int sizePx) {
    index = ((index % kPictureCount) + kPictureCount) % kPictureCount;
    sizePx = std::max(sizePx, 32);
    return Cached(std::string("tileface_") + kPictureNames[index] + "_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        // The card comes before the move to the centre because it uses pixel coordinates. The edge
        // colour follows from the picture's index, and colours repeat once the palette runs out.
        DrawCard(cr, sizePx, Hex(0xFFFFFF), Hex(0xFFF3E6), Pastel()[std::size_t(index) % Pastel().size()]);
        cairo_save(cr);
        cairo_translate(cr, sizePx / 2.0, sizePx / 2.0);
        // Smaller than in `Picture`, to stay inside the card's panel: at 100 pixels, -1 to 1
        // covers 17 to 83.
        cairo_scale(cr, sizePx * 0.33, sizePx * 0.33);
        DrawPictureByIndex(cr, index);
        cairo_restore(cr);
        return Finish(c, "tileface");
    });
}

SpriteRef ArtKit::TileBack(int sizePx) {
    sizePx = std::max(sizePx, 32);
    return Cached("tileback_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        DrawCard(cr, sizePx, Hex(0xC9A8FF), Hex(0x9D7BF0), Hex(0xFFFFFF));
        // A little 3 × 3 pop-it on the back.
        const double d = sizePx * 0.2, gap = sizePx * 0.045;
        const auto& colours = Pastel();
        // Offsets of -1, 0 and 1 steps centre the grid. At 100 pixels a step is 24.5, giving
        // centres at 25.5, 50 and 74.5. Colours run row by row and wrap if the palette has fewer
        // than nine.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                DrawDome(cr, sizePx / 2.0 + (i - 1) * (d + gap), sizePx / 2.0 + (j - 1) * (d + gap), d,
                         colours[std::size_t(j * 3 + i) % colours.size()], false);
        return Finish(c, "tileback");
    });
}


SpriteRef ArtKit::Hand(int sizePx) {
    sizePx = std::max(sizePx, 16);
    return Cached("hand_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        cairo_translate(cr, sizePx / 2.0, sizePx / 2.0);
        cairo_scale(cr, sizePx * 0.45, sizePx * 0.45);
        // Tilts the hand about 20 degrees anticlockwise about the canvas centre. The pivot below
        // repeats this angle and the 0.45 scale, so they must change together.
        cairo_rotate(cr, -0.35);
        // Outline every part first and fill them all after, so only the outer outline shows.
        const std::vector<std::function<void()>> parts = {
            [&] { CairoCanvas::RoundedRect(cr, -0.5, 0.05, 1.0, 0.85, 0.3); },     // palm
            [&] { CairoCanvas::RoundedRect(cr, -0.12, -0.05, 0.26, 0.45, 0.13); },  // folded fingers
            [&] { CairoCanvas::RoundedRect(cr, 0.1, -0.05, 0.26, 0.45, 0.13); },
            [&] { CairoCanvas::RoundedRect(cr, 0.32, -0.02, 0.24, 0.42, 0.12); },
            [&] { CairoCanvas::RoundedRect(cr, -0.42, -0.98, 0.3, 1.25, 0.15); },   // pointing finger
            [&] { Ellipse(cr, -0.62, 0.35, 0.2, 0.34, 0.5); },                       // thumb
        };
        Set(cr, kInk);
        cairo_set_line_width(cr, 0.16);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (auto& part : parts) {
            part();
            cairo_stroke(cr);
        }
        // These fills cover the inner half of each stroke and the lines where parts overlap,
        // leaving an outline 0.08 wide around the whole hand.
        for (auto& part : parts) Blob(cr, part, Hex(0xFFFFFF), 0.0);
        Set(cr, WithAlpha(kInk, 0.5f));
        cairo_set_line_width(cr, 0.04);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The folded fingers overlap near these two x positions, and the fills have hidden their
        // edges, so faint lines mark them apart again.
        for (double x : {0.11, 0.33}) {
            cairo_move_to(cr, x, 0.0);
            cairo_line_to(cr, x, 0.3);
        }
        cairo_stroke(cr);
        // Pivot on the fingertip so a scene can place the hand exactly where it points.
        const glm::dvec2 tip{-0.27, -0.98};
        // Repeats by hand the rotate, scale and move applied to the context. The tip is the top
        // middle of the pointing finger: x is -0.42 + 0.3 / 2 = -0.27. At 100 pixels it lands at
        // about (23.5, 12.7).
        const double a = -0.35;
        const double tx = sizePx / 2.0 + sizePx * 0.45 * (tip.x * std::cos(a) - tip.y * std::sin(a));
        const double ty = sizePx / 2.0 + sizePx * 0.45 * (tip.x * std::sin(a) + tip.y * std::cos(a));
        // The pivot is a fraction of the size, with y flipped to count from the bottom: about
        // (0.235, 0.873) whatever the size.
        return Finish(c, "hand", {float(tx / sizePx), float(1.0 - ty / sizePx)});
    });
}
