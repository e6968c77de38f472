// Bubbles: the silicone dome, its dimple, the E-pop glow and sparkles.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

namespace ArtDetail {
// The raised silicone dome: soft shadow, candy gradient, rim and a glossy highlight.
void DrawDome(cairo_t* cr, double cx, double cy, double d, glm::vec4 colour, bool shadow) {
    const double r = d / 2;
    if (shadow) {
        // A cheap soft shadow: a few stacked translucent discs.
        for (int i = 0; i < 5; ++i) {
            // The discs grow from r to 1.14r and overlap, so the middle builds up to about 30%
            // opacity (1 - 0.93^5) while the outermost band keeps 7%, which gives a soft edge.
            const double k = 1.0 + 0.035 * i;
            Ellipse(cr, cx, cy + 0.07 * d, r * k, r * k * 0.96);
            cairo_set_source_rgba(cr, 0.22, 0.12, 0.28, 0.07);
            cairo_fill(cr);
        }
    }
    // Body.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.18 * d, cy - 0.22 * d, 0.02 * d, cx, cy, r);
    Stop(body, 0.0, Lighten(colour, 0.55f));
    Stop(body, 0.45, Lighten(colour, 0.12f));
    Stop(body, 0.85, colour);
    Stop(body, 1.0, Darken(colour, 0.35f));
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Reflected light along the lower edge.
    cairo_save(cr);
    Circle(cr, cx, cy, r * 0.97);
    cairo_clip(cr);
    cairo_pattern_t* bounce = cairo_pattern_create_radial(cx + 0.1 * d, cy + 0.42 * d, 0.0, cx + 0.1 * d, cy + 0.42 * d, 0.42 * d);
    Stop(bounce, 0.0, WithAlpha(Lighten(colour, 0.6f), 0.55f));
    Stop(bounce, 1.0, WithAlpha(Lighten(colour, 0.6f), 0.0f));
    cairo_set_source(cr, bounce);
    // Paint floods the whole clip, but the last stop has zero alpha, so nothing shows past the
    // gradient's radius. The restore must come before the rim, which reaches beyond this 0.97r
    // clip.
    cairo_paint(cr);
    cairo_pattern_destroy(bounce);
    cairo_restore(cr);
    // Rim.
    Circle(cr, cx, cy, r - 0.012 * d);
    Set(cr, WithAlpha(Darken(colour, 0.45f), 0.55f));
    // The path is inset by half this width, so the stroke ends exactly on the dome's edge: for d =
    // 100, radius 48.8 plus 1.2 gives 50.
    cairo_set_line_width(cr, 0.024 * d);
    cairo_stroke(cr);
    // Glossy highlight: a soft oval and a bright spark.
    cairo_pattern_t* gloss = cairo_pattern_create_radial(cx - 0.17 * d, cy - 0.2 * d, 0.0, cx - 0.17 * d, cy - 0.2 * d, 0.2 * d);
    Stop(gloss, 0.0, {1, 1, 1, 0.9f});
    Stop(gloss, 0.6, {1, 1, 1, 0.45f});
    Stop(gloss, 1.0, {1, 1, 1, 0.0f});
    // The gradient is round but the oval is not: its long ends fade to nothing, while its long
    // sides cut the gradient at 0.13 / 0.2 = 65% of the way, where alpha is still about 0.39.
    Ellipse(cr, cx - 0.17 * d, cy - 0.2 * d, 0.2 * d, 0.13 * d, -0.6);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    Ellipse(cr, cx - 0.22 * d, cy - 0.24 * d, 0.055 * d, 0.035 * d, -0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

// The pressed-in dimple: a shallow bowl with light caught on its far side.
void DrawDimple(cairo_t* cr, double cx, double cy, double d, glm::vec4 colour) {
    const double r = d / 2;
    // Raised lip around the bowl.
    Circle(cr, cx, cy, r * 1.04);
    // The bowl later covers this disc out to 0.94r, so just a ring from 0.94r to 1.04r stays
    // visible, lit at the upper left and dark at the lower right.
    cairo_pattern_t* lip = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    Stop(lip, 0.0, WithAlpha(Lighten(colour, 0.6f), 0.9f));
    Stop(lip, 1.0, WithAlpha(Darken(colour, 0.3f), 0.7f));
    cairo_set_source(cr, lip);
    cairo_fill(cr);
    cairo_pattern_destroy(lip);
    // Bowl.
    cairo_pattern_t* bowl = cairo_pattern_create_radial(cx + 0.12 * d, cy + 0.14 * d, 0.02 * d, cx, cy, r);
    Stop(bowl, 0.0, Lighten(colour, 0.18f));
    Stop(bowl, 0.7, Darken(colour, 0.1f));
    Stop(bowl, 1.0, Darken(colour, 0.38f));
    Circle(cr, cx, cy, r * 0.94);
    cairo_set_source(cr, bowl);
    cairo_fill(cr);
    cairo_pattern_destroy(bowl);
    // Inner shadow cast by the upper lip.
    cairo_save(cr);
    Circle(cr, cx, cy, r * 0.94);
    cairo_clip(cr);
    // Even-odd fills what lies inside one circle but not both. The rule is set after the clip and
    // is undone with it by the restore, so later fills keep the caller's rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Circle(cr, cx, cy, r * 1.2);
    // For d = 100 this circle has radius 48 and is shifted by about 11.4, so it stays inside the
    // 60 radius circle (59.4 at most). The shadow is then a crescent about 10 wide at the upper
    // left and absent at the lower right.
    Circle(cr, cx + 0.07 * d, cy + 0.09 * d, r * 0.96);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.25, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    // Faint reflection low on the bowl.
    Ellipse(cr, cx + 0.12 * d, cy + 0.2 * d, 0.16 * d, 0.07 * d, -0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
}

// Builds a four-pointed star whose tips lie r from the centre, and uses up the current path when
// it fills.
void DrawSparkle(cairo_t* cr, double x, double y, double r, double alpha) {
    cairo_move_to(cr, x, y - r);
    // Both control points share one spot near the centre, which bends the side inwards. Halfway
    // along, the curve passes (0.215r, -0.215r) from the centre; a larger factor than 0.12 makes a
    // fatter star.
    cairo_curve_to(cr, x + 0.12 * r, y - 0.12 * r, x + 0.12 * r, y - 0.12 * r, x + r, y);
    cairo_curve_to(cr, x + 0.12 * r, y + 0.12 * r, x + 0.12 * r, y + 0.12 * r, x, y + r);
    cairo_curve_to(cr, x - 0.12 * r, y + 0.12 * r, x - 0.12 * r, y + 0.12 * r, x - r, y);
    cairo_curve_to(cr, x - 0.12 * r, y - 0.12 * r, x - 0.12 * r, y - 0.12 * r, x, y - r);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

}  // namespace ArtDetail

namespace {
// Bubble, dimple and glow of one diameter share this side, so their centres coincide. For d = 100
// it is 152, leaving 26 pixels around the dome for shadow, halo and sparkles.
int BubbleTextureSide(int d) { return int(std::ceil(d * 1.5)) + 2; }
}  // namespace

SpriteRef ArtKit::Bubble(glm::vec4 colour, int d) {
    // Clamping before the key is built makes every smaller request share the entry for 8.
    d = std::max(d, 8);
    return Cached("bubble_" + ColourKey(colour) + "_" + std::to_string(d), [=] {
        const int side = BubbleTextureSide(d);
        // The painter holds copies of its inputs, so it does not rely on this call's locals when
        // it runs.
        return Deferred(side, side, "bubble", [side, d, colour](CairoCanvas& c) {
            DrawDome(c.cr(), side / 2.0, side / 2.0, d, colour);
        });
    });
}

SpriteRef ArtKit::Dimple(glm::vec4 colour, int d) {
    d = std::max(d, 8);
    return Cached("dimple_" + ColourKey(colour) + "_" + std::to_string(d), [=] {
        const int side = BubbleTextureSide(d);
        return Deferred(side, side, "dimple", [side, d, colour](CairoCanvas& c) {
            DrawDimple(c.cr(), side / 2.0, side / 2.0, d, colour);
        });
    });
}

SpriteRef ArtKit::GlowBubble(glm::vec4 colour, int d) {
    d = std::max(d, 8);
    // The prefix keeps this apart from the plain bubble and dimple of the same colour and size.
    return Cached("glow_" + ColourKey(colour) + "_" + std::to_string(d), [=] {
        const int side = BubbleTextureSide(d);
        return Deferred(side, side, "glow", [side, d, colour](CairoCanvas& c) {
            const double m = side / 2.0;
            CairoCanvas glow(side, side);
            Circle(glow.cr(), m, m, d * 0.62);
            Set(glow.cr(), {1.0f, 0.93f, 0.45f, 1.0f});
            cairo_fill(glow.cr());
            glow.Blur(d * 0.1);
            c.Paint(glow);
            // The second pass strengthens the halo: where one pass gives alpha 0.5, two give 0.75.
            c.Paint(glow);
            Circle(c.cr(), m, m, d * 0.555);
            Set(c.cr(), Hex(0xFFF8D0));
            // The ring spans 0.52d to 0.59d, just outside the dome's 0.5d edge, so the dome drawn
            // next does not cover it.
            cairo_set_line_width(c.cr(), d * 0.07);
            cairo_stroke(c.cr());
            // The shadow is switched off because it would darken the halo and ring already painted
            // below.
            DrawDome(c.cr(), m, m, d, Lighten(colour, 0.1f), false);
            DrawSparkle(c.cr(), m + d * 0.34, m - d * 0.36, d * 0.16);
            DrawSparkle(c.cr(), m - d * 0.42, m + d * 0.3, d * 0.09, 0.85);
        });
    });
}

// ---- boards -------------------------------------------------------------------------------
