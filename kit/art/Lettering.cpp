// The logo and its rounded lettering.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

namespace ArtDetail {
// Paths are in em units from the baseline (y up is negative); returns the letter's width.
double LetterPath(cairo_t* cr, char ch) {
    switch (ch) {
        case 'K':
            cairo_move_to(cr, 0, -0.95);
            cairo_line_to(cr, 0, 0);
            cairo_move_to(cr, 0.5, -0.95);
            cairo_line_to(cr, 0.05, -0.44);
            cairo_line_to(cr, 0.52, 0);
            return 0.52;
        case 'e':
            cairo_move_to(cr, 0.03, -0.33);
            cairo_line_to(cr, 0.63, -0.33);
            cairo_arc_negative(cr, 0.33, -0.33, 0.3, 0, 0.8);
            return 0.63;
        case 'l':
            cairo_move_to(cr, 0, -1.0);
            cairo_line_to(cr, 0, -0.16);
            cairo_curve_to(cr, 0, -0.04, 0.06, 0, 0.14, 0);
            return 0.14;
        case 'v':
            cairo_move_to(cr, 0, -0.62);
            cairo_line_to(cr, 0.27, 0);
            cairo_line_to(cr, 0.54, -0.62);
            return 0.54;
        case 'a':
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.31, -0.33, 0.31, 0, 2 * kPi);
            cairo_move_to(cr, 0.62, -0.64);
            cairo_line_to(cr, 0.62, 0);
            return 0.62;
        case 'r':
            cairo_move_to(cr, 0, -0.62);
            cairo_line_to(cr, 0, 0);
            cairo_move_to(cr, 0, -0.3);
            cairo_curve_to(cr, 0, -0.5, 0.14, -0.62, 0.36, -0.6);
            return 0.36;
        case 'o':
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.34, -0.34, 0.34, 0, 2 * kPi);
            return 0.68;
        case 'A':
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0.36, -0.95);
            cairo_line_to(cr, 0.72, 0);
            cairo_move_to(cr, 0.15, -0.32);
            cairo_line_to(cr, 0.57, -0.32);
            return 0.72;
        case 'D':
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, -0.95);
            cairo_line_to(cr, 0.2, -0.95);
            cairo_arc(cr, 0.2, -0.475, 0.475, -kPi / 2, kPi / 2);
            cairo_close_path(cr);
            return 0.675;
        default: return 0.3;
    }
}
double WordWidth(const std::string& word) {
    CairoCanvas scratch(1, 1);
    double w = 0;
    for (char ch : word) {
        w += LetterPath(scratch.cr(), ch) + kLetterStroke + 0.08;
        cairo_new_path(scratch.cr());
    }
    return w - 0.08;
}
// Strokes `word` in the current source with its left edge at x, baseline at y, `em` pixels high.
void StrokeWord(cairo_t* cr, const std::string& word, double x, double y, double em, double extraStroke) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, em, em);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, kLetterStroke + extraStroke);
    double pen = kLetterStroke / 2;
    for (char ch : word) {
        cairo_save(cr);
        cairo_translate(cr, pen, 0);
        const double w = LetterPath(cr, ch);
        cairo_restore(cr);
        cairo_stroke(cr);
        pen += w + kLetterStroke + 0.08;
    }
    cairo_restore(cr);
}

// ---- bubbles ------------------------------------------------------------------------------
}  // namespace ArtDetail

namespace {
// The first row of the logo's strip of bubbles: the word's strokes end above it, the strip's
// soft shadow and outline start below it.
constexpr int kStripTop = 308;

// The word in bouncing rounded letters over a strip of rainbow bubbles.
void PaintLogo(CairoCanvas& c) {
    const int w = c.width(), h = c.height();
    const std::string letters = "Kelvaro";
    const double em = 140, baseline = 245;
    const double total = WordWidth(letters) * em;
    // Each letter bounces a little: its own offset and tilt.
    struct Glyph {
        char ch;
        double x, y, angle;
    };
    std::vector<Glyph> glyphs;
    double pen = (w - total) / 2 + kLetterStroke * em / 2;
    {
        CairoCanvas scratch(1, 1);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            glyphs.push_back({letters[i], pen, baseline + (i % 2 ? -10.0 : 8.0), (i % 2 ? 0.05 : -0.04)});
            pen += (LetterPath(scratch.cr(), letters[i]) + kLetterStroke + 0.08) * em;
            cairo_new_path(scratch.cr());
        }
    }
    auto stroke = [&](cairo_t* cr, const Glyph& g, double widthEm, double dx = 0, double dy = 0) {
        cairo_save(cr);
        cairo_translate(cr, g.x + dx, g.y + dy);
        cairo_rotate(cr, g.angle);
        cairo_scale(cr, em, em);
        LetterPath(cr, g.ch);
        cairo_restore(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, widthEm * em);
        cairo_stroke(cr);
    };
    // The word's outer outline is a shape alone: coverage, a quarter of a colour canvas's bytes.
    const auto outline = CairoCanvas::AlphaMask(w, h);
    cairo_set_source_rgba(outline->cr(), 1, 1, 1, 1);
    for (auto& g : glyphs) stroke(outline->cr(), g, kLetterStroke + 0.26);
    // The shadow goes first onto the clear canvas: it is written without reading what was there.
    SoftShadow(c, *outline, 0, 14, 12, {0.3f, 0.15f, 0.4f, 0.35f});
    // The word and the strip under it paint side by side, each on a surface of its own over the
    // canvas's pixels and kept to its own rows: no stroke of the word reaches the strip's rows,
    // nor the strip the word's, so each row gets what it got painted in one go.
    const auto& colours = ArtKit::Rainbow();
    const auto word = [&](cairo_t* cr) {
        Set(cr, Hex(0x6B4C9A));
        PaintThrough(cr, *outline);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        for (auto& g : glyphs) stroke(cr, g, kLetterStroke + 0.13);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const glm::vec4 col = colours[i % colours.size()];
            cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline - em, 0, baseline + 0.1 * em);
            Stop(fill, 0.0, Lighten(col, 0.3f));
            Stop(fill, 1.0, Darken(col, 0.2f));
            cairo_set_source(cr, fill);
            stroke(cr, glyphs[i], kLetterStroke);
            cairo_pattern_destroy(fill);
            // A glossy streak along each stroke; thin and close enough to the middle to stay inside.
            cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
            stroke(cr, glyphs[i], kLetterStroke * 0.3, -0.03 * em, -0.06 * em);
        }
    };
    const auto bubbles = [&](cairo_t* cr) {
        // The pop-it motif: a strip of rainbow bubbles under the word, one of them popped.
        const int count = 7;
        const double d = 54, gap = 10, stripW = count * d + (count - 1) * gap + 40;
        const double sx = (w - stripW) / 2, sy = 318, sh = d + 30;
        for (int i = 0; i < 4; ++i) {  // a cheap soft shadow: stacked translucent pills
            CairoCanvas::RoundedRect(cr, sx - i * 1.5, sy + 4 + i * 2.5, stripW + i * 3, sh, sh / 2 + i);
            cairo_set_source_rgba(cr, 0.3, 0.15, 0.4, 0.08);
            cairo_fill(cr);
        }
        CairoCanvas::RoundedRect(cr, sx, sy, stripW, sh, sh / 2);
        Set(cr, Hex(0x6B4C9A));
        cairo_fill(cr);
        CairoCanvas::RoundedRect(cr, sx + 6, sy + 6, stripW - 12, sh - 12, (sh - 12) / 2);
        Set(cr, Hex(0xFFF4FB));
        cairo_fill(cr);
        for (int i = 0; i < count; ++i) {
            const double x = sx + 20 + d / 2 + i * (d + gap), y = sy + sh / 2;
            if (i == 4) DrawDimple(cr, x, y, d, colours[std::size_t(i)]);
            else DrawDome(cr, x, y, d, colours[std::size_t(i)], false);
        }
    };
    cairo_t* cr = c.cr();
    if (!BesideWork::HasThreads()) {
        word(cr);
        bubbles(cr);
        return;
    }
    cairo_surface_t* pixels = c.surface();
    cairo_surface_flush(pixels);
    const cairo_antialias_t antialias = cairo_get_antialias(cr);
    std::future<void> below = BesideWork::Start<void>([&] {
        cairo_surface_t* rows = cairo_image_surface_create_for_data(
            cairo_image_surface_get_data(pixels), CAIRO_FORMAT_ARGB32, w, h, cairo_image_surface_get_stride(pixels));
        cairo_t* own = cairo_create(rows);
        cairo_set_antialias(own, antialias);
        cairo_rectangle(own, 0, kStripTop, w, h - kStripTop);
        cairo_clip(own);
        bubbles(own);
        cairo_destroy(own);
        cairo_surface_finish(rows);
        cairo_surface_destroy(rows);
    });
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, kStripTop);
    cairo_clip(cr);
    word(cr);
    cairo_restore(cr);
    below.get();
    cairo_surface_mark_dirty(pixels);
}
}  // namespace

SpriteRef ArtKit::Logo() {
    // The first screen's costliest picture: it paints beside the rest of the start.
    return Cached("logo", [] { return Beside(960, 440, "logo", PaintLogo); });
}
