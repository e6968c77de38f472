// The dice race's pictures: the tray the two boards lie in, the players' faces (a smiling bubble
// for a person, a friendly robot), the glow behind the player whose turn it is, the die's shadow
// and the app icon that the share button sends.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

namespace {

// A slab of silicone: soft shadow, body gradient, bevel; the path is a rounded rectangle.
void Slab(CairoCanvas& out, double x, double y, double w, double h, double r, glm::vec4 colour, double bevel) {
    // The mask is the slab's outline in solid white, on a canvas the same size as the target so
    // that coordinates match. The shadow, the cut of the body and the bevel all work from this one
    // shape.
    CairoCanvas mask(out.width(), out.height());
    CairoCanvas::RoundedRect(mask.cr(), x, y, w, h, r);
    cairo_set_source_rgba(mask.cr(), 1, 1, 1, 1);
    cairo_fill(mask.cr());
    // The shadow goes straight onto the target before the body is painted, so the slab covers all
    // of it but the part that spills past the edge.
    SoftShadow(out, mask, 0, bevel * 1.4, bevel * 1.6, {0.25f, 0.12f, 0.3f, 0.3f});
    CairoCanvas body(out.width(), out.height());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    Stop(g, 0.0, Lighten(colour, 0.35f));
    Stop(g, 0.5, colour);
    Stop(g, 1.0, Darken(colour, 0.18f));
    cairo_set_source(body.cr(), g);
    // Painting covers the whole canvas, corners and padding included; KeepInside must follow
    // before the body is laid on the target, or a full rectangle would show.
    cairo_paint(body.cr());
    cairo_pattern_destroy(g);
    KeepInside(body, mask);
    out.Paint(body);
    InnerBevel(out, mask, bevel * 0.8, bevel, {1, 1, 1, 0.6f}, {0.3f, 0.1f, 0.3f, 0.25f});
}

}  // namespace

SpriteRef ArtKit::RaceTray(glm::vec4 colour, int widthPx, int heightPx) {
    // Sizes are clamped before the key is built, so every width below 64 shares the cache entry of
    // width 64, and the lambda copies the clamped values.
    widthPx = std::max(widthPx, 64);
    heightPx = std::max(heightPx, 64);
    return Cached("racetray_" + ColourKey(colour) + "_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [=] {
        // The padding comes from the width on all four sides and makes room for the shadow. A tray
        // 500 wide gets 20 pixels a side, so the picture is 540 wide.
        const int pad = int(widthPx * 0.04);
        CairoCanvas c(widthPx + 2 * pad, heightPx + 2 * pad);
        cairo_t* cr = c.cr();
        const double r = widthPx * 0.09, bevel = widthPx * 0.012;
        Slab(c, pad, pad, widthPx, heightPx, r, colour, bevel);
        // The lane across the middle where the die rolls: a shallow groove with dashed edges.
        const double laneH = heightPx * 0.13, laneY = pad + (heightPx - laneH) / 2.0;
        // A radius of half the lane's height makes its ends full half circles. For a 500 by 1000
        // tray the lane is 130 high and runs from y 455 to 585, centred on 520.
        CairoCanvas::RoundedRect(cr, pad + widthPx * 0.05, laneY, widthPx * 0.9, laneH, laneH / 2);
        cairo_pattern_t* groove = cairo_pattern_create_linear(0, laneY, 0, laneY + laneH);
        // Dark above and light below is the reverse of the slab's own gradient, which makes the
        // lane look sunk in rather than raised.
        Stop(groove, 0.0, Darken(colour, 0.25f));
        Stop(groove, 0.35, Darken(colour, 0.08f));
        Stop(groove, 1.0, Lighten(colour, 0.25f));
        cairo_set_source(cr, groove);
        cairo_fill(cr);
        cairo_pattern_destroy(groove);
        // Round caps lengthen each dash by half the line width at both ends. At width 500 the 12.5
        // dash shows as 16.5, and the gap of 10 shrinks to 6.
        const double dash[] = {widthPx * 0.025, widthPx * 0.02};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, widthPx * 0.008);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Set(cr, {1, 1, 1, 0.7f});
        for (double yy : {laneY - widthPx * 0.02, laneY + laneH + widthPx * 0.02}) {
            cairo_move_to(cr, pad + widthPx * 0.1, yy);
            cairo_line_to(cr, pad + widthPx * 0.9, yy);
            cairo_stroke(cr);
        }
        cairo_set_dash(cr, nullptr, 0, 0);
        // Sheen over the top half.
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, pad, 0, pad + heightPx * 0.5);
        // Only the alpha falls. Past its last stop a cairo gradient keeps the end colour, here
        // fully clear, so the whole tray outline can be filled without a visible line halfway
        // down.
        Stop(sheen, 0.0, {1, 1, 1, 0.22f});
        Stop(sheen, 1.0, {1, 1, 1, 0.0f});
        CairoCanvas::RoundedRect(cr, pad, pad, widthPx, heightPx, r);
        cairo_set_source(cr, sheen);
        cairo_fill(cr);
        cairo_pattern_destroy(sheen);
        return Finish(c, "racetray");
    });
}

SpriteRef ArtKit::PlayerFace(glm::vec4 colour, int sizePx) {
    sizePx = std::max(sizePx, 24);
    return Cached("playerface_" + ColourKey(colour) + "_" + std::to_string(sizePx), [=] {
        // The sprite is therefore larger than the size asked for: 100 gives a 130 pixel square
        // with the dome centred at 65.
        const int side = int(std::ceil(sizePx * 1.3));  // room for the dome's soft shadow
        CairoCanvas c(side, side);
        cairo_t* cr = c.cr();
        const double m = side / 2.0;
        DrawDome(cr, m, m, sizePx, colour);
        Face(cr, m, m + sizePx * 0.06, sizePx * 0.62);
        return Finish(c, "playerface");
    });
}

SpriteRef ArtKit::RobotFace(int sizePx) {
    sizePx = std::max(sizePx, 24);
    return Cached("robotface_" + std::to_string(sizePx), [=] {
        const int side = int(std::ceil(sizePx * 1.12));
        CairoCanvas c(side, side);
        cairo_t* cr = c.cr();
        const double s = sizePx, m = side / 2.0;
        const glm::vec4 metal = Hex(0x8FD3F4), dark = Hex(0x3E6C9A);
        // Antenna with a glowing tip.
        cairo_move_to(cr, m, m - s * 0.28);
        // The stick starts at 0.28, just below the head's top edge at 0.3, so the head painted
        // later hides the joint.
        cairo_line_to(cr, m, m - s * 0.43);
        Set(cr, kInk);
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
        DrawDome(cr, m, m - s * 0.44, s * 0.13, Hex(0xFF6F91), false);
        // Ears.
        for (int side2 = -1; side2 <= 1; side2 += 2) {
            // The ears reach inwards to 0.37 while the head's side is at 0.4; drawn first, they
            // look tucked behind it.
            CairoCanvas::RoundedRect(cr, m + side2 * s * 0.43 - s * 0.06, m - s * 0.06, s * 0.12, s * 0.24, s * 0.05);
            Set(cr, dark);
            cairo_fill(cr);
        }
        // Head.
        Blob(cr, [&] { CairoCanvas::RoundedRect(cr, m - s * 0.4, m - s * 0.3, s * 0.8, s * 0.66, s * 0.16); }, metal,
             s * 0.035);
        // Visor with two glowing eyes and a smile.
        CairoCanvas::RoundedRect(cr, m - s * 0.3, m - s * 0.18, s * 0.6, s * 0.3, s * 0.12);
        Set(cr, Hex(0x2B3A5C));
        cairo_fill(cr);
        for (int side2 = -1; side2 <= 1; side2 += 2) {
            Circle(cr, m + side2 * s * 0.13, m - s * 0.04, s * 0.065);
            Set(cr, Hex(0x7CFFCB));
            cairo_fill(cr);
            // The glint moves left for both eyes instead of being mirrored, so the light seems to
            // come from one side.
            Circle(cr, m + side2 * s * 0.13 - s * 0.02, m - s * 0.06, s * 0.02);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
        }
        // With y pointing down, cairo's angles run clockwise on screen, so the arc from 27 to 153
        // degrees passes through the bottom and curves as a smile.
        cairo_arc(cr, m, m + s * 0.16, s * 0.09, 0.15 * kPi, 0.85 * kPi);
        Set(cr, kInk);
        cairo_set_line_width(cr, s * 0.04);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Cheek bolts.
        for (int side2 = -1; side2 <= 1; side2 += 2) {
            Circle(cr, m + side2 * s * 0.3, m + s * 0.2, s * 0.035);
            Set(cr, dark);
            cairo_fill(cr);
        }
        Shine(cr, m - s * 0.25, m - s * 0.22, s * 0.07, s * 0.035);
        return Finish(c, "robotface");
    });
}

SpriteRef ArtKit::TurnGlow(glm::vec4 colour, int widthPx, int heightPx) {
    widthPx = std::max(widthPx, 32);
    heightPx = std::max(heightPx, 16);
    return Cached("turnglow_" + ColourKey(colour) + "_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [=] {
        const int pad = int(heightPx * 0.3);
        CairoCanvas c(widthPx + 2 * pad, heightPx + 2 * pad);
        cairo_t* cr = c.cr();
        // A soft halo, then a bright ring round the pill that the name chip sits in.
        for (int i = 6; i >= 1; --i) {
            // Six faint pills are stacked, widest first. The outer rim has one layer of 0.07
            // alpha, while at the pill's edge all six overlap to about 0.35, which gives the fade
            // without a blur.
            const double grow = pad * 0.85 * i / 6.0;
            CairoCanvas::RoundedRect(cr, pad - grow, pad - grow, widthPx + 2 * grow, heightPx + 2 * grow,
                                     heightPx / 2.0 + grow);
            Set(cr, WithAlpha(colour, 0.07f));
            cairo_fill(cr);
        }
        CairoCanvas::RoundedRect(cr, pad, pad, widthPx, heightPx, heightPx / 2.0);
        Set(cr, WithAlpha(Lighten(colour, 0.55f), 1.0f));
        // The path is kept for the ring, whose stroke straddles the edge and so reaches 4% of the
        // height beyond the pill.
        cairo_fill_preserve(cr);
        Set(cr, colour);
        cairo_set_line_width(cr, heightPx * 0.08);
        cairo_stroke(cr);
        auto s = Finish(c, "turnglow");
        // The border spans the padding and the round end. At height 40 that is 12 + 20 = 32, half
        // of the 64 pixel sprite, so the curved ends lie wholly inside the borders.
        const float edge = float(pad + heightPx / 2);
        s->border = {edge, edge, edge, edge};
        return s;
    });
}

SpriteRef ArtKit::AppIcon(int sizePx) {
    sizePx = std::max(sizePx, 32);
    return Cached("appicon_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        const double s = sizePx;
        CairoCanvas::RoundedRect(cr, 0, 0, s, s, s * 0.22);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, s, s);
        Stop(g, 0.0, Hex(0xFF9AC8));
        Stop(g, 1.0, Hex(0x9B7BFF));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // A little pop-it: three rows of rainbow bubbles, one of them popped.
        const double pitch = s * 0.26, d = s * 0.22;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Column and row 1 fall on the centre. At size 100 the centres are 24, 50 and 76,
                // and bubbles of 22 leave gaps of 4.
                const double x = s / 2 + (col - 1) * pitch, y = s / 2 + (row - 1) * pitch;
                // The index runs 0, 0, 1 in the first row, 2, 2, 3 in the next and 4, 4, 5 in the
                // last; the remainder keeps it inside a shorter palette.
                const glm::vec4 colour = Rainbow()[std::size_t(row * 2 + (col == 2 ? 1 : 0)) % Rainbow().size()];
                if (row == 1 && col == 1) DrawDimple(cr, x, y, d, colour);
                else DrawDome(cr, x, y, d, colour);
            }
        return Finish(c, "appicon");
    });
}
