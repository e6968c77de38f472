// Buttons, the coin, panels and the progress bar.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

namespace {
// A glossy candy button body in a w × h box at (x, y): darker lip below, bright top gloss.
void DrawCandyBody(cairo_t* cr, double x, double y, double w, double h, double radius, glm::vec4 colour) {
    // The visible face is only h - lip tall, 0.93 of h, and the lip shows as the strip under it.
    // MakeButton repeats that 0.93 when it centres the icon, so the two numbers must change
    // together.
    const double lip = h * 0.07;
    // Drop shadow.
    for (int i = 0; i < 4; ++i) {
        // The last of the four layers spreads 0.03 h sideways and ends 0.07 h + 0.036 h = 0.106 h
        // below the box. Callers have to leave at least that much padding or the shadow is cut off
        // at the canvas edge.
        const double spread = i * h * 0.01, drop = i * h * 0.012;
        CairoCanvas::RoundedRect(cr, x - spread, y + lip + drop, w + 2 * spread, h, radius + spread);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.3, 0.06);
        cairo_fill(cr);
    }
    // Lip.
    CairoCanvas::RoundedRect(cr, x, y + lip, w, h - lip, radius);
    Set(cr, Darken(colour, 0.5f));
    cairo_fill(cr);
    // Face.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h - lip);
    Stop(face, 0.0, Lighten(colour, 0.28f));
    Stop(face, 1.0, colour);
    CairoCanvas::RoundedRect(cr, x, y, w, h - lip, radius);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this only drops ours.
    cairo_pattern_destroy(face);
    // Gloss on the upper half.
    const double inset = std::min(w, h) * 0.08;
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + inset, 0, y + (h - lip) * 0.5);
    Stop(gloss, 0.0, {1, 1, 1, 0.55f});
    Stop(gloss, 1.0, {1, 1, 1, 0.08f});
    // The radius shrinks by the same inset as the sides so the gloss follows the face's corners;
    // the max keeps it from going negative when the radius is smaller than the inset.
    CairoCanvas::RoundedRect(cr, x + inset, y + inset * 0.7, w - 2 * inset, (h - lip) * 0.42, std::max(0.0, radius - inset));
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    // Fine outline to hold the shape on any background.
    CairoCanvas::RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    Set(cr, WithAlpha(Darken(colour, 0.6f), 0.35f));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Paints body, icon shadow and icon onto a square canvas. With size 100, pad is 12, side is 124
// and the face is 93 high, so its centre lies at y = 58.5 rather than at the canvas centre, 62.
SpriteRef MakeButton(KitIcon icon, glm::vec4 colour, int size, bool round) {
    const int pad = int(std::ceil(size * 0.12));  // room for the lip and the drop shadow
    const int side = size + 2 * pad;
    CairoCanvas c(side, side);
    DrawCandyBody(c.cr(), pad, pad, size, size, round ? size / 2.0 : size * 0.26, colour);
    const double faceH = size * 0.93;
    // The scale is relative to the whole padded canvas, hence the division by side: 0.6 of the
    // button's size, not of the canvas.
    auto mask = IconMask(icon, side, 0.6 * size / side);
    cairo_t* cr = c.cr();
    // Moves the centred mask up onto the face: 58.5 - 62 = -3.5 for size 100. No sideways shift is
    // needed because the padding is equal left and right.
    const double cy = pad + faceH / 2 - side / 2.0;
    // The dark copy goes first and slightly lower, so the white icon painted over it leaves just a
    // thin shadow along its lower edges.
    Set(cr, WithAlpha(Darken(colour, 0.55f), 0.6f));
    PaintThrough(cr, *mask, 0, cy + size * 0.03);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    PaintThrough(cr, *mask, 0, cy);
    // Pivot on the face's centre, not the lip.
    return Finish(c, "", {0.5f, 1.0f - float((pad + faceH / 2) / side)});
}

}  // namespace

SpriteRef ArtKit::Button(KitIcon icon, glm::vec4 colour, int sizePx) {
    // Clamped before the key is built, so requests for 8 and 16 pixels share one key and one
    // picture.
    sizePx = std::max(sizePx, 16);
    return Cached(std::string("button_") + IconName(icon) + "_" + ColourKey(colour) + "_" + std::to_string(sizePx),
                  [=] { return MakeButton(icon, colour, sizePx, false); });
}

SpriteRef ArtKit::RoundButton(KitIcon icon, glm::vec4 colour, int sizePx) {
    sizePx = std::max(sizePx, 16);
    // The prefix is what keeps this apart from Button, as the rest of the key is built the same
    // way.
    return Cached(std::string("roundbutton_") + IconName(icon) + "_" + ColourKey(colour) + "_" + std::to_string(sizePx),
                  [=] { return MakeButton(icon, colour, sizePx, true); });
}


SpriteRef ArtKit::PillButton(glm::vec4 colour, int widthPx, int heightPx) {
    widthPx = std::max(widthPx, 32);
    heightPx = std::max(heightPx, 16);
    return Cached("pill_" + ColourKey(colour) + "_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [=] {
        const int pad = int(std::ceil(heightPx * 0.14));
        // Painted on a worker while the screen that asked for it goes on building.
        auto s = Beside(widthPx + 2 * pad, heightPx + 2 * pad, "pill", [=](CairoCanvas& c) {
            // Everything is captured by value because this may run after the enclosing call has
            // returned.
            DrawCandyBody(c.cr(), pad, pad, widthPx, heightPx, heightPx / 2.0, colour);
        }, {0.5f, 0.5f}, PaintOn::OwnCanvas);
        // The border takes in the padding and the whole round end. For a height of 64, pad is 9
        // and edge is 41, so top and bottom borders meet in the middle of the 82-pixel canvas and
        // only the straight part lies between left and right.
        const float edge = float(pad + heightPx / 2);
        s->border = {edge, edge, edge, edge};
        return s;
    });
}

SpriteRef ArtKit::Coin(int sizePx) {
    sizePx = std::max(sizePx, 16);
    return Cached("coin_" + std::to_string(sizePx), [=] {
        // The extra fifth holds the shadow. For size 100 the canvas is 120, the centre 60 and the
        // radius 50, and the lowest shadow edge is at 60 + 5 + 50 = 115.
        const int side = int(std::ceil(sizePx * 1.2));
        CairoCanvas c(side, side);
        cairo_t* cr = c.cr();
        const double m = side / 2.0, r = sizePx / 2.0;
        Circle(cr, m, m + r * 0.1, r);
        cairo_set_source_rgba(cr, 0.3, 0.15, 0.1, 0.22);
        cairo_fill(cr);
        // The darker rim sits lower than the face drawn over it, so it shows as a thick edge at
        // the bottom, about 0.1 r, and disappears at the top.
        Circle(cr, m, m + r * 0.06, r);
        Set(cr, Hex(0xD98A1C));
        cairo_fill(cr);
        // The small inner circle is off centre towards the upper left, which puts the light there;
        // it must stay inside the outer circle for the gradient to cover the whole face.
        cairo_pattern_t* face = cairo_pattern_create_radial(m - r * 0.35, m - r * 0.4, r * 0.05, m, m, r);
        Stop(face, 0.0, Hex(0xFFF6B0));
        Stop(face, 0.5, Hex(0xFFD23F));
        Stop(face, 1.0, Hex(0xF2A51A));
        Circle(cr, m, m, r * 0.96);
        cairo_set_source(cr, face);
        cairo_fill(cr);
        cairo_pattern_destroy(face);
        Circle(cr, m, m, r * 0.72);
        Set(cr, Hex(0xE59A1E, 0.8f));
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
        // A darker star slightly lower comes first, giving the pale one above it a raised edge.
        StarPath(cr, m, m + r * 0.04, r * 0.44, r * 0.2);
        Set(cr, Hex(0xE8961B));
        cairo_fill(cr);
        StarPath(cr, m, m, r * 0.44, r * 0.2);
        Set(cr, Hex(0xFFF3A6));
        cairo_fill(cr);
        Ellipse(cr, m - r * 0.42, m - r * 0.48, r * 0.22, r * 0.1, -0.7);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
        return Finish(c, "coin");
    });
}

// ---- panels -------------------------------------------------------------------------------
namespace {
// A rounded card with a soft shadow, an optional frame and a bevel; `paintAhead` starts painting
// it on a worker (see Beside).
SpriteRef MakePanel(glm::vec4 fill, int radius, glm::vec4 frame, double frameWidth, const std::string& name,
                    bool paintAhead = false) {
    const int pad = std::max(8, radius / 2);
    // Leaves 16 plain pixels between the two borders set below. For radius 56, pad is 28, side is
    // 184 and each border is 84, and 184 - 168 = 16.
    const int side = 2 * (radius + pad) + 16;
    const auto paint = [=](CairoCanvas& c) {
        // The mask is created inside the lambda, so each painting owns its mask, whichever thread
        // it runs on.
        CairoCanvas mask(side, side);
        CairoCanvas::RoundedRect(mask.cr(), pad, pad, side - 2 * pad, side - 2 * pad, radius);
        cairo_set_source_rgba(mask.cr(), 1, 1, 1, 1);
        cairo_fill(mask.cr());
        SoftShadow(c, mask, 0, pad * 0.35, pad * 0.5, {0.25f, 0.12f, 0.3f, 0.3f});
        cairo_t* cr = c.cr();
        if (frameWidth > 0) {
            // The whole card is filled with the frame colour, then a smaller card goes on top,
            // leaving a ring frameWidth wide. For the dialog the inner radius is 56 - 14 = 42,
            // which keeps the ring even round the corners.
            Set(cr, frame);
            PaintThrough(cr, mask);
            CairoCanvas::RoundedRect(cr, pad + frameWidth, pad + frameWidth, side - 2 * (pad + frameWidth),
                                     side - 2 * (pad + frameWidth), std::max(4.0, radius - frameWidth));
            Set(cr, fill);
            cairo_fill(cr);
        } else {
            Set(cr, fill);
            PaintThrough(cr, mask);
        }
        // Comes after the fill, which would otherwise cover it.
        InnerBevel(c, mask, 3, 4, {1, 1, 1, 0.7f}, {0.3f, 0.1f, 0.3f, 0.12f});
    };
    SpriteRef s;
    if (paintAhead) {
        s = Beside(side, side, name, paint);
    } else {
        CairoCanvas c(side, side);
        paint(c);
        s = Finish(c, name);
    }
    const float b = float(pad + radius);
    s->border = {b, b, b, b};
    return s;
}
}  // namespace

SpriteRef ArtKit::Panel(glm::vec4 fill, int radiusPx, bool paintAhead) {
    radiusPx = std::clamp(radiusPx, 4, 256);
    // paintAhead is left out of the key: it changes where the panel is painted, not how it looks.
    return Cached("panel_" + ColourKey(fill) + "_" + std::to_string(radiusPx),
                  [=] { return MakePanel(fill, radiusPx, {}, 0, "panel", paintAhead); });
}

SpriteRef ArtKit::DialogPanel(glm::vec4 accent) {
    return Cached("dialog_" + ColourKey(accent),
                  [=] { return MakePanel(Hex(0xFFFBF5), 56, accent, 14, "dialog"); });
}

SpriteRef ArtKit::ProgressFrame(int widthPx, int heightPx) {
    widthPx = std::max(widthPx, 2 * heightPx);
    heightPx = std::max(heightPx, 8);
    return Cached("progressframe_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [=] {
        CairoCanvas c(widthPx, heightPx);
        cairo_t* cr = c.cr();
        const double r = heightPx / 2.0;
        CairoCanvas::RoundedRect(cr, 0, 0, widthPx, heightPx, r);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        const double in = heightPx * 0.12;
        // Inset and radius shrink together, so the white rim keeps its width round the ends: at
        // height 50 the rim is 6 and the radius goes from 25 to 19.
        CairoCanvas::RoundedRect(cr, in, in, widthPx - 2 * in, heightPx - 2 * in, r - in);
        cairo_pattern_t* trough = cairo_pattern_create_linear(0, in, 0, heightPx - in);
        Stop(trough, 0.0, Hex(0xCFC3E0));
        Stop(trough, 0.4, Hex(0xE9E2F2));
        Stop(trough, 1.0, Hex(0xF4F0F9));
        cairo_set_source(cr, trough);
        cairo_fill(cr);
        cairo_pattern_destroy(trough);
        // Inset by half the line width, so the stroke's outer edge falls on the canvas edge and
        // isn't cut off.
        CairoCanvas::RoundedRect(cr, 0.75, 0.75, widthPx - 1.5, heightPx - 1.5, r - 0.75);
        Set(cr, Hex(0xB8A6D0));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        auto s = Finish(c, "progressframe");
        s->border = {float(r), float(r), float(r), float(r)};
        return s;
    });
}

SpriteRef ArtKit::ProgressFill(glm::vec4 colour, int widthPx, int heightPx) {
    widthPx = std::max(widthPx, 2 * heightPx);
    // The minimum also keeps the stripe loop below moving: its step is 1.6 h, and h is at least
    // 0.68 * 8 = 5.44.
    heightPx = std::max(heightPx, 8);
    return Cached("progressfill_" + ColourKey(colour) + "_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [=] {
        CairoCanvas c(widthPx, heightPx);
        cairo_t* cr = c.cr();
        // Slightly deeper than the 0.12 rim in ProgressFrame, so at equal sizes a little of the
        // trough stays visible round the fill: 8 against 6 pixels at height 50.
        const double in = heightPx * 0.16, r = heightPx / 2.0 - in;
        const double x = in, y = in, w = widthPx - 2 * in, h = heightPx - 2 * in;
        cairo_save(cr);
        CairoCanvas::RoundedRect(cr, x, y, w, h, r);
        // cairo_paint and the stripes both run past the bar, and this clip gives them its rounded
        // shape until the restore.
        cairo_clip(cr);
        cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
        Stop(body, 0.0, Lighten(colour, 0.35f));
        Stop(body, 0.55, colour);
        Stop(body, 1.0, Darken(colour, 0.35f));
        cairo_set_source(cr, body);
        cairo_paint(cr);
        cairo_pattern_destroy(body);
        // Candy stripes.
        for (double sx = -h; sx < widthPx + h; sx += h * 1.6) {
            // Each stripe is 0.6 h wide and leans right by 0.8 h; with a step of 1.6 h the gap is
            // h. Starting at -h lets the pattern run in from beyond the left end.
            Polygon(cr, {{sx, y + h}, {sx + h * 0.6, y + h}, {sx + h * 1.4, y}, {sx + h * 0.8, y}});
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_fill(cr);
        }
        CairoCanvas::RoundedRect(cr, x + h * 0.35, y + h * 0.14, w - h * 0.7, h * 0.28, h * 0.14);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
        cairo_restore(cr);
        auto s = Finish(c, "progressfill");
        // The inset plus the inner radius comes to exactly half the height, so the round ends lie
        // wholly within the border.
        s->border = {float(heightPx / 2.0), float(heightPx / 2.0), float(heightPx / 2.0), float(heightPx / 2.0)};
        return s;
    });
}
