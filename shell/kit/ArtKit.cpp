/*
 * Draws sprites with cairo when they are first asked for and keeps them in three static caches
 * (single sprites, lists and boards) until ClearCache. A typical public function clamps its sizes,
 * builds a key from the values that change the picture and draws only when that key is missing.
 * The drawing is layered: path helpers leave a path on the context, shape and icon functions fill
 * it into a mask, and PaintThrough, SoftShadow and InnerBevel turn masks into colour, shade and
 * relief. Finish turns the canvas into a sprite, with its pivot in the middle unless the caller
 * gives another.
 */
#include "shell/kit/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "platform/render/CairoCanvas.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
const glm::vec4 kInk{0.25f, 0.18f, 0.32f, 1.0f};  // the outline colour of pictures: a soft plum, never black

// ---- caches -------------------------------------------------------------------------------
std::map<std::string, SpriteRef>& SpriteCache() {
    // A static inside a function is built on its first use, so a sprite asked for while other
    // statics are still being set up finds a live cache.
    static std::map<std::string, SpriteRef> cache;
    return cache;
}
std::map<std::string, std::vector<SpriteRef>>& ListCache() {
    // Lists are handed out by reference. A std::map leaves its entries in place when others are
    // inserted, so such a reference holds until ClearCache.
    static std::map<std::string, std::vector<SpriteRef>> cache;
    return cache;
}
std::map<std::string, BoardArt>& BoardCache() {
    // Holds the plate together with its bubble layout, so a repeated request gets the same
    // positions without running the layout search again.
    static std::map<std::string, BoardArt> cache;
    return cache;
}

// Writes each channel as two hex digits after clamping it to 0..1, so colours that round to the
// same bytes share one sprite: 0.5 × 255 = 127.5 rounds to 128, written 80. The eight digits and
// the closing zero fit the 16-byte buffer.
std::string ColourKey(glm::vec4 c) {
    auto b = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// Runs `make` only when the key is missing. `make` may itself call Cached, as Silhouette does
// through Picture: the iterator from find is not used after that call, and the new sprite is
// inserted last. `make` has to return a sprite, because the name is written into it without a
// test.
SpriteRef Cached(const std::string& key, const std::function<SpriteRef()>& make) {
    auto& cache = SpriteCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    SpriteRef s = make();
    s->name = key;
    cache.emplace(key, s);
    return s;
}

// The pivot is a fraction of the picture measured from the bottom left, while cairo counts y
// downwards. A caller that knows a cairo y therefore passes 1 - y / height, as MakeButton and Hand
// do.
SpriteRef Finish(const CairoCanvas& canvas, const std::string& name, glm::vec2 pivot = {0.5f, 0.5f}) {
    return Sprite::FromTexture(canvas.ToTexture(name), ArtKit::kPixelsPerUnit, pivot);
}

// ---- colour helpers -----------------------------------------------------------------------
glm::vec4 Lighten(glm::vec4 c, float t) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), t), c.a}; }
// Squaring makes weak channels fall faster than strong ones, which is what keeps the hue: at t = 1
// a channel of 1.0 becomes 0.8 and one of 0.5 becomes 0.2. Alpha is left as it was.
glm::vec4 Darken(glm::vec4 c, float t) {
    // Deepen toward a richer tone of the same hue rather than toward grey.
    const glm::vec3 deep = glm::vec3(c) * glm::vec3(c) * 0.8f;
    return {glm::mix(glm::vec3(c), deep, t), c.a};
}
glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) { return ArtKit::Hex(rgb, alpha); }
glm::vec4 WithAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }
void Set(cairo_t* cr, glm::vec4 c) { CairoCanvas::SetColour(cr, c); }
void Stop(cairo_pattern_t* p, double at, glm::vec4 c) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a); }

// Fills the current source through `mask` (a canvas used as an alpha mask).
void PaintThrough(cairo_t* cr, const CairoCanvas& mask, double dx = 0, double dy = 0) {
    // Only the mask's alpha counts, not its colour. dx and dy move the mask and leave the source
    // where it is, so a gradient set by the caller does not shift with them.
    cairo_mask_surface(cr, mask.surface(), dx, dy);
}
// Keeps `dst` only where `mask` is opaque.
void KeepInside(CairoCanvas& dst, const CairoCanvas& mask) {
    cairo_t* cr = dst.cr();
    cairo_save(cr);
    // DEST_IN multiplies what is already drawn by the mask's alpha, so an edge pixel covered by
    // half keeps half its opacity. What lies outside the mask is cleared as well, so `dst` must
    // hold nothing yet that should survive there. The restore puts the normal operator back for
    // later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, mask.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Soft effects are worked out on a copy of the mask shrunk by `f` and stretched back when drawn.
int ShrinkFor(double blur) {
    // Doubles f while the blur would still be at least 2.5 pixels at the doubled shrink, up to 8.
    // A blur of 12 gives 12 / 2 = 6, then 12 / 4 = 3, then 12 / 8 = 1.5, which stops it at f = 4.
    // A blur below 5 stays at full size.
    int f = 1;
    while (blur / (2 * f) >= 2.5 && f < 8) f *= 2;
    return f;
}
// A blurred, offset copy of `mask` in `colour`, drawn under whatever comes next.
void SoftShadow(CairoCanvas& dst, const CairoCanvas& mask, double dx, double dy, double blur, glm::vec4 colour) {
    // The mask and the blur are divided by the same f, so the shadow has its intended softness
    // once it is stretched back.
    const int f = ShrinkFor(blur);
    auto small = mask.Shrunk(f, int(std::lround(dx)), int(std::lround(dy)), 1);
    small->Blur(blur / f);
    // The blurred mask carries the shape but not the wanted colour. A second small canvas of the
    // same size takes the colour through it, so the shadow's strength is the mask's alpha times
    // the colour's alpha.
    CairoCanvas tint(small->width(), small->height());
    Set(tint.cr(), colour);
    PaintThrough(tint.cr(), *small);
    dst.PaintStretched(tint, f, 1);
}

// Soft light along the upper-left inner edges of the masked shape and shade along the lower-right: a bevel.
void InnerBevel(CairoCanvas& dst, const CairoCanvas& mask, double offset, double blur, glm::vec4 light, glm::vec4 dark) {
    // Goes round twice, with a positive offset for the light and its negative for the shade.
    // Moving the shape down and right uncovers its upper-left rim, and moving it the other way
    // uncovers the lower-right one.
    const int f = ShrinkFor(blur);
    // Both rims are coloured at the small size, stretched once and trimmed to the shape at full size.
    std::unique_ptr<CairoCanvas> tint;
    for (int side = 0; side < 2; ++side) {
        const double o = side == 0 ? offset : -offset;
        // Everything but the shape moved by o: what shows inside the shape is the rim facing away from o.
        auto rim = mask.Shrunk(f, int(std::lround(o)), int(std::lround(o)), 1);
        cairo_t* r = rim->cr();
        // XOR with opaque white turns an alpha of a into 1 - a. The moved shape becomes clear and
        // its surroundings opaque, and the blur then lets those surroundings fade softly into the
        // shape.
        cairo_set_operator(r, CAIRO_OPERATOR_XOR);
        cairo_set_source_rgba(r, 1, 1, 1, 1);
        cairo_paint(r);
        rim->Blur(blur / f);
        // Made on the first side and kept for the second, so light and shade gather in one small
        // picture and the costly stretch at the end is done once.
        if (!tint) tint = std::make_unique<CairoCanvas>(rim->width(), rim->height());
        Set(tint->cr(), side == 0 ? light : dark);
        PaintThrough(tint->cr(), *rim);
    }
    dst.PaintStretched(*tint, f, 1, &mask);
}

void Circle(cairo_t* cr, double x, double y, double r) {
    // Begins a sub-path of its own, so the arc is not joined by a line to the point before it.
    // Callers rely on this to put several circles in one path and fill them together.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_close_path(cr);
}
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    // The circle below has radius 1 and gets its size from this matrix. Neither rx nor ry may be
    // 0, since a scale of 0 cannot be inverted and puts the cairo context into an error state.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The points added so far stay where they are after the restore. A stroke made by the caller
    // then has an even width, instead of one stretched along with the ellipse.
    cairo_restore(cr);
}
void Polygon(cairo_t* cr, std::initializer_list<glm::dvec2> pts) {
    bool first = true;
    for (auto p : pts) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    // Closing the path gives a stroke a proper join at the first corner rather than two line ends.
    // The path is left for the caller to fill or stroke.
    cairo_close_path(cr);
}
void StarPath(cairo_t* cr, double x, double y, double outer, double inner, int points = 5, double turn = 0) {
    // Walks twice as many corners as there are points, outer and inner in turn. It starts straight
    // up, which is -90 degrees because y runs down. With 5 points the step is 36 degrees: outer at
    // -90, inner at -54, outer at -18.
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + turn + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}
// A heart whose widest span is 2 × r, centred at (x, y).
void HeartPath(cairo_t* cr, double x, double y, double r) {
    // Starts at the bottom tip, climbs the left side to the dip at y - 0.55 r and comes back down
    // the right. The right-hand control points mirror the left-hand ones, so an edit on one side
    // needs the same edit on the other or the heart becomes lopsided.
    cairo_move_to(cr, x, y + 0.95 * r);
    cairo_curve_to(cr, x - 0.35 * r, y + 0.62 * r, x - 1.0 * r, y + 0.2 * r, x - 1.0 * r, y - 0.3 * r);
    cairo_curve_to(cr, x - 1.0 * r, y - 0.78 * r, x - 0.42 * r, y - 1.0 * r, x, y - 0.55 * r);
    cairo_curve_to(cr, x + 0.42 * r, y - 1.0 * r, x + 1.0 * r, y - 0.78 * r, x + 1.0 * r, y - 0.3 * r);
    cairo_curve_to(cr, x + 1.0 * r, y + 0.2 * r, x + 0.35 * r, y + 0.62 * r, x, y + 0.95 * r);
    cairo_close_path(cr);
}

// Rounded marker-stroke letters for the few words the kit writes itself (no font files needed).
// Paths are in em units from the baseline (y up is negative); returns the letter's width.
constexpr double kLetterStroke = 0.28;
// Only adds to the current path; the caller strokes it or throws it away. The widths returned are
// those of the path without the pen, so callers add kLetterStroke themselves. A character without
// a case adds nothing and takes 0.3 em, which makes a space an ordinary gap.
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
            // Runs from angle 0 the negative way round to 0.8: up over the top, down the left side
            // and along the bottom. The stretch between 0 and 0.8 at the lower right stays open,
            // which makes the mouth of the letter.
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
            // The straight part of 0.2 and the arc's radius of 0.475 add up to the 0.675 returned
            // below, so a change to either needs that width changed too.
            cairo_arc(cr, 0.2, -0.475, 0.475, -kPi / 2, kPi / 2);
            cairo_close_path(cr);
            return 0.675;
        default: return 0.3;
    }
}
// Adds up letter width, pen width and a gap of 0.08, then takes off the gap after the last letter:
// "AD" is 0.72 + 0.28 + 0.08 + 0.675 + 0.28 = 2.035 em. LetterPath measures by drawing, so it gets
// a canvas of one pixel to draw on.
double WordWidth(const std::string& word) {
    CairoCanvas scratch(1, 1);
    double w = 0;
    for (char ch : word) {
        w += LetterPath(scratch.cr(), ch) + kLetterStroke + 0.08;
        // The letter was needed only for its width; without this the scratch path would grow with
        // the word.
        cairo_new_path(scratch.cr());
    }
    return w - 0.08;
}
// Strokes `word` in the current source with its left edge at x, baseline at y, `em` pixels high.
void StrokeWord(cairo_t* cr, const std::string& word, double x, double y, double em, double extraStroke = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, em, em);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, kLetterStroke + extraStroke);
    // A stroke reaches half a pen to the left of its path, so the first letter starts half a pen
    // in and its ink begins at x. The advance below has to stay the same as in WordWidth, or
    // centred words drift.
    double pen = kLetterStroke / 2;
    for (char ch : word) {
        cairo_save(cr);
        cairo_translate(cr, pen, 0);
        const double w = LetterPath(cr, ch);
        cairo_restore(cr);
        // The letter's own shift has been undone by now but the em scale has not, so the line
        // width set above still counts in em. Stroking also empties the path for the next letter.
        cairo_stroke(cr);
        pen += w + kLetterStroke + 0.08;
    }
    cairo_restore(cr);
}

// ---- bubbles ------------------------------------------------------------------------------
// The raised silicone dome: soft shadow, candy gradient, rim and a glossy highlight.
void DrawDome(cairo_t* cr, double cx, double cy, double d, glm::vec4 colour, bool shadow = true) {
    // Positions and widths below are fractions of d, so a dome looks alike at any diameter. With
    // the shadow it needs more room than d: the largest disc ends 0.57 d × 0.96 + 0.07 d = 0.617 d
    // below the centre.
    const double r = d / 2;
    if (shadow) {
        // A cheap soft shadow: a few stacked translucent discs.
        for (int i = 0; i < 5; ++i) {
            // The discs grow by 3.5% from one to the next and overlap in the middle. Five coats of
            // alpha 0.07 add up there to 1 - 0.93^5, about 0.30, and fewer coats toward the
            // outside give the soft edge.
            const double k = 1.0 + 0.035 * i;
            Ellipse(cr, cx, cy + 0.07 * d, r * k, r * k * 0.96);
            cairo_set_source_rgba(cr, 0.22, 0.12, 0.28, 0.07);
            cairo_fill(cr);
        }
    }
    // Body.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.18 * d, cy - 0.22 * d, 0.02 * d, cx, cy, r);
    // The gradient starts in a small circle up and left of the centre and ends on the dome's own
    // edge. Light therefore seems to fall from the upper left, and the whole rim ends in the
    // darkened tone.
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
    // The glow is laid on with cairo_paint, which covers whatever the clip allows, and its circle
    // reaches well below the dome. Without the clip it would light up the shadow as well.
    cairo_clip(cr);
    cairo_pattern_t* bounce = cairo_pattern_create_radial(cx + 0.1 * d, cy + 0.42 * d, 0.0, cx + 0.1 * d, cy + 0.42 * d, 0.42 * d);
    Stop(bounce, 0.0, WithAlpha(Lighten(colour, 0.6f), 0.55f));
    Stop(bounce, 1.0, WithAlpha(Lighten(colour, 0.6f), 0.0f));
    cairo_set_source(cr, bounce);
    cairo_paint(cr);
    cairo_pattern_destroy(bounce);
    cairo_restore(cr);
    // Rim.
    Circle(cr, cx, cy, r - 0.012 * d);
    Set(cr, WithAlpha(Darken(colour, 0.45f), 0.55f));
    // The circle runs 0.012 d inside the edge and the line is twice that wide, so the rim's outer
    // side falls exactly on the dome's edge and the dome grows no larger.
    cairo_set_line_width(cr, 0.024 * d);
    cairo_stroke(cr);
    // Glossy highlight: a soft oval and a bright spark.
    cairo_pattern_t* gloss = cairo_pattern_create_radial(cx - 0.17 * d, cy - 0.2 * d, 0.0, cx - 0.17 * d, cy - 0.2 * d, 0.2 * d);
    // The white fades to nothing at 0.2 d from the middle of the oval, which is also the oval's
    // longer radius, so its two far ends show no hard edge.
    Stop(gloss, 0.0, {1, 1, 1, 0.9f});
    Stop(gloss, 0.6, {1, 1, 1, 0.45f});
    Stop(gloss, 1.0, {1, 1, 1, 0.0f});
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
    // Built up as lip, bowl, inner shadow and reflection. The bowl's bright spot lies down and
    // right of the centre, opposite to the dome's. With the light still coming from the upper
    // left, that is what makes it look hollow.
    const double r = d / 2;
    // Raised lip around the bowl.
    Circle(cr, cx, cy, r * 1.04);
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
    // Even-odd fills what lies inside just one of the two circles. The second is moved down and
    // right but still lies within the first (0.114 d + 0.48 d = 0.594 d against 0.6 d), so what is
    // left is a ring that is thickest at the upper left, and the clip trims it to the bowl.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Circle(cr, cx, cy, r * 1.2);
    Circle(cr, cx + 0.07 * d, cy + 0.09 * d, r * 0.96);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.25, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    // Faint reflection low on the bowl.
    Ellipse(cr, cx + 0.12 * d, cy + 0.2 * d, 0.16 * d, 0.07 * d, -0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
}

void DrawSparkle(cairo_t* cr, double x, double y, double r, double alpha = 1.0) {
    // Four curves join the tips. Their control points lie only 0.12 r from the centre on both
    // axes, which draws the sides inward to a thin star. The colour is fixed to white; alpha is
    // the one thing a caller can change.
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + 0.12 * r, y - 0.12 * r, x + 0.12 * r, y - 0.12 * r, x + r, y);
    cairo_curve_to(cr, x + 0.12 * r, y + 0.12 * r, x + 0.12 * r, y + 0.12 * r, x, y + r);
    cairo_curve_to(cr, x - 0.12 * r, y + 0.12 * r, x - 0.12 * r, y + 0.12 * r, x - r, y);
    cairo_curve_to(cr, x - 0.12 * r, y - 0.12 * r, x - 0.12 * r, y - 0.12 * r, x, y - r);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// Gives the drawing a quarter of d on each side and a pixel more for shadow and glow. For d = 100
// the side is 152 and the centre 76, and the shadow's lowest edge at about 62 below the centre
// fits.
int BubbleTextureSide(int d) { return int(std::ceil(d * 1.5)) + 2; }

// ---- board shapes -------------------------------------------------------------------------
struct ShapeInfo {
    // Goes into the board's cache key, so two shapes must not share a name.
    const char* name;
    double hx, hy;  // half extents in shape units (the larger is 1)
    // More cells mean smaller bubbles, as Board divides the shape's width by this number to get
    // the pitch.
    double cells;   // bubble pitches across the width
    bool hex;       // offset rows (honeycomb) instead of a square grid
    bool mirror = true;  // the same both sides of the vertical axis: so is its bubble layout
};

// Board sizes its canvas from hx and hy and its bubbles from cells, so a changed outline in
// FillShape needs matching numbers here: anything beyond the extents has only the 6% margin before
// it is cut off. A value without a case is described as a square with 6 cells.
ShapeInfo Info(BoardShape s) {
    switch (s) {
        case BoardShape::Square: return {"square", 1, 1, 6.4, false};
        case BoardShape::RoundedSquare: return {"roundedsquare", 1, 1, 6.4, false};
        case BoardShape::Circle: return {"circle", 1, 1, 7, true};
        case BoardShape::Heart: return {"heart", 1, 0.95, 7.5, true};
        case BoardShape::Star: return {"star", 1, 0.96, 8, true};
        case BoardShape::Hexagon: return {"hexagon", 1, 0.9, 7, true};
        case BoardShape::Dinosaur: return {"dinosaur", 1, 0.82, 10, true, false};
        case BoardShape::PhoneCase: return {"phonecase", 0.52, 1, 4, false, false};  // the camera window sits left
        case BoardShape::CatFace: return {"catface", 1, 0.92, 8.5, true};  // smaller bubbles round the face
        case BoardShape::Octopus: return {"octopus", 1, 0.95, 8.5, true};
        case BoardShape::Flower: return {"flower", 1, 1, 8, true};
        case BoardShape::Butterfly: return {"butterfly", 1, 0.86, 9, true};
    }
    return {"square", 1, 1, 6, false};
}

// The octopus: a round head over a skirt, and five tentacles curling outward from under it.
constexpr int kTentacles = 5;
constexpr double kTentacleWidth = 0.28;
// Fills its two parts at once instead of leaving a path. Board uses it alone to keep the bubble
// grid on the head, and FillShape uses it for the head of the full outline, so both agree.
void OctopusHead(cairo_t* cr) {
    Ellipse(cr, 0, -0.3, 0.78, 0.65);
    cairo_fill(cr);
    CairoCanvas::RoundedRect(cr, -0.78, -0.3, 1.56, 0.55, 0.2);
    cairo_fill(cr);
}
// The roots stand 0.31 apart from -0.62, so the middle one (i = 2) is at 0 and hangs straight, and
// the others lean outward in proportion. For i = 4, x is 0.62 and bend 0.217, and the tip lands at
// 0.62 + 1.4 × 0.217 = 0.924. Half the stroke brings that to 1.064, within the board's margin.
std::array<glm::dvec2, 4> TentacleControls(int i) {
    const double x = -0.62 + i * 0.31, bend = x * 0.35;
    return {glm::dvec2{x, 0.1}, {x - bend * 0.3, 0.42}, {x + bend, 0.6}, {x + bend * 1.4, 0.8}};
}
// Evaluates the same cubic curve that FillShape strokes, so bubbles placed by it run down the
// middle of the tentacle. t = 0 is the root under the head and t = 1 the tip.
glm::dvec2 TentacleAt(int i, double t) {
    const auto p = TentacleControls(i);
    const double u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

// The cat's face: eyes, nose and mouth, kept free of bubbles so the face shows.
struct CatFeature {
    glm::dvec2 at;
    double rx, ry;  // the bubble-free room around the feature
};
// The order is fixed: DrawCatFace takes the first two as eyes and the third as the nose. Board
// cuts the rooms out of the bubble grid, and they are larger than what is drawn: an eye is 0.1 ×
// 0.13 in a room of 0.12 × 0.15.
const std::array<CatFeature, 3>& CatFeatures() {
    static const std::array<CatFeature, 3> features = {{
        {{-0.38, 0.06}, 0.12, 0.15},  // eyes
        {{0.38, 0.06}, 0.12, 0.15},
        {{0.0, 0.4}, 0.15, 0.1},      // nose and mouth
    }};
    return features;
}
void DrawCatFace(cairo_t* cr, glm::vec4 ink) {
    const auto& f = CatFeatures();
    for (int side = 0; side < 2; ++side) {
        const glm::dvec2 e = f[std::size_t(side)].at;
        Ellipse(cr, e.x, e.y, 0.1, 0.13);
        Set(cr, ink);
        cairo_fill(cr);
        Circle(cr, e.x + 0.035, e.y - 0.05, 0.035);  // the shine
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
    const glm::dvec2 n = f[2].at;
    Polygon(cr, {{n.x - 0.07, n.y - 0.07}, {n.x + 0.07, n.y - 0.07}, {n.x, n.y}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.04);
    cairo_set_source_rgba(cr, 1.0, 0.45, 0.6, 1.0);
    // The path is kept so that the stroke can follow the same triangle in the same pink; with
    // round joins this softens its corners.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // The mouth: two small arcs under the nose.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.03);
    Set(cr, ink);
    cairo_move_to(cr, n.x, n.y);
    cairo_curve_to(cr, n.x, n.y + 0.07, n.x - 0.1, n.y + 0.09, n.x - 0.13, n.y + 0.03);
    cairo_move_to(cr, n.x, n.y);
    cairo_curve_to(cr, n.x, n.y + 0.07, n.x + 0.1, n.y + 0.09, n.x + 0.13, n.y + 0.03);
    cairo_stroke(cr);
}

// Fills the shape in the current source; the caller's matrix maps shape units (y down) to pixels.
void FillShape(cairo_t* cr, BoardShape s) {
    // Several shapes are made of overlapping parts filled one after another. That leaves no
    // visible seams because Board calls this with opaque white; a translucent source would show
    // the overlaps darker.
    auto fill = [&] { cairo_fill(cr); };
    auto rounded = [&](double width) {  // fill and a round-joined stroke: soft corners on sharp shapes
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, width);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    };
    switch (s) {
        case BoardShape::Square: CairoCanvas::RoundedRect(cr, -1, -1, 2, 2, 0.14); fill(); break;
        case BoardShape::RoundedSquare: CairoCanvas::RoundedRect(cr, -1, -1, 2, 2, 0.42); fill(); break;
        case BoardShape::Circle: Circle(cr, 0, 0, 1); fill(); break;
        case BoardShape::Heart: HeartPath(cr, 0, 0.02, 1.0); fill(); break;
        // A five-pointed star reaches 0.9 above its centre but only 0.9 × sin 54° = 0.73 below it,
        // so moving it down by 0.08 puts it in the middle of its box. The stroke adds 0.1 all
        // round.
        case BoardShape::Star: StarPath(cr, 0, 0.08, 0.9, 0.5); rounded(0.2); break;
        case BoardShape::Hexagon:
            cairo_new_sub_path(cr);
            // Without a current point cairo treats line_to as move_to, so the first corner needs
            // no case of its own. The corners at 0.92 and half of the 0.16 stroke reach exactly 1,
            // the half width given in Info.
            for (int i = 0; i < 6; ++i) cairo_line_to(cr, 0.92 * std::cos(i * kPi / 3), 0.92 * std::sin(i * kPi / 3));
            cairo_close_path(cr);
            rounded(0.16);
            break;
        case BoardShape::Dinosaur:
            Ellipse(cr, -0.12, 0.18, 0.58, 0.4);  // body
            fill();
            Polygon(cr, {{-0.55, 0.0}, {-1.0, 0.25}, {-0.5, 0.5}});  // tail
            rounded(0.12);
            Polygon(cr, {{0.18, -0.1}, {0.52, -0.45}, {0.62, -0.3}, {0.38, 0.25}});  // neck
            rounded(0.1);
            Ellipse(cr, 0.62, -0.5, 0.34, 0.24, 0.15);  // head
            fill();
            CairoCanvas::RoundedRect(cr, -0.45, 0.4, 0.24, 0.4, 0.1);  // legs
            fill();
            CairoCanvas::RoundedRect(cr, 0.05, 0.4, 0.24, 0.4, 0.1);
            fill();
            for (int i = 0; i < 4; ++i) {  // back plates
                // The comparison counts as 1 for the two middle plates, which lifts them by 0.03
                // so that the row follows the curve of the back.
                const double x = -0.45 + i * 0.22, y = -0.2 - 0.03 * (i == 1 || i == 2);
                Polygon(cr, {{x - 0.1, y + 0.06}, {x, y - 0.14}, {x + 0.1, y + 0.06}});
                rounded(0.06);
            }
            break;
        case BoardShape::PhoneCase:
            CairoCanvas::RoundedRect(cr, -0.52, -1, 1.04, 2, 0.16);
            fill();
            // The camera window is cut out.
            cairo_save(cr);
            // Clears the alpha of the mask itself. Board fits the bubbles and draws the shadow,
            // body colour, bevel and sheen through this mask, so one cut keeps the window open in
            // them all.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            CairoCanvas::RoundedRect(cr, -0.42, -0.9, 0.36, 0.3, 0.08);
            fill();
            cairo_restore(cr);
            break;
        case BoardShape::CatFace:
            Ellipse(cr, 0, 0.16, 0.98, 0.76);
            fill();
            Polygon(cr, {{-0.88, 0.0}, {-0.72, -0.82}, {-0.22, -0.5}});
            rounded(0.14);
            Polygon(cr, {{0.88, 0.0}, {0.22, -0.5}, {0.72, -0.82}});
            rounded(0.14);
            break;
        case BoardShape::Octopus:
            OctopusHead(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // The width is in shape units, because the caller's scale is still in force when the
            // curves are stroked. Bubbles have to fit in this width, so a thinner tentacle can
            // lose its bubbles.
            cairo_set_line_width(cr, kTentacleWidth);
            for (int i = 0; i < kTentacles; ++i) {
                const auto p = TentacleControls(i);
                cairo_move_to(cr, p[0].x, p[0].y);
                cairo_curve_to(cr, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
                cairo_stroke(cr);
            }
            break;
        case BoardShape::Flower:
            // The six petals are one path. The arcs run the same way round, so under cairo's
            // default winding rule the overlaps are filled and not cut out. A petal's centre
            // distance and radius, 0.58 + 0.42, reach exactly 1.
            for (int i = 0; i < 6; ++i) Circle(cr, 0.58 * std::cos(i * kPi / 3 - kPi / 2), 0.58 * std::sin(i * kPi / 3 - kPi / 2), 0.42);
            fill();
            Circle(cr, 0, 0, 0.6);
            fill();
            break;
        case BoardShape::Butterfly:
            Ellipse(cr, -0.5, -0.32, 0.5, 0.48, 0.35);
            fill();
            Ellipse(cr, 0.5, -0.32, 0.5, 0.48, -0.35);
            fill();
            Ellipse(cr, -0.4, 0.42, 0.38, 0.36, -0.3);
            fill();
            Ellipse(cr, 0.4, 0.42, 0.38, 0.36, 0.3);
            fill();
            Ellipse(cr, 0, 0.05, 0.14, 0.72);
            fill();
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 0.06);
            cairo_move_to(cr, -0.04, -0.6);
            cairo_curve_to(cr, -0.1, -0.75, -0.2, -0.82, -0.28, -0.8);
            cairo_move_to(cr, 0.04, -0.6);
            cairo_curve_to(cr, 0.1, -0.75, 0.2, -0.82, 0.28, -0.8);
            cairo_stroke(cr);
            Circle(cr, -0.28, -0.8, 0.06);
            Circle(cr, 0.28, -0.8, 0.06);
            fill();
            break;
    }
}

// Does a bubble of radius r at c lie wholly inside a shape mask? With `mirror`, its mirror image
// across the centre line must fit as well, so a shape that is the same on both sides gets a layout
// that is too (a pixel's rounding at the rim would otherwise keep a bubble on one side only).
struct MaskFit {
    // Held by reference, so the mask has to outlive the test. The pixels are read directly, so the
    // caller flushes the surface first, as LayBubbles and Board do.
    const CairoCanvas& mask;
    double centreX;
    bool mirror;
    bool Inside(double x, double y) const {
        // Rounds to the nearest pixel. A point beyond the canvas counts as outside, which also
        // keeps the read below within the buffer.
        const int ix = int(std::lround(x)), iy = int(std::lround(y));
        if (ix < 0 || iy < 0 || ix >= mask.width() || iy >= mask.height()) return false;
        const unsigned char* data = cairo_image_surface_get_data(mask.surface());
        const int stride = cairo_image_surface_get_stride(mask.surface());
        // Relies on a 32-bit ARGB surface, where a pixel is one machine word with alpha in its top
        // byte whatever the byte order. Rows are found through the stride, since cairo may make
        // them longer than the width.
        const auto px = *reinterpret_cast<const std::uint32_t*>(data + iy * stride + ix * 4);
        // Asks for at least 250 of 255, about 98% cover. A partly covered pixel on the outline
        // therefore counts as outside, while a small rounding loss inside the shape does no harm.
        return (px >> 24) >= 250;
    }
    bool FitsOneSide(glm::dvec2 c, double r) const {
        if (!Inside(c.x, c.y)) return false;
        // Looks at 20 points of the rim, 18 degrees apart; for r = 30 that is one about every 9
        // pixels. The centre is tested first because it is the cheapest way to reject a spot far
        // outside.
        for (int i = 0; i < 20; ++i) {
            const double a = i * 2 * kPi / 20;
            if (!Inside(c.x + r * std::cos(a), c.y + r * std::sin(a))) return false;
        }
        return true;
    }
    bool Fits(glm::dvec2 c, double r) const {
        // The mirror image has the same y and an x reflected at centreX: with the centre at 300, a
        // bubble at 220 is also tried at 380. A spot on the axis is its own mirror image.
        return FitsOneSide(c, r) && (!mirror || FitsOneSide({2 * centreX - c.x, c.y}, r));
    }
};

// Bubble spots inside a shape mask: the grid (and offset) that fits the most bubbles, centred.
std::vector<glm::dvec2> LayBubbles(const CairoCanvas& mask, double pitch, bool hex, bool mirror, double bubbleR,
                                   glm::dvec2 centre) {
    // Makes cairo finish its pending drawing before MaskFit reads the pixels by pointer.
    cairo_surface_flush(mask.surface());
    const int w = mask.width(), h = mask.height();
    const MaskFit test{mask, centre.x, mirror};
    auto fits = [&](glm::dvec2 c) { return test.Fits(c, bubbleR); };
    // Honeycomb rows can lie closer together because neighbours are half a pitch aside: the
    // distance between them is √(0.5² + 0.88²) = 1.01 pitches, so they still do not touch.
    const double rowPitch = hex ? pitch * 0.88 : pitch;
    std::vector<glm::dvec2> best;
    double bestScore = -1e18;
    for (int oxi = 0; oxi < 2; ++oxi) {
        // A layout kept the same both sides loses a spot here and there at the rim; finer row
        // offsets win most of them back.
        const int oySteps = mirror ? 8 : 4;
        for (int oyi = 0; oyi < oySteps; ++oyi) {
            // Tries the grid with a bubble on the centre line and with a gap there, and for both a
            // number of heights within one row: 8 layouts without mirroring, 16 with it.
            const double ox = oxi * 0.5, oy = oyi / double(oySteps);
            std::vector<glm::dvec2> spots;
            // Goes two rows and two columns further than the canvas needs, so that no offset
            // leaves an edge uncovered. The surplus spots fall outside the mask and are rejected.
            const int rowsHalf = int(h / rowPitch) + 2, colsHalf = int(w / pitch) + 2;
            for (int j = -rowsHalf; j <= rowsHalf; ++j) {
                const double y = centre.y + (j + oy) * rowPitch;
                // Moves every second row by half a pitch. Testing the lowest bit works on both
                // sides of the centre, since -3 & 1 is 1 as well, whereas -3 % 2 would be -1.
                const double shift = hex && (j & 1) ? 0.5 : 0.0;
                for (int k = -colsHalf; k <= colsHalf; ++k) {
                    const glm::dvec2 c{centre.x + (k + ox + shift) * pitch, y};
                    if (fits(c)) spots.push_back(c);
                }
            }
            // The mean below divides by the number of spots, so an empty layout is skipped here.
            // If none of the layouts has a spot, the result is an empty list, which Board can
            // handle.
            if (spots.empty()) continue;
            glm::dvec2 mean{0, 0};
            for (auto& s : spots) mean += s;
            mean /= double(spots.size());
            // One bubble more is worth 1000 points and one pixel off centre costs one, so at usual
            // sizes the count decides and centring settles ties: 40 bubbles 3 pixels off score
            // 39997, 39 bubbles exactly centred score 39000.
            const double score = double(spots.size()) * 1000.0 - glm::length(mean - centre);
            // A strict comparison keeps the first of equal layouts, so the same shape and size
            // give the same board on each run.
            if (score > bestScore) {
                bestScore = score;
                best = std::move(spots);
            }
        }
    }
    return best;
}

// ---- icons --------------------------------------------------------------------------------
// Draws an icon in the current source inside the box [-1, 1]²; holes are cut with CLEAR.
void DrawIcon(cairo_t* cr, KitIcon icon) {
    // CLEAR makes transparent whatever `path` draws, and the restore brings back the operator and
    // line settings. It removes only what is there already, so a cut has to come after the part it
    // goes through.
    auto cut = [&](const std::function<void()>& path) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        path();
        cairo_restore(cr);
    };
    auto line = [&](double width) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // The stroke adds half its width all round, so the polygons are given that much smaller than
    // the finished icon: the roof corners of Home at 0.82 end at 0.89.
    auto roundFill = [&](double width) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, width);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    };
    // The head is drawn pointing right and then turned. As y runs down, positive angles turn
    // clockwise: Back passes a half turn to point left, and Replay a negative angle to point up.
    auto arrowHead = [&](double x, double y, double angle, double size) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        Polygon(cr, {{size, 0}, {-size * 0.6, -size * 0.85}, {-size * 0.6, size * 0.85}});
        roundFill(0.1);
        cairo_restore(cr);
    };
    auto speaker = [&] {
        Polygon(cr, {{-0.78, -0.26}, {-0.45, -0.26}, {-0.05, -0.62}, {-0.05, 0.62}, {-0.45, 0.26}, {-0.78, 0.26}});
        roundFill(0.14);
    };
    auto phone = [&] {
        CairoCanvas::RoundedRect(cr, -0.32, -0.7, 0.64, 1.4, 0.14);
        cairo_fill(cr);
        cut([&] {
            CairoCanvas::RoundedRect(cr, -0.2, -0.52, 0.4, 0.92, 0.05);
            cairo_fill(cr);
        });
        Circle(cr, 0, 0.56, 0.06);
        cairo_fill(cr);
    };
    switch (icon) {
        case KitIcon::Home:
            Polygon(cr, {{0, -0.8}, {0.82, -0.05}, {0.58, -0.05}, {0.58, 0.72}, {-0.58, 0.72}, {-0.58, -0.05}, {-0.82, -0.05}});
            roundFill(0.14);
            cut([&] {
                CairoCanvas::RoundedRect(cr, -0.17, 0.2, 0.34, 0.6, 0.1);
                cairo_fill(cr);
            });
            break;
        case KitIcon::Replay:
            // Runs clockwise on screen from -45 degrees, the upper right, to 198 degrees, just
            // above the left side. The gap across the top leaves room for the arrow head.
            cairo_arc(cr, 0, 0.1, 0.58, -kPi * 0.25, kPi * 1.1);
            line(0.22);
            // The head points along the arc's travel at its upper-left end.
            arrowHead(0.58 * std::cos(kPi * 1.1) + 0.12, 0.1 + 0.58 * std::sin(kPi * 1.1) - 0.1, -kPi * 0.42, 0.4);
            break;
        case KitIcon::Next:
            Polygon(cr, {{-0.72, -0.6}, {0.05, 0}, {-0.72, 0.6}});
            roundFill(0.16);
            Polygon(cr, {{-0.05, -0.6}, {0.72, 0}, {-0.05, 0.6}});
            roundFill(0.16);
            break;
        case KitIcon::Play:
            Polygon(cr, {{-0.45, -0.68}, {0.72, 0}, {-0.45, 0.68}});
            roundFill(0.24);
            break;
        case KitIcon::Settings: {
            cairo_new_sub_path(cr);
            const int teeth = 8;
            for (int i = 0; i < teeth * 4; ++i) {
                // A tooth has four corners, two at radius 0.8 and two at 0.58, so 8 teeth make 32
                // corners at 11.25 degrees from one another.
                const double a = i * 2 * kPi / (teeth * 4);
                const double r = (i % 4 == 0 || i % 4 == 1) ? 0.8 : 0.58;
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            roundFill(0.1);
            cut([&] {
                Circle(cr, 0, 0, 0.26);
                cairo_fill(cr);
            });
            break;
        }
        case KitIcon::SoundOn:
            speaker();
            cairo_arc(cr, 0.02, 0, 0.36, -0.8, 0.8);
            line(0.13);
            cairo_arc(cr, 0.02, 0, 0.66, -0.8, 0.8);
            line(0.13);
            break;
        case KitIcon::SoundOff:
            speaker();
            cairo_move_to(cr, 0.28, -0.3);
            cairo_line_to(cr, 0.84, 0.3);
            cairo_move_to(cr, 0.84, -0.3);
            cairo_line_to(cr, 0.28, 0.3);
            line(0.15);
            break;
        case KitIcon::VibrationOn:
            phone();
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, side * 0.55, -0.42);
                cairo_line_to(cr, side * 0.7, -0.2);
                cairo_line_to(cr, side * 0.55, 0.0);
                cairo_line_to(cr, side * 0.7, 0.2);
                cairo_line_to(cr, side * 0.55, 0.42);
                line(0.1);
            }
            break;
        case KitIcon::VibrationOff:
            phone();
            // First erases a band 0.3 wide, then draws a line of 0.13 along it. The clear strip of
            // 0.085 left on either side is what makes the slash visible, since the phone has the
            // same colour.
            cut([&] {
                cairo_move_to(cr, -0.72, -0.72);
                cairo_line_to(cr, 0.72, 0.72);
                cairo_set_line_width(cr, 0.3);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            });
            cairo_move_to(cr, -0.72, -0.72);
            cairo_line_to(cr, 0.72, 0.72);
            line(0.13);
            break;
        case KitIcon::Haptics:
            // A pointing hand with buzz marks either side of its fingertip.
            CairoCanvas::RoundedRect(cr, -0.16, -0.62, 0.32, 1.0, 0.16);
            cairo_fill(cr);
            CairoCanvas::RoundedRect(cr, -0.42, 0.0, 0.84, 0.8, 0.24);
            cairo_fill(cr);
            for (int side = -1; side <= 1; side += 2) {
                // The centre direction of the arcs: a half turn for the left side and 0 for the
                // right. The arcs spread evenly to both sides of it, so the two halves mirror each
                // other.
                const double base = side < 0 ? kPi : 0.0;
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, -0.42, 0.38, base - 0.5, base + 0.5);
                line(0.1);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, -0.42, 0.62, base - 0.45, base + 0.45);
                line(0.1);
            }
            break;
        case KitIcon::Lock:
            // The arc ends at the right leg, which carries straight on from it; the left leg is a
            // sub-path of its own. The body is drawn after both and hides their round ends.
            cairo_arc(cr, 0, -0.2, 0.36, kPi, 2 * kPi);
            cairo_line_to(cr, 0.36, 0.0);
            cairo_move_to(cr, -0.36, 0.0);
            cairo_line_to(cr, -0.36, -0.2);
            line(0.18);
            CairoCanvas::RoundedRect(cr, -0.62, -0.08, 1.24, 0.9, 0.18);
            cairo_fill(cr);
            cut([&] {
                Circle(cr, 0, 0.28, 0.12);
                cairo_fill(cr);
                Polygon(cr, {{-0.06, 0.3}, {0.06, 0.3}, {0.09, 0.58}, {-0.09, 0.58}});
                cairo_fill(cr);
            });
            break;
        case KitIcon::WatchAd: {
            // A little TV with "AD" on its screen.
            cairo_move_to(cr, -0.3, -0.78);
            cairo_line_to(cr, 0, -0.5);
            cairo_line_to(cr, 0.3, -0.78);
            line(0.1);
            CairoCanvas::RoundedRect(cr, -0.9, -0.52, 1.8, 1.22, 0.24);
            cairo_fill(cr);
            CairoCanvas::RoundedRect(cr, -0.5, 0.7, 1.0, 0.12, 0.06);
            cairo_fill(cr);
            cut([&] {
                // The word is centred on the screen of the set, whose middle is at -0.52 + 1.22 /
                // 2 = 0.09. Half the word's width goes to the left of 0, and the baseline lies
                // half a capital's height (0.95 em) below that middle.
                const double em = 0.5;
                StrokeWord(cr, "AD", -WordWidth("AD") * em / 2, 0.09 + 0.95 * em / 2, em);
            });
            break;
        }
        case KitIcon::Share: {
            const glm::dvec2 a{0.45, -0.5}, b{-0.45, 0}, c{0.45, 0.5};
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_line_to(cr, c.x, c.y);
            line(0.14);
            Circle(cr, a.x, a.y, 0.26);
            Circle(cr, b.x, b.y, 0.26);
            Circle(cr, c.x, c.y, 0.26);
            cairo_fill(cr);
            break;
        }
        case KitIcon::Close:
            cairo_move_to(cr, -0.52, -0.52);
            cairo_line_to(cr, 0.52, 0.52);
            cairo_move_to(cr, 0.52, -0.52);
            cairo_line_to(cr, -0.52, 0.52);
            line(0.3);
            break;
        case KitIcon::Back:
            cairo_move_to(cr, 0.65, 0);
            cairo_line_to(cr, -0.35, 0);
            line(0.26);
            arrowHead(-0.45, 0, kPi, 0.42);
            break;
        case KitIcon::Exit:
            // Starts 0.75 radians after the top and ends 0.75 before it, a full turn less 1.5. The
            // bar drawn next stands in that gap.
            cairo_arc(cr, 0, 0.08, 0.6, -kPi / 2 + 0.75, -kPi / 2 - 0.75 + 2 * kPi);
            line(0.2);
            cairo_move_to(cr, 0, -0.72);
            cairo_line_to(cr, 0, -0.05);
            line(0.2);
            break;
        case KitIcon::Star:
            StarPath(cr, 0, 0.06, 0.82, 0.4);
            roundFill(0.16);
            break;
        case KitIcon::Info:
            Circle(cr, 0, -0.52, 0.17);
            cairo_fill(cr);
            CairoCanvas::RoundedRect(cr, -0.15, -0.2, 0.3, 0.92, 0.15);
            cairo_fill(cr);
            break;
        case KitIcon::Pause:
            CairoCanvas::RoundedRect(cr, -0.5, -0.62, 0.34, 1.24, 0.14);
            cairo_fill(cr);
            CairoCanvas::RoundedRect(cr, 0.16, -0.62, 0.34, 1.24, 0.14);
            cairo_fill(cr);
            break;
        case KitIcon::Check:
            cairo_move_to(cr, -0.6, 0.02);
            cairo_line_to(cr, -0.15, 0.48);
            cairo_line_to(cr, 0.62, -0.45);
            line(0.28);
            break;
    }
}

// The icon as a mask canvas of side `size` (icon box inset by `inset`).
std::unique_ptr<CairoCanvas> IconMask(KitIcon icon, int size, double boxFraction) {
    // Puts the origin in the middle and scales so that the icon's box from -1 to 1 fills
    // boxFraction of the side: for size 100 and 0.6, one unit is 30 pixels. White only carries the
    // alpha; callers give the colour through PaintThrough.
    auto canvas = std::make_unique<CairoCanvas>(size, size);
    cairo_t* cr = canvas->cr();
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, size * boxFraction / 2, size * boxFraction / 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    DrawIcon(cr, icon);
    return canvas;
}

// ---- buttons and panels -------------------------------------------------------------------
// A glossy candy button body in a w × h box at (x, y): darker lip below, bright top gloss.
void DrawCandyBody(cairo_t* cr, double x, double y, double w, double h, double radius, glm::vec4 colour) {
    // The lip is part of the height h: the face takes the upper 93% and the lip shows in the
    // lowest 7%. Code that centres something on the face has to leave the lip out, as MakeButton
    // does with 0.93.
    const double lip = h * 0.07;
    // Drop shadow.
    for (int i = 0; i < 4; ++i) {
        const double spread = i * h * 0.01, drop = i * h * 0.012;
        // The last rectangle ends 0.07 h + 0.036 h = 0.106 h below the box. The padding of the
        // callers, 0.12 of the size in MakeButton and 0.14 of the height in PillButton, is chosen
        // larger than this, or the shadow would be cut off.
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
    cairo_pattern_destroy(face);
    // Gloss on the upper half.
    const double inset = std::min(w, h) * 0.08;
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + inset, 0, y + (h - lip) * 0.5);
    Stop(gloss, 0.0, {1, 1, 1, 0.55f});
    Stop(gloss, 1.0, {1, 1, 1, 0.08f});
    // The corner radius shrinks by the same inset as the sides, so the gloss runs parallel to the
    // edge of the button; max keeps it from going below 0 when the corners are tighter than the
    // inset.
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

SpriteRef MakeButton(KitIcon icon, glm::vec4 colour, int size, bool round) {
    // For size 100 the padding is 12 and the canvas 124 on a side, so the sprite is larger than
    // the size asked for. The face is 93 high with its centre at 12 + 46.5 = 58.5, which gives a
    // pivot height of 1 - 58.5 / 124 = 0.528.
    const int pad = int(std::ceil(size * 0.12));  // room for the lip and the drop shadow
    const int side = size + 2 * pad;
    CairoCanvas c(side, side);
    DrawCandyBody(c.cr(), pad, pad, size, size, round ? size / 2.0 : size * 0.26, colour);
    const double faceH = size * 0.93;
    // IconMask takes its fraction of the whole canvas. Multiplying by size / side makes the icon
    // 0.6 of the button itself, however wide the padding is.
    auto mask = IconMask(icon, side, 0.6 * size / side);
    cairo_t* cr = c.cr();
    // The mask has the icon in the middle of the canvas; this moves it to the middle of the face,
    // for size 100 by 58.5 - 62 = -3.5 pixels, which is upwards.
    const double cy = pad + faceH / 2 - side / 2.0;
    Set(cr, WithAlpha(Darken(colour, 0.55f), 0.6f));
    // A darker copy goes down first, 3% of the size lower, and the white icon covers most of it.
    // What remains visible keeps white readable on light colours.
    PaintThrough(cr, *mask, 0, cy + size * 0.03);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    PaintThrough(cr, *mask, 0, cy);
    // Pivot on the face's centre, not the lip.
    return Finish(c, "", {0.5f, 1.0f - float((pad + faceH / 2) / side)});
}

void DrawPictureByIndex(cairo_t* cr, int index);

}  // namespace

// ---- colours ------------------------------------------------------------------------------
glm::vec4 ArtKit::Hex(std::uint32_t rgb, float alpha) {
    // Takes the channels from 0xRRGGBB and ignores the top byte; alpha comes only from the second
    // argument. 0xFF9A3D gives 1.0, 0.604 and 0.239.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

const std::vector<glm::vec4>& ArtKit::Rainbow() {
    // Length and order are relied on elsewhere: Logo reads seven entries without wrapping round,
    // WarmStartup picks entries by number, and Board takes the first when it is given no colours.
    static const std::vector<glm::vec4> colours = {Hex(0xFF5C7A), Hex(0xFF9A3D), Hex(0xFFD43B), Hex(0x6BD968),
                                                   Hex(0x3EC7E0), Hex(0x5B8DEF), Hex(0xA772F0)};
    return colours;
}

const std::vector<glm::vec4>& ArtKit::Pastel() {
    static const std::vector<glm::vec4> colours = {Hex(0xFFA8B8), Hex(0xFFC89A), Hex(0xFFE99A), Hex(0xB5EDA5),
                                                   Hex(0x9EE3EF), Hex(0xA9C3FA), Hex(0xD3B5FA)};
    return colours;
}

const std::vector<std::vector<glm::vec4>>& ArtKit::Palettes() {
    // The rows have different lengths (7, 7, 5, 5 and 5), so an index into one must be kept within
    // that row's own size.
    static const std::vector<std::vector<glm::vec4>> rows = {
        Rainbow(),
        Pastel(),
        {Hex(0xFF7EB6), Hex(0xFFB3D9), Hex(0xC792EA), Hex(0x8FD3FF), Hex(0xFFF07C)},  // candy
        {Hex(0x38C6D9), Hex(0x4FA3F7), Hex(0x6C7BF2), Hex(0x7EE0C3), Hex(0xB8F2E6)},  // ocean
        {Hex(0xFF6F61), Hex(0xFF9F68), Hex(0xFFC46B), Hex(0xF78FB3), Hex(0xC56CF0)},  // sunset
    };
    return rows;
}

// ---- bubbles ------------------------------------------------------------------------------
SpriteRef ArtKit::Bubble(glm::vec4 colour, int d) {
    // Clamped before the key is built, so that sizes below 8 share one sprite instead of filling
    // the cache with equal pictures. d is the diameter of the dome; the sprite is about half as
    // large again, with the dome in its middle.
    d = std::max(d, 8);
    // The lambda captures locals by reference. That holds because Cached runs it before it returns
    // and does not keep it.
    return Cached("bubble_" + ColourKey(colour) + "_" + std::to_string(d), [&] {
        const int side = BubbleTextureSide(d);
        CairoCanvas c(side, side);
        DrawDome(c.cr(), side / 2.0, side / 2.0, d, colour);
        return Finish(c, "bubble");
    });
}

SpriteRef ArtKit::Dimple(glm::vec4 colour, int d) {
    // Uses the same limits and canvas side as Bubble, so for an equal d the raised and the pressed
    // picture have the same size and centre and one can replace the other in place.
    d = std::max(d, 8);
    return Cached("dimple_" + ColourKey(colour) + "_" + std::to_string(d), [&] {
        const int side = BubbleTextureSide(d);
        CairoCanvas c(side, side);
        DrawDimple(c.cr(), side / 2.0, side / 2.0, d, colour);
        return Finish(c, "dimple");
    });
}

SpriteRef ArtKit::GlowBubble(glm::vec4 colour, int d) {
    d = std::max(d, 8);
    return Cached("glow_" + ColourKey(colour) + "_" + std::to_string(d), [&] {
        const int side = BubbleTextureSide(d);
        const double m = side / 2.0;
        CairoCanvas glow(side, side);
        Circle(glow.cr(), m, m, d * 0.62);
        Set(glow.cr(), {1.0f, 0.93f, 0.45f, 1.0f});
        cairo_fill(glow.cr());
        glow.Blur(d * 0.1);
        CairoCanvas c(side, side);
        // Two coats of the same glow make it stronger without making it wider: where one coat
        // leaves an alpha of 0.5, two give 0.75.
        c.Paint(glow);
        c.Paint(glow);
        Circle(c.cr(), m, m, d * 0.555);
        Set(c.cr(), Hex(0xFFF8D0));
        // The ring's line spans 0.52 d to 0.59 d from the centre, just outside the dome's 0.5 d,
        // so the dome drawn next leaves it visible.
        cairo_set_line_width(c.cr(), d * 0.07);
        cairo_stroke(c.cr());
        // Drawn without its own shadow, which would darken the glow around it.
        DrawDome(c.cr(), m, m, d, Lighten(colour, 0.1f), false);
        DrawSparkle(c.cr(), m + d * 0.34, m - d * 0.36, d * 0.16);
        DrawSparkle(c.cr(), m - d * 0.42, m + d * 0.3, d * 0.09, 0.85);
        return Finish(c, "glow");
    });
}

// ---- boards -------------------------------------------------------------------------------
const std::vector<BoardShape>& ArtKit::BoardShapes() {
    static const std::vector<BoardShape> all = {
        BoardShape::Square,   BoardShape::RoundedSquare, BoardShape::Circle,  BoardShape::Heart,
        BoardShape::Star,     BoardShape::Hexagon,       BoardShape::Dinosaur, BoardShape::PhoneCase,
        BoardShape::CatFace,  BoardShape::Octopus,       BoardShape::Flower,  BoardShape::Butterfly};
    return all;
}

const char* ArtKit::ShapeName(BoardShape shape) { return Info(shape).name; }

BoardArt ArtKit::Board(BoardShape shape, const std::vector<glm::vec4>& coloursIn, int sizePx) {
    // An empty list becomes a single colour, so the code below can read colours[0] and colours[n -
    // 1] without testing again.
    const std::vector<glm::vec4> colours = coloursIn.empty() ? std::vector<glm::vec4>{Rainbow()[0]} : coloursIn;
    sizePx = std::max(sizePx, 64);
    // Built from the clamped size and from the colours in their given order, so the same colours
    // in another order are another board. The list with the default colour in place is used, so an
    // empty list and that one colour share an entry.
    std::string key = std::string("board_") + Info(shape).name + "_" + std::to_string(sizePx);
    for (auto& c : colours) key += "_" + ColourKey(c);
    auto& cache = BoardCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const ShapeInfo info = Info(shape);
    // As an example, a heart at 512 has 256 pixels to a unit and a margin of 30. Its canvas is 512
    // + 60 = 572 wide and 487 + 60 = 547 high. The pitch is 512 / 7.5 = 68.3, which makes the
    // bubbles 57 pixels wide.
    const double unit = sizePx / 2.0;  // pixels per shape unit
    const int margin = int(sizePx * 0.06);
    const int w = int(std::ceil(2 * info.hx * unit)) + 2 * margin;
    const int h = int(std::ceil(2 * info.hy * unit)) + 2 * margin;
    const glm::dvec2 centre{w / 2.0, h / 2.0};

    CairoCanvas mask(w, h);
    {
        cairo_t* cr = mask.cr();
        cairo_translate(cr, centre.x, centre.y);
        cairo_scale(cr, unit, unit);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        FillShape(cr, shape);
    }

    // Bubble layout: a grid over the part of the shape that takes one (the cat's face keeps its
    // eyes, nose and mouth free; the octopus's grid covers its head), then bubbles along each of
    // the octopus's tentacles, from the tip up.
    const double pitch = 2 * info.hx * unit / info.cells;
    const int bubblePx = int(std::floor(pitch * 0.84));
    // The radius used for fitting is 7% of the pitch more than the bubble's own, 28.5 + 4.8 = 33.3
    // in the heart above. It leaves a strip of plate between the outermost dimples and the edge.
    const double bubbleR = bubblePx * 0.5 + pitch * 0.07;
    CairoCanvas gridMask(w, h);
    {
        cairo_t* cr = gridMask.cr();
        cairo_translate(cr, centre.x, centre.y);
        cairo_scale(cr, unit, unit);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        // The head alone takes the grid. Over the full outline the grid would also drop bubbles
        // into the roots of the tentacles, where the rows along the curves are to go.
        if (shape == BoardShape::Octopus) {
            OctopusHead(cr);
        } else {
            FillShape(cr, shape);
        }
        if (shape == BoardShape::CatFace) {
            // Cuts the rooms from the grid's mask only. The plate's mask stays whole, so the face
            // lies on solid colour.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            for (const auto& f : CatFeatures()) Ellipse(cr, f.at.x, f.at.y, f.rx, f.ry);
            cairo_fill(cr);
        }
    }
    std::vector<glm::dvec2> spots = LayBubbles(gridMask, pitch, info.hex, info.mirror, bubbleR, centre);
    if (shape == BoardShape::Octopus) {
        cairo_surface_flush(mask.surface());
        const MaskFit test{mask, centre.x, info.mirror};
        // A new bubble has to be a full pitch away from the spots so far. `spots` is captured by
        // reference and grows in the loop, so this covers the grid, earlier tentacles and bubbles
        // placed on the same one.
        auto clear = [&](glm::dvec2 c) {
            return std::all_of(spots.begin(), spots.end(), [&](glm::dvec2 s) { return glm::distance(s, c) >= pitch; });
        };
        for (int i = 0; i < kTentacles; ++i) {
            for (int step = 0; step <= 200; ++step) {
                // Step 0 is t = 1, the tip, and step 200 the root. The first place that fits is
                // taken at once, so the row begins as near the tip as the width allows and any
                // room left over is by the head.
                const glm::dvec2 c = centre + unit * TentacleAt(i, 1.0 - step / 200.0);
                if (test.Fits(c, bubbleR) && clear(c)) spots.push_back(c);
            }
        }
    }
    // Dimples are stamped from one drawing per colour, so each spot sits on whole stamp pixels.
    const int stampSide = bubblePx + 8;
    for (auto& sp : spots) {
        // Rounds the stamp's corner and not its centre, since an odd stamp has its centre on a
        // half pixel. With a stamp of 65, a centre of 100.3 gives the corner 67.8, rounded to 68,
        // and the centre moves to 100.5. Blurring by a fraction of a pixel is avoided that way.
        sp.x = std::round(sp.x - stampSide / 2.0) + stampSide / 2.0;
        sp.y = std::round(sp.y - stampSide / 2.0) + stampSide / 2.0;
    }
    // Spots less than 0.4 of a pitch apart in height count as one row. That is well under the 0.88
    // between honeycomb rows, so these stay separate, and more than the pixel rounding above can
    // add.
    const double rowSnap = std::max(1.0, pitch * 0.4);
    std::vector<double> rowYs;
    for (auto& s : spots) {
        // Grid rows are most of a pitch apart; bubbles along a tentacle join the row they are level with.
        if (std::none_of(rowYs.begin(), rowYs.end(), [&](double y) { return std::fabs(y - s.y) < rowSnap; })) rowYs.push_back(s.y);
    }
    // Tentacle bubbles are appended after the grid, from the tip up, so the rows are not found in
    // order. Row numbers, bands and the gaps between rows below need them from top to bottom.
    std::sort(rowYs.begin(), rowYs.end());
    const int rowCount = int(rowYs.size());
    // Uses the same distance as the search for rows, so a spot finds a row. One that is within
    // reach of two rows takes the lower one, because the loop runs on and the later match replaces
    // the earlier.
    auto rowOf = [&](double y) {
        int row = 0;
        for (int i = 0; i < rowCount; ++i)
            if (std::fabs(rowYs[std::size_t(i)] - y) < rowSnap) row = i;
        return row;
    };
    auto bandColour = [&](int row) {
        const std::size_t n = colours.size();
        // Whole-number division spreads the rows over the colours. With 9 rows and 7 colours the
        // rows get colours 0, 0, 1, 2, 3, 3, 4, 5 and 6. With 3 rows and 7 colours only 0, 2 and 4
        // are used.
        const std::size_t i = rowCount > 0 ? std::size_t(row) * n / std::size_t(rowCount) : 0;
        return colours[std::min(i, n - 1)];
    };

    // The plate: soft shadow, coloured bands, bevel and sheen, then the dimples.
    CairoCanvas out(w, h);
    cairo_t* cr = out.cr();
    SoftShadow(out, mask, 0, sizePx * 0.025, sizePx * 0.03, {0.25f, 0.12f, 0.3f, 0.32f});
    {
        // The bands get a canvas of their own because KeepInside clears what lies outside the
        // mask. Done on `out`, it would wipe away the shadow drawn just before.
        CairoCanvas body(w, h);
        cairo_t* b = body.cr();
        // With no rows there is no height to place a band by, so the plate takes the first colour
        // whole.
        if (colours.size() == 1 || rowCount == 0) {
            Set(b, colours[0]);
            cairo_paint(b);
        } else {
            // Each band reaches halfway to the next row's bubbles. Band edges sit on whole pixels:
            // two soft edges meeting on one pixel row would leave a see-through seam.
            for (int row = 0; row < rowCount; ++row) {
                // A band's top and the bottom of the one above come from the same rounded middle:
                // rows at 100 and 161 meet at 130.5, rounded to 131 for both, so there is neither
                // gap nor overlap. The first band starts at 0 and the last ends at h, which covers
                // the plate beyond the outer rows.
                const double top = row == 0 ? 0 : std::round((rowYs[std::size_t(row - 1)] + rowYs[std::size_t(row)]) / 2);
                const double bottom =
                    row == rowCount - 1 ? h : std::round((rowYs[std::size_t(row)] + rowYs[std::size_t(row + 1)]) / 2);
                cairo_rectangle(b, 0, top, w, bottom - top);
                Set(b, bandColour(row));
                cairo_fill(b);
            }
        }
        KeepInside(body, mask);
        out.Paint(body);
    }
    // The face goes on before the bevel and the sheen, so both lie over it and it looks printed on
    // the plate.
    if (shape == BoardShape::CatFace) {
        cairo_save(cr);
        cairo_translate(cr, centre.x, centre.y);
        cairo_scale(cr, unit, unit);
        DrawCatFace(cr, Hex(0x4A3358));
        cairo_restore(cr);
    }
    // For a board of 512 the rims are moved by 9.2 pixels and blurred by 10.2, both in proportion
    // to the size, so large and small boards look equally thick.
    InnerBevel(out, mask, sizePx * 0.018, sizePx * 0.02, {1, 1, 1, 0.55f}, {0.3f, 0.1f, 0.3f, 0.28f});
    {
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, h);
        Stop(sheen, 0.0, {1, 1, 1, 0.22f});
        Stop(sheen, 0.5, {1, 1, 1, 0.0f});
        Stop(sheen, 1.0, {0.3f, 0.1f, 0.3f, 0.08f});
        cairo_set_source(cr, sheen);
        // Painting through the mask keeps the sheen off the shadow around the plate. The gradient
        // is white at the top, clear in the middle and faintly dark at the bottom.
        PaintThrough(cr, mask);
        cairo_pattern_destroy(sheen);
    }

    BoardArt art;
    art.rowCount = rowCount;
    art.bubblePx = bubblePx;
    // Positions and diameters leave here in world units and not in pixels; bubblePx is kept beside
    // it for asking Bubble or Dimple for a picture of the matching size.
    art.bubbleDiameter = float(bubblePx / kPixelsPerUnit);
    std::map<std::string, std::unique_ptr<CairoCanvas>> stamps;
    for (auto& s : spots) {
        const int row = rowOf(s.y);
        const glm::vec4 colour = bandColour(row);
        // operator[] adds an empty pointer for a colour not met yet, and that is the sign to draw
        // its stamp. Bands with the same colour share one.
        auto& stamp = stamps[ColourKey(colour)];
        if (!stamp) {
            stamp = std::make_unique<CairoCanvas>(stampSide, stampSide);
            DrawDimple(stamp->cr(), stampSide / 2.0, stampSide / 2.0, bubblePx, colour);
        }
        out.Paint(*stamp, s.x - stampSide / 2.0, s.y - stampSide / 2.0);
        // Converts from canvas pixels with y down to units from the plate's centre with y up,
        // which is why the two subtractions run opposite ways. A spot 50 pixels above the centre
        // gets a positive y.
        art.bubbles.push_back({float((s.x - centre.x) / kPixelsPerUnit), float((centre.y - s.y) / kPixelsPerUnit)});
        // bubbles, rows and bubbleColours grow together: entry i in each of the three describes
        // the same spot, so they must be filled in the same pass.
        art.rows.push_back(row);
        art.bubbleColours.push_back(colour);
    }
    art.plate = Finish(out, key);
    art.plate->name = key;
    // The cache keeps one copy and the caller gets another, so changing the returned lists does
    // not alter later boards. The plate is held through a reference in both.
    cache.emplace(key, art);
    return art;
}

// ---- buttons ------------------------------------------------------------------------------
const std::vector<KitIcon>& ArtKit::Icons() {
    static const std::vector<KitIcon> all = {
        KitIcon::Home,  KitIcon::Replay, KitIcon::Next,  KitIcon::Play,        KitIcon::Settings,
        KitIcon::SoundOn, KitIcon::SoundOff, KitIcon::VibrationOn, KitIcon::VibrationOff, KitIcon::Haptics,
        KitIcon::Lock,  KitIcon::WatchAd, KitIcon::Share, KitIcon::Close,      KitIcon::Back,
        KitIcon::Exit,  KitIcon::Star,   KitIcon::Info,  KitIcon::Pause,       KitIcon::Check};
    return all;
}

const char* ArtKit::IconName(KitIcon icon) {
    // Looked up by the enum's number, so the names must stay in the order of KitIcon. They are
    // also part of the cache keys: two icons with the same name would get the same picture.
    static const char* names[] = {"home",  "replay",  "next",  "play", "settings", "soundon", "soundoff",
                                  "vibrationon", "vibrationoff", "haptics", "lock", "watchad", "share",
                                  "close", "back", "exit", "star", "info", "pause", "check"};
    const auto i = std::size_t(icon);
    // A value past the end of the list gets a general name instead of a read beyond the array.
    return i < std::size(names) ? names[i] : "icon";
}

SpriteRef ArtKit::Button(KitIcon icon, glm::vec4 colour, int sizePx) {
    sizePx = std::max(sizePx, 16);
    return Cached(std::string("button_") + IconName(icon) + "_" + ColourKey(colour) + "_" + std::to_string(sizePx),
                  [&] { return MakeButton(icon, colour, sizePx, false); });
}

SpriteRef ArtKit::RoundButton(KitIcon icon, glm::vec4 colour, int sizePx) {
    // The prefix in the key below is what separates this from Button, as icon, colour and size are
    // written the same way in both.
    sizePx = std::max(sizePx, 16);
    return Cached(std::string("roundbutton_") + IconName(icon) + "_" + ColourKey(colour) + "_" + std::to_string(sizePx),
                  [&] { return MakeButton(icon, colour, sizePx, true); });
}

SpriteRef ArtKit::Icon(KitIcon icon, int sizePx, glm::vec4 colour) {
    sizePx = std::max(sizePx, 8);
    return Cached(std::string("icon_") + IconName(icon) + "_" + ColourKey(colour) + "_" + std::to_string(sizePx), [&] {
        // The icon's box takes 92% of the side, which leaves 4% free at each edge. There is no
        // padding here as there is in MakeButton, so the sprite has exactly the size asked for.
        auto mask = IconMask(icon, sizePx, 0.92);
        CairoCanvas c(sizePx, sizePx);
        Set(c.cr(), colour);
        PaintThrough(c.cr(), *mask);
        return Finish(c, "icon");
    });
}

SpriteRef ArtKit::PillButton(glm::vec4 colour, int widthPx, int heightPx) {
    widthPx = std::max(widthPx, 32);
    heightPx = std::max(heightPx, 16);
    return Cached("pill_" + ColourKey(colour) + "_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [&] {
        const int pad = int(std::ceil(heightPx * 0.14));
        CairoCanvas c(widthPx + 2 * pad, heightPx + 2 * pad);
        DrawCandyBody(c.cr(), pad, pad, widthPx, heightPx, heightPx / 2.0, colour);
        auto s = Finish(c, "pill");
        // The border covers the padding and the round end, so only the straight part between the
        // ends stretches: a height of 90 has a padding of 13 and a border of 13 + 45 = 58. Too
        // small a border would pull the round ends out of shape.
        const float edge = float(pad + heightPx / 2);
        s->border = {edge, edge, edge, edge};
        return s;
    });
}

SpriteRef ArtKit::Coin(int sizePx) {
    sizePx = std::max(sizePx, 16);
    return Cached("coin_" + std::to_string(sizePx), [&] {
        // The canvas reaches 1.2 r from its middle and the shadow, moved down by 0.1 r, only 1.1
        // r, so it is not cut off.
        const int side = int(std::ceil(sizePx * 1.2));
        CairoCanvas c(side, side);
        cairo_t* cr = c.cr();
        const double m = side / 2.0, r = sizePx / 2.0;
        Circle(cr, m, m + r * 0.1, r);
        cairo_set_source_rgba(cr, 0.3, 0.15, 0.1, 0.22);
        cairo_fill(cr);
        // A darker disc slightly lower than the face shows as a thin edge below it, which gives
        // the coin its thickness. The two stars further down use the same trick.
        Circle(cr, m, m + r * 0.06, r);
        Set(cr, Hex(0xD98A1C));
        cairo_fill(cr);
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
SpriteRef MakePanel(glm::vec4 fill, int radius, glm::vec4 frame, double frameWidth, const std::string& name) {
    const int pad = std::max(8, radius / 2);
    // Holds just the corners and 16 pixels between them, since the border lets the sprite stretch
    // to any panel size. A radius of 56 gives a padding of 28, a side of 2 × 84 + 16 = 184 and a
    // border of 84.
    const int side = 2 * (radius + pad) + 16;
    CairoCanvas mask(side, side);
    CairoCanvas::RoundedRect(mask.cr(), pad, pad, side - 2 * pad, side - 2 * pad, radius);
    cairo_set_source_rgba(mask.cr(), 1, 1, 1, 1);
    cairo_fill(mask.cr());
    CairoCanvas c(side, side);
    SoftShadow(c, mask, 0, pad * 0.35, pad * 0.5, {0.25f, 0.12f, 0.3f, 0.3f});
    cairo_t* cr = c.cr();
    // The frame is the whole shape in the frame's colour with a smaller fill laid over it. The
    // fill should therefore be opaque, as DialogPanel's is, or the frame's colour shows through
    // it.
    if (frameWidth > 0) {
        Set(cr, frame);
        PaintThrough(cr, mask);
        // Taking the frame's width off the radius keeps the frame equally wide round the corners:
        // 56 - 14 = 42 for a dialog. The radius does not go below 4.
        CairoCanvas::RoundedRect(cr, pad + frameWidth, pad + frameWidth, side - 2 * (pad + frameWidth),
                                 side - 2 * (pad + frameWidth), std::max(4.0, radius - frameWidth));
        Set(cr, fill);
        cairo_fill(cr);
    } else {
        Set(cr, fill);
        PaintThrough(cr, mask);
    }
    InnerBevel(c, mask, 3, 4, {1, 1, 1, 0.7f}, {0.3f, 0.1f, 0.3f, 0.12f});
    auto s = Finish(c, name);
    // The border has to reach past the padding as well as the corner, because the padding with its
    // soft shadow is part of the picture.
    const float b = float(pad + radius);
    s->border = {b, b, b, b};
    return s;
}
}  // namespace

SpriteRef ArtKit::Panel(glm::vec4 fill, int radiusPx) {
    // The upper limit bounds the size of the picture: at 256 the padding is 128 and the side 2 ×
    // 384 + 16 = 784 pixels.
    radiusPx = std::clamp(radiusPx, 4, 256);
    return Cached("panel_" + ColourKey(fill) + "_" + std::to_string(radiusPx),
                  [&] { return MakePanel(fill, radiusPx, {}, 0, "panel"); });
}

SpriteRef ArtKit::DialogPanel(glm::vec4 accent) {
    // Fill, radius and frame width are fixed here, so the accent is all the key needs. If one of
    // them became a parameter, it would have to join the key.
    return Cached("dialog_" + ColourKey(accent),
                  [&] { return MakePanel(Hex(0xFFFBF5), 56, accent, 14, "dialog"); });
}

SpriteRef ArtKit::ProgressFrame(int widthPx, int heightPx) {
    widthPx = std::max(widthPx, 2 * heightPx);
    heightPx = std::max(heightPx, 8);
    return Cached("progressframe_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [&] {
        CairoCanvas c(widthPx, heightPx);
        cairo_t* cr = c.cr();
        const double r = heightPx / 2.0;
        CairoCanvas::RoundedRect(cr, 0, 0, widthPx, heightPx, r);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        // The trough lies 12% of the height inside the white frame, and its radius is less by the
        // same amount, which keeps the frame even round the ends.
        const double in = heightPx * 0.12;
        CairoCanvas::RoundedRect(cr, in, in, widthPx - 2 * in, heightPx - 2 * in, r - in);
        cairo_pattern_t* trough = cairo_pattern_create_linear(0, in, 0, heightPx - in);
        Stop(trough, 0.0, Hex(0xCFC3E0));
        Stop(trough, 0.4, Hex(0xE9E2F2));
        Stop(trough, 1.0, Hex(0xF4F0F9));
        cairo_set_source(cr, trough);
        cairo_fill(cr);
        cairo_pattern_destroy(trough);
        CairoCanvas::RoundedRect(cr, 0.75, 0.75, widthPx - 1.5, heightPx - 1.5, r - 0.75);
        Set(cr, Hex(0xB8A6D0));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        auto s = Finish(c, "progressframe");
        // Half the height is the round end, so the border holds both ends and the straight part
        // between them stretches.
        s->border = {float(r), float(r), float(r), float(r)};
        return s;
    });
}

SpriteRef ArtKit::ProgressFill(glm::vec4 colour, int widthPx, int heightPx) {
    widthPx = std::max(widthPx, 2 * heightPx);
    heightPx = std::max(heightPx, 8);
    return Cached("progressfill_" + ColourKey(colour) + "_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [&] {
        CairoCanvas c(widthPx, heightPx);
        cairo_t* cr = c.cr();
        // The inset of 16% is a little more than the 12% of ProgressFrame. Laid over a frame of
        // the same size, the bar sits in the trough with a thin rim of it showing.
        const double in = heightPx * 0.16, r = heightPx / 2.0 - in;
        const double x = in, y = in, w = widthPx - 2 * in, h = heightPx - 2 * in;
        cairo_save(cr);
        CairoCanvas::RoundedRect(cr, x, y, w, h, r);
        // Body, stripes and gloss are trimmed by this clip. The stripes depend on it most, as they
        // start before the left end and run past the right one.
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
            // A stripe is 0.6 h wide and leans 0.8 h to the right from bottom to top; the next
            // begins 1.6 h further on, so a gap of 1.0 h separates them.
            Polygon(cr, {{sx, y + h}, {sx + h * 0.6, y + h}, {sx + h * 1.4, y}, {sx + h * 0.8, y}});
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_fill(cr);
        }
        CairoCanvas::RoundedRect(cr, x + h * 0.35, y + h * 0.14, w - h * 0.7, h * 0.28, h * 0.14);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
        cairo_restore(cr);
        auto s = Finish(c, "progressfill");
        s->border = {float(heightPx / 2.0), float(heightPx / 2.0), float(heightPx / 2.0), float(heightPx / 2.0)};
        return s;
    });
}

SpriteRef ArtKit::Solid(glm::vec4 colour) {
    return Cached("solid_" + ColourKey(colour), [&] {
        CairoCanvas c(8, 8);
        Set(c.cr(), colour);
        cairo_paint(c.cr());
        auto s = Finish(c, "solid");
        // Three pixels on both sides leave two in the middle to stretch. As the pixels are alike,
        // the picture can take any size without a visible change.
        s->border = {3, 3, 3, 3};
        return s;
    });
}

// ---- effects ------------------------------------------------------------------------------
const std::vector<SpriteRef>& ArtKit::Confetti() {
    // Cached stores single sprites, so a function that returns a list looks in ListCache itself
    // and inserts at the end.
    auto& cache = ListCache();
    if (auto it = cache.find("confetti"); it != cache.end()) return it->second;
    std::vector<SpriteRef> pieces;
    const auto& colours = Rainbow();
    // Colours repeat after 7 pieces and kinds after 5, so within the 14 a colour comes back with
    // another kind: piece 0 is a rectangle, and piece 7 has its colour but is a triangle.
    for (int i = 0; i < 14; ++i) {
        const glm::vec4 colour = colours[std::size_t(i) % colours.size()];
        const int kind = i % 5;
        const int w = kind == 0 ? 40 : 36, h = kind == 0 ? 20 : 36;
        CairoCanvas c(w, h);
        cairo_t* cr = c.cr();
        Set(cr, colour);
        switch (kind) {
            case 0: CairoCanvas::RoundedRect(cr, 1, 1, w - 2, h - 2, 4); cairo_fill(cr); break;
            case 1: Circle(cr, w / 2.0, h / 2.0, w / 2.0 - 4); cairo_fill(cr); break;
            case 2: Polygon(cr, {{w / 2.0, 3}, {w - 3.0, h - 4.0}, {3, h - 4.0}}); cairo_fill(cr); break;
            case 3: StarPath(cr, w / 2.0, h / 2.0 + 1, w / 2.0 - 2, w / 4.5); cairo_fill(cr); break;
            case 4:
                cairo_move_to(cr, 4, h / 2.0);
                cairo_curve_to(cr, w * 0.3, 2, w * 0.45, h - 2.0, w * 0.6, h / 2.0);
                cairo_curve_to(cr, w * 0.7, 4, w * 0.85, 6, w - 4.0, h / 2.0);
                cairo_set_line_width(cr, 6);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
                break;
        }
        // A light edge so pieces read as paper catching the light.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_rectangle(cr, 0, 0, w, h * 0.35);
        // ATOP draws only where the piece already has alpha, so the light band follows its outline
        // and the corners of the canvas stay clear.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_fill(cr);
        auto s = Finish(c, "confetti" + std::to_string(i));
        s->name = "confetti" + std::to_string(i);
        pieces.push_back(s);
    }
    // emplace hands back the stored entry, and the reference returned is to the list in the cache,
    // not to the local one that has just been moved from.
    return cache.emplace("confetti", std::move(pieces)).first->second;
}

SpriteRef ArtKit::Sparkle(int sizePx) {
    sizePx = std::max(sizePx, 8);
    return Cached("sparkle_" + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        const double m = sizePx / 2.0;
        cairo_pattern_t* halo = cairo_pattern_create_radial(m, m, 0, m, m, m * 0.6);
        Stop(halo, 0.0, {1, 1, 1, 0.7f});
        Stop(halo, 1.0, {1, 1, 1, 0.0f});
        cairo_set_source(cr, halo);
        // Outside its last circle a cairo gradient goes on with its last colour. That colour is
        // clear here, so painting the whole canvas leaves the corners empty.
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
        DrawSparkle(cr, m, m, m * 0.95);
        return Finish(c, "sparkle");
    });
}

SpriteRef ArtKit::SoftDot(int sizePx) {
    sizePx = std::max(sizePx, 4);
    return Cached("softdot_" + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        const double m = sizePx / 2.0;
        cairo_pattern_t* dot = cairo_pattern_create_radial(m, m, 0, m, m, m);
        Stop(dot, 0.0, {1, 1, 1, 1});
        // Stays at 85% or more over the inner 55% of the radius and then falls to nothing, which
        // gives a solid dot with a soft edge rather than a haze.
        Stop(dot, 0.55, {1, 1, 1, 0.85f});
        Stop(dot, 1.0, {1, 1, 1, 0});
        cairo_set_source(c.cr(), dot);
        cairo_paint(c.cr());
        cairo_pattern_destroy(dot);
        return Finish(c, "softdot");
    });
}

const std::vector<SpriteRef>& ArtKit::SpinnerFrames() {
    auto& cache = ListCache();
    if (auto it = cache.find("spinner"); it != cache.end()) return it->second;
    std::vector<SpriteRef> frames;
    const int dots = 10, size = 128;
    const auto& colours = Rainbow();
    for (int f = 0; f < dots; ++f) {
        CairoCanvas c(size, size);
        cairo_t* cr = c.cr();
        for (int i = 0; i < dots; ++i) {
            // Counts how many steps a dot is behind the leader. In frame 3, dot 3 has age 0, dot 2
            // has age 1 and dot 4 has (3 - 4 + 10) % 10 = 9; adding `dots` keeps the remainder
            // from going negative. The leader moves on by one dot a frame, so the last frame leads
            // back to the first.
            const int age = (f - i + dots) % dots;  // 0: the leading dot
            const double a = -kPi / 2 + i * 2 * kPi / dots;
            const double r = 11.0 * (1.0 - age * 0.05);
            const double x = size / 2.0 + 44 * std::cos(a), y = size / 2.0 + 44 * std::sin(a);
            DrawDome(cr, x, y, 2 * r, colours[std::size_t(i) % colours.size()], false);
            if (age > 0) {  // fade the trail
                cairo_save(cr);
                // Takes away as much of the dot's alpha as the source has: 10% per step of age, at
                // most 85%. The circle is a pixel larger than the dot to catch its soft edge, and
                // it does not reach the neighbours, whose centres are about 27 pixels away.
                cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
                Circle(cr, x, y, r + 1);
                cairo_set_source_rgba(cr, 0, 0, 0, std::min(0.85, age * 0.1));
                cairo_fill(cr);
                cairo_restore(cr);
            }
        }
        frames.push_back(Finish(c, "spinner" + std::to_string(f)));
        frames.back()->name = "spinner" + std::to_string(f);
    }
    return cache.emplace("spinner", std::move(frames)).first->second;
}

SpriteRef ArtKit::Logo() {
    return Cached("logo", [] {
        const int w = 960, h = 440;
        const std::string letters = "Kelvaro";
        const double em = 140, baseline = 245;
        const double total = WordWidth(letters) * em;
        // Each letter bounces a little: its own offset and tilt.
        struct Glyph {
            char ch;
            double x, y, angle;
        };
        std::vector<Glyph> glyphs;
        // Centres the word and moves half a pen to the right, as StrokeWord does, so the ink and
        // not the path is what is centred.
        double pen = (w - total) / 2 + kLetterStroke * em / 2;
        {
            CairoCanvas scratch(1, 1);
            for (std::size_t i = 0; i < letters.size(); ++i) {
                // Odd letters go up by 10 pixels and tilt one way, even ones go down by 8 and tilt
                // the other. The shifts are fixed, so the logo comes out the same each time.
                glyphs.push_back({letters[i], pen, baseline + (i % 2 ? -10.0 : 8.0), (i % 2 ? 0.05 : -0.04)});
                // Has to advance exactly as WordWidth does, because the start was worked out from
                // its total.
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
            // The letter's matrix has been undone, so the width is in pixels here: 0.28 em is 39
            // pixels at an em of 140.
            cairo_set_line_width(cr, widthEm * em);
            cairo_stroke(cr);
        };
        CairoCanvas outline(w, h);
        cairo_set_source_rgba(outline.cr(), 1, 1, 1, 1);
        // The outlines of the letters are gathered in one mask first, so that they merge and cast
        // a single shadow. The strokes are 0.54 em wide here, 0.41 for the white and 0.28 for the
        // colour, which leaves (0.54 - 0.41) / 2 = 0.065 em of purple and as much of white along
        // each side.
        for (auto& g : glyphs) stroke(outline.cr(), g, kLetterStroke + 0.26);
        CairoCanvas c(w, h);
        cairo_t* cr = c.cr();
        SoftShadow(c, outline, 0, 14, 12, {0.3f, 0.15f, 0.4f, 0.35f});
        Set(cr, Hex(0x6B4C9A));
        PaintThrough(cr, outline);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        // The white is laid for the whole word before the first coloured letter. Done letter by
        // letter, the white of one would cover the edge of its neighbour.
        for (auto& g : glyphs) stroke(cr, g, kLetterStroke + 0.13);
        const auto& colours = Rainbow();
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
        // The pop-it motif: a strip of rainbow bubbles under the word, one of them popped.
        const int count = 7;
        // The strip is 7 × 54 + 6 × 10 + 40 = 478 wide, so it starts at (960 - 478) / 2 = 241. The
        // first bubble's centre is at 241 + 20 + 27 = 288 and the last at 672, equally far from
        // both sides of the picture.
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
            // The fifth bubble is the popped one. Colours are taken by position without wrapping
            // round, so `count` must not exceed the length of Rainbow.
            if (i == 4) DrawDimple(cr, x, y, d, colours[std::size_t(i)]);
            else DrawDome(cr, x, y, d, colours[std::size_t(i)], false);
        }
        return Finish(c, "logo");
    });
}

SpriteRef ArtKit::Background(KitBackground style) {
    return Cached("background_" + std::to_string(int(style)), [&] {
        glm::vec4 top, bottom;
        switch (style) {
            case KitBackground::Sky: top = Hex(0xBDE6FF), bottom = Hex(0xE6D9FF); break;
            case KitBackground::Peach: top = Hex(0xFFD6E0), bottom = Hex(0xFFE9CF); break;
            case KitBackground::Mint: top = Hex(0xC8F5E4), bottom = Hex(0xF4FBD0); break;
            case KitBackground::Lavender: top = Hex(0xE3D4FF), bottom = Hex(0xFFD9EE); break;
            case KitBackground::Lemon: top = Hex(0xFFF4C2), bottom = Hex(0xFFDCC8); break;
        }
        // Drawn at half size: it is all soft gradients, so stretching it loses nothing.
        const int w = 270, h = 480;
        CairoCanvas c(w, h);
        cairo_t* cr = c.cr();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        Stop(g, 0.0, top);
        Stop(g, 1.0, bottom);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // Floating soft bubbles for depth; placed by a fixed pattern so every run looks the same.
        std::uint32_t seed = 0x9E3779B9u + std::uint32_t(style) * 7919u;
        // A small xorshift generator that gives steps of 1/10000 from 0 to 0.9999. It works on
        // unsigned 32-bit numbers, where overflow simply wraps. A seed of 0 would stay 0, so the
        // starting value has to be something else.
        auto rnd = [&] {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            return (seed % 10000) / 10000.0;
        };
        for (int i = 0; i < 16; ++i) {
            // The three values are drawn in the order they are declared, which C++ guarantees
            // between declarators. Reordering them, or adding a call in between, would move the
            // bubbles in the backgrounds.
            const double x = rnd() * w, y = rnd() * h, r = 7 + rnd() * 30;
            cairo_pattern_t* b = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
            Stop(b, 0.0, {1, 1, 1, 0.34f});
            Stop(b, 0.8, {1, 1, 1, 0.14f});
            Stop(b, 1.0, {1, 1, 1, 0.0f});
            Circle(cr, x, y, r);
            cairo_set_source(cr, b);
            cairo_fill(cr);
            cairo_pattern_destroy(b);
        }
        auto sprite = Finish(c, "background");
        sprite->pixelsPerUnit = kPixelsPerUnit / 2;  // the size of a 540 × 960 picture
        return sprite;
    });
}

// ---- pictures -----------------------------------------------------------------------------
namespace {
// Draws `path` filled with a top-lit gradient of `colour` and outlined in ink.
void Blob(cairo_t* cr, const std::function<void()>& path, glm::vec4 colour, double outline = 0.07) {
    path();
    double x1, y1, x2, y2;
    // Measures the path just built, so the gradient runs from the shape's own top to its bottom
    // whatever its place or size. The lengths are in the caller's units, and so is `outline`:
    // callers that draw in pixels pass a width to match.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
    Stop(g, 0.0, Lighten(colour, 0.3f));
    Stop(g, 1.0, Darken(colour, 0.15f));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline > 0) {
        Set(cr, kInk);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // The fill left the path in place for the outline. With no outline it has to be thrown
        // away, or the next shape would be added to it.
        cairo_new_path(cr);
    }
}
void Shine(cairo_t* cr, double x, double y, double rx, double ry, double angle = -0.6) {
    Ellipse(cr, x, y, rx, ry, angle);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}
// Two shiny eyes, a smile and rosy cheeks.
void Face(cairo_t* cr, double x, double y, double s, bool cheeks = true) {
    // (x, y) is the point midway between the eyes, and s scales distances and line width alike.
    // Both shines sit to the left in their eyes, as one light would make them, so only the eyes
    // and cheeks are mirrored by `side`.
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, x + side * 0.26 * s, y, 0.075 * s, 0.1 * s);
        Set(cr, kInk);
        cairo_fill(cr);
        Circle(cr, x + side * 0.26 * s - 0.025 * s, y - 0.035 * s, 0.03 * s);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        if (cheeks) {
            Ellipse(cr, x + side * 0.42 * s, y + 0.14 * s, 0.1 * s, 0.06 * s);
            cairo_set_source_rgba(cr, 1.0, 0.45, 0.55, 0.5);
            cairo_fill(cr);
        }
    }
    // From 27 to 153 degrees is the lower part of the circle, because y runs down; that makes the
    // line a smile.
    cairo_arc(cr, x, y + 0.1 * s, 0.1 * s, 0.15 * kPi, 0.85 * kPi);
    Set(cr, kInk);
    cairo_set_line_width(cr, 0.045 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The order must match the cases of DrawPictureByIndex. The names are also part of the cache keys
// of pictures, silhouettes and tile faces, so two pictures may not share one.
const char* kPictureNames[] = {"apple", "strawberry", "watermelon", "cat",      "fish", "chick",
                               "star",  "heart",      "mushroom",   "flower",   "bear", "sun"};
// Counted from the names, so a new name extends the range that Picture accepts. Without a case to
// go with it, that index draws nothing.
constexpr int kPictureCount = int(std::size(kPictureNames));

void DrawPictureByIndex(cairo_t* cr, int index) {
    // Pictures are drawn in a box from -1 to 1, with the caller's matrix setting place and size.
    // Parts go from back to front, so their order within a case matters.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (index) {
        case 0: {  // apple
            cairo_move_to(cr, 0.02, -0.5);
            cairo_curve_to(cr, 0.0, -0.72, 0.06, -0.85, 0.16, -0.92);
            Set(cr, Hex(0x8B5A3C));
            cairo_set_line_width(cr, 0.1);
            cairo_stroke(cr);
            Blob(cr, [&] { Ellipse(cr, 0.3, -0.72, 0.22, 0.1, -0.5); }, ArtKit::Hex(0x6BD968), 0.05);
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
                // i % 3 is the column and i / 3 the row, with the middle row moved 0.1 to the
                // right. Below, x is drawn in by 20% for each row down to follow the narrowing
                // fruit, and the middle seed is left out to make room for the face.
                const double x = -0.45 + (i % 3) * 0.45 + (i / 3 % 2) * 0.1, y = -0.15 + (i / 3) * 0.3;
                if (i == 4) continue;
                Ellipse(cr, x * (1 - (i / 3) * 0.2), y, 0.04, 0.06);
                Set(cr, ArtKit::Hex(0xFFE680));
                cairo_fill(cr);
            }
            for (int i = 0; i < 5; ++i) {
                // From 180 to 360 degrees in steps of 45, which is the upper half as y runs down,
                // so the five leaves fan out over the top.
                const double a = kPi + i * kPi / 4;
                Blob(cr, [&] { Ellipse(cr, 0.26 * std::cos(a), -0.58 + 0.14 * std::sin(a), 0.2, 0.08, a); }, ArtKit::Hex(0x5CCB5F), 0.05);
            }
            Face(cr, 0, 0.22, 0.8);
            break;
        }
        case 2: {  // watermelon slice
            auto slice = [&](double r) {
                cairo_move_to(cr, -r, -0.2);
                // Going the negative way from a half turn to 0 passes through 90 degrees, which
                // points down, so the round side hangs below the flat edge at -0.2.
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
            // The slices of 0.78 and 0.7 share the flat top edge and have covered the inner half
            // of its outline, so the outline is drawn once more.
            slice(0.9);
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.07);
            cairo_stroke(cr);
            Face(cr, 0, 0.0, 0.7, true);
            break;
        }
        case 3: {  // cat
            const glm::vec4 fur = ArtKit::Hex(0xFFB35C);
            // The ears come before the head, which then hides their lower edges.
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
            Blob(cr, [&] { Polygon(cr, {{0.45, 0}, {0.92, -0.42}, {0.92, 0.42}}); }, ArtKit::Hex(0x3EA6F0));
            Blob(cr, [&] { Ellipse(cr, -0.12, 0, 0.66, 0.48); }, ArtKit::Hex(0x5CC8FF));
            Blob(cr, [&] { Polygon(cr, {{-0.2, -0.42}, {0.12, -0.7}, {0.2, -0.38}}); }, ArtKit::Hex(0x3EA6F0), 0.05);
            cairo_set_line_width(cr, 0.04);
            Set(cr, WithAlpha(kInk, 0.5f));
            cairo_arc(cr, 0.15, 0, 0.28, -0.9, 0.9);
            cairo_stroke(cr);
            Circle(cr, -0.45, -0.1, 0.09);
            Set(cr, kInk);
            cairo_fill(cr);
            Circle(cr, -0.48, -0.13, 0.035);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
            Shine(cr, -0.3, -0.28, 0.14, 0.06, -0.3);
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
            cairo_move_to(cr, 0, -0.64);
            cairo_curve_to(cr, -0.05, -0.85, 0.12, -0.9, 0.1, -0.78);
            Set(cr, kInk);
            cairo_set_line_width(cr, 0.05);
            cairo_stroke(cr);
            Face(cr, 0, -0.05, 0.9);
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
            // The cap is drawn after the stem and covers its open upper end.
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
                cairo_save(cr);
                // The ray is drawn pointing up and turned with the context, 36 degrees for each of
                // the ten. The disc comes after the loop and covers the seam at their bases.
                cairo_rotate(cr, a);
                Blob(cr, [&] { Polygon(cr, {{-0.13, -0.62}, {0, -0.92}, {0.13, -0.62}}); }, ArtKit::Hex(0xFFA53D), 0.05);
                cairo_restore(cr);
            }
            Blob(cr, [&] { Circle(cr, 0, 0, 0.6); }, ArtKit::Hex(0xFFD93B));
            Face(cr, 0, 0, 0.85);
            break;
        }
        default: break;
    }
}
}  // namespace

int ArtKit::PictureCount() { return kPictureCount; }

const char* ArtKit::PictureName(int index) {
    // Does not wrap round as Picture does: an index outside the list gets an empty name.
    return index >= 0 && index < kPictureCount ? kPictureNames[index] : "";
}

SpriteRef ArtKit::Picture(int index, int sizePx) {
    // The second remainder also brings negative numbers into range: -1 % 12 is -1 in C++, and -1 +
    // 12 = 11 is the last picture. Wrapping before the key is built lets equal pictures share an
    // entry.
    index = ((index % kPictureCount) + kPictureCount) % kPictureCount;
    sizePx = std::max(sizePx, 16);
    return Cached(std::string("picture_") + kPictureNames[index] + "_" + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        cairo_translate(cr, sizePx / 2.0, sizePx / 2.0);
        // One unit is 46% of the side, so the box from -1 to 1 takes 92% of the picture and leaves
        // room for outlines that go a little beyond it.
        cairo_scale(cr, sizePx * 0.46, sizePx * 0.46);
        DrawPictureByIndex(cr, index);
        return Finish(c, kPictureNames[index]);
    });
}

SpriteRef ArtKit::Silhouette(int index, int sizePx) {
    index = ((index % kPictureCount) + kPictureCount) % kPictureCount;
    sizePx = std::max(sizePx, 16);
    return Cached(std::string("silhouette_") + kPictureNames[index] + "_" + std::to_string(sizePx), [&] {
        // Goes through Picture, so the coloured picture ends up in the cache too. Both have the
        // same side, which lets the loop below use one index for source and target.
        const SpriteRef pic = Picture(index, sizePx);
        auto tex = std::make_shared<Texture2D>(sizePx, sizePx, std::string("silhouette_") + kPictureNames[index]);
        const std::uint8_t* src = pic->texture->data();
        std::uint8_t* dst = tex->data();
        for (int i = 0; i < sizePx * sizePx; ++i) {
            // The colour is the same in each pixel, even where nothing shows. The shape comes only
            // from the alpha copied below, soft edges included.
            dst[i * 4 + 0] = 0x4A;
            dst[i * 4 + 1] = 0x3D;
            dst[i * 4 + 2] = 0x5C;
            dst[i * 4 + 3] = src[i * 4 + 3];
        }
        tex->MarkChanged();
        return Sprite::FromTexture(tex, kPixelsPerUnit);
    });
}

namespace {
void DrawCard(cairo_t* cr, int size, glm::vec4 top, glm::vec4 bottom, glm::vec4 edge) {
    // Three layers: a shadow, the edge colour and the face on top of it. The margin of 4% is more
    // than the 2.5% by which the shadow is lowered, so the shadow stays within the canvas.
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
    // The face is inset by 4.5% and its corners are reduced by as much, so the edge has one width
    // all the way round.
    CairoCanvas::RoundedRect(cr, pad + in, pad + in, size - 2 * (pad + in), size - 2 * (pad + in), r - in);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}
}  // namespace

SpriteRef ArtKit::TileFace(int index, int sizePx) {
    index = ((index % kPictureCount) + kPictureCount) % kPictureCount;
    sizePx = std::max(sizePx, 32);
    return Cached(std::string("tileface_") + kPictureNames[index] + "_" + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        // Edge colours repeat after seven pictures, so they help to tell tiles apart but do not
        // identify one.
        DrawCard(cr, sizePx, Hex(0xFFFFFF), Hex(0xFFF3E6), Pastel()[std::size_t(index) % Pastel().size()]);
        cairo_save(cr);
        cairo_translate(cr, sizePx / 2.0, sizePx / 2.0);
        // The picture spans 66% of the tile, inside the card's face at 83%.
        cairo_scale(cr, sizePx * 0.33, sizePx * 0.33);
        DrawPictureByIndex(cr, index);
        cairo_restore(cr);
        return Finish(c, "tileface");
    });
}

SpriteRef ArtKit::TileBack(int sizePx) {
    sizePx = std::max(sizePx, 32);
    return Cached("tileback_" + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        DrawCard(cr, sizePx, Hex(0xC9A8FF), Hex(0x9D7BF0), Hex(0xFFFFFF));
        // A little 3 × 3 pop-it on the back.
        const double d = sizePx * 0.2, gap = sizePx * 0.045;
        const auto& colours = Pastel();
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                DrawDome(cr, sizePx / 2.0 + (i - 1) * (d + gap), sizePx / 2.0 + (j - 1) * (d + gap), d,
                         colours[std::size_t(j * 3 + i) % colours.size()], false);
        return Finish(c, "tileback");
    });
}

// ---- toys ---------------------------------------------------------------------------------
namespace {
// A clear plastic wrap bubble; `flat` 0 is fully raised, 1 is popped flat and crinkled.
void DrawWrapBubble(cairo_t* cr, double m, double d, double flat, int variant) {
    // Flattening spreads the bubble a little while it loses height: at flat = 1 it is 8% wider,
    // and its height is 0.65 of its width.
    const double r = d / 2 * (1.0 + 0.08 * flat);
    const double squash = 1.0 - 0.35 * flat;
    // Shadow under the raised dome, fading as it flattens.
    Ellipse(cr, m, m + 0.06 * d * (1 - flat), r, r * squash);
    cairo_set_source_rgba(cr, 0.2, 0.3, 0.45, 0.18 * (1 - flat) + 0.05);
    cairo_fill(cr);
    cairo_pattern_t* film = cairo_pattern_create_radial(m - 0.15 * d, m - 0.18 * d, 0.02 * d, m, m, r);
    Stop(film, 0.0, {1, 1, 1, float(0.75 - 0.4 * flat)});
    Stop(film, 0.6, {0.85f, 0.94f, 1.0f, float(0.45 - 0.15 * flat)});
    Stop(film, 1.0, {0.6f, 0.78f, 0.95f, float(0.75 - 0.2 * flat)});
    Ellipse(cr, m, m, r, r * squash);
    cairo_set_source(cr, film);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(film);
    cairo_set_source_rgba(cr, 0.45, 0.62, 0.85, 0.55);
    cairo_set_line_width(cr, 0.03 * d);
    cairo_stroke(cr);
    // The two halves of the change meet at 0.5. The highlights are multiplied by 1 - 2 × flat and
    // have faded out by then, and the crinkles begin at an alpha of 0.35 and grow to 0.7.
    if (flat < 0.5) {
        // The variant changes nothing but the tilt of the highlight, so raised bubbles of
        // different variants can burst through the same frames.
        const double tilt = -0.6 + 0.15 * variant;
        Ellipse(cr, m - 0.17 * d, m - 0.19 * d * squash, 0.16 * d, 0.08 * d, tilt);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * (1 - 2 * flat));
        cairo_fill(cr);
        Circle(cr, m + 0.2 * d, m + 0.18 * d, 0.035 * d);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6 * (1 - 2 * flat));
        cairo_fill(cr);
    } else {
        // Crinkles of the burst film.
        cairo_set_source_rgba(cr, 0.45, 0.62, 0.85, 0.7 * flat);
        cairo_set_line_width(cr, 0.025 * d);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5 + 0.3;
            cairo_move_to(cr, m + 0.08 * d * std::cos(a), m + 0.08 * d * std::sin(a) * squash);
            cairo_line_to(cr, m + 0.3 * d * std::cos(a + 0.2), m + 0.3 * d * std::sin(a + 0.2) * squash);
        }
        cairo_stroke(cr);
    }
}

void DrawPea(cairo_t* cr, double m, double d, bool popped) {
    const glm::vec4 green = ArtKit::Hex(0x7DDB5A);
    if (popped) {
        // A squashed pea with a little splash.
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3 + 0.4;
            Circle(cr, m + 0.42 * d * std::cos(a), m + 0.42 * d * std::sin(a), 0.07 * d);
        }
        // Lengths here are in pixels, since the context is not scaled. That is why Blob below is
        // given an outline of 0.03 d instead of its default, which is meant for a box from -1 to
        // 1.
        Set(cr, Lighten(green, 0.2f));
        cairo_fill(cr);
        Blob(cr, [&] { Ellipse(cr, m, m + 0.05 * d, 0.36 * d, 0.22 * d); }, green, 0.03 * d);
        Ellipse(cr, m - 0.1 * d, m - 0.02 * d, 0.1 * d, 0.04 * d);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
        return;
    }
    // At 0.86 of d the dome's shadow still fits: Pea passes 0.9 of the side as d, and 0.9 × 0.86 ×
    // 0.617 = 0.478 of the side stays under the half that is available.
    DrawDome(cr, m, m, d * 0.86, green);
    Face(cr, m, m + 0.02 * d, 0.42 * d, true);
}
}  // namespace

SpriteRef ArtKit::WrapBubble(int variant, int sizePx) {
    // There are three variants, and other numbers wrap round to them, negative ones included.
    variant = ((variant % 3) + 3) % 3;
    sizePx = std::max(sizePx, 16);
    return Cached("wrap_" + std::to_string(variant) + "_" + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        DrawWrapBubble(c.cr(), sizePx / 2.0, sizePx * 0.84, 0.0, variant);
        return Finish(c, "wrap");
    });
}

const std::vector<SpriteRef>& ArtKit::WrapPopFrames(int sizePx) {
    sizePx = std::max(sizePx, 16);
    const std::string key = "wrappop_" + std::to_string(sizePx);
    auto& cache = ListCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::vector<SpriteRef> frames;
    const int count = 5;
    for (int f = 0; f < count; ++f) {
        CairoCanvas c(sizePx, sizePx);
        // Five frames with flat at 0.2, 0.4, 0.6, 0.8 and 1.0. The raised state is not among them:
        // it is the sprite from WrapBubble, drawn at the same diameter so that the first frame
        // follows without a jump.
        DrawWrapBubble(c.cr(), sizePx / 2.0, sizePx * 0.84, double(f + 1) / count, 0);
        frames.push_back(Finish(c, key + "_" + std::to_string(f)));
        frames.back()->name = key + "_" + std::to_string(f);
    }
    return cache.emplace(key, std::move(frames)).first->second;
}

SpriteRef ArtKit::Pea(bool popped, int sizePx) {
    sizePx = std::max(sizePx, 16);
    return Cached(std::string(popped ? "pea_popped_" : "pea_") + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        DrawPea(c.cr(), sizePx / 2.0, sizePx * 0.9, popped);
        return Finish(c, "pea");
    });
}

SpriteRef ArtKit::PeaPod(int peas, int peaPx) {
    peas = std::clamp(peas, 1, 12);
    peaPx = std::max(peaPx, 16);
    return Cached("peapod_" + std::to_string(peas) + "_" + std::to_string(peaPx), [&] {
        // Allows 1.02 pea widths for each pea and 1.4 for the tapering ends. Five peas of 40
        // pixels give a length of 204 + 56 = 260 and a thickness of 64, on a canvas of 284 × 76.
        const double len = peas * peaPx * 1.02 + peaPx * 1.4, thick = peaPx * 1.6;
        const int w = int(len + peaPx * 0.6), h = int(thick + peaPx * 0.3);
        CairoCanvas c(w, h);
        cairo_t* cr = c.cr();
        const double cx = w / 2.0, cy = h / 2.0;
        // A cubic curve whose two control points are raised by `bulge` rises to 0.75 of that. With
        // 0.64 × thick the pod is 0.96 × thick high in the middle, and the opening, with 0.5, is
        // 0.75 × thick or 1.2 peas high.
        auto pod = [&](double half, double bulge) {
            cairo_move_to(cr, cx - half, cy);
            cairo_curve_to(cr, cx - half * 0.6, cy - bulge, cx + half * 0.6, cy - bulge, cx + half, cy);
            cairo_curve_to(cr, cx + half * 0.6, cy + bulge, cx - half * 0.6, cy + bulge, cx - half, cy);
            cairo_close_path(cr);
        };
        Blob(cr, [&] { pod(len / 2, thick * 0.64); }, Hex(0x4FB848), peaPx * 0.05);
        pod(len / 2 - peaPx * 0.3, thick * 0.5);  // the open inside, room for a row of peas
        cairo_pattern_t* inside = cairo_pattern_create_linear(0, cy - thick / 2, 0, cy + thick / 2);
        Stop(inside, 0.0, Hex(0xC9F2A8));
        Stop(inside, 1.0, Hex(0x9BDC7A));
        cairo_set_source(cr, inside);
        cairo_fill(cr);
        cairo_pattern_destroy(inside);
        // Stem curl at the left end.
        cairo_move_to(cr, cx - len / 2, cy);
        cairo_curve_to(cr, cx - len / 2 - peaPx * 0.2, cy - peaPx * 0.1, cx - len / 2 - peaPx * 0.25, cy - peaPx * 0.4, cx - len / 2 - peaPx * 0.05, cy - peaPx * 0.45);
        Set(cr, Hex(0x3C9A3A));
        cairo_set_line_width(cr, peaPx * 0.08);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return Finish(c, "peapod");
    });
}

SpriteRef ArtKit::DieFace(int pips, int sizePx) {
    pips = std::clamp(pips, 1, 6);
    sizePx = std::max(sizePx, 16);
    return Cached("die_" + std::to_string(pips) + "_" + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        DrawCard(cr, sizePx, Hex(0xFFFFFF), Hex(0xF1ECF8), Hex(0xE4DAF2));
        const double s = sizePx * 0.24, m = sizePx / 2.0, r = sizePx * 0.075;
        // Indexed by the number of pips, so the first row is filler. Entries are steps of -1, 0 or
        // 1 from the middle. Unused places hold zeros but are not drawn, because the loop stops at
        // `pips`.
        static const int layout[7][6][2] = {
            {}, {{0, 0}}, {{-1, -1}, {1, 1}}, {{-1, -1}, {0, 0}, {1, 1}}, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
            {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}, {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
        for (int i = 0; i < pips; ++i) {
            const double x = m + layout[pips][i][0] * s, y = m + layout[pips][i][1] * s;
            DrawDimple(cr, x, y, 2 * r, pips == 1 ? Rainbow()[0] : Hex(0x5B4B7A));
        }
        return Finish(c, "die");
    });
}

SpriteRef ArtKit::Hand(int sizePx) {
    sizePx = std::max(sizePx, 16);
    return Cached("hand_" + std::to_string(sizePx), [&] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        cairo_translate(cr, sizePx / 2.0, sizePx / 2.0);
        cairo_scale(cr, sizePx * 0.45, sizePx * 0.45);
        // Turns the hand by about 20 degrees anticlockwise on screen. The pivot below repeats this
        // angle and scale by hand, so a change here has to be made there too.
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
        // Half of the 0.16 lies inside a part and is covered by the fills afterwards, which leaves
        // an outline of 0.08 around the hand.
        cairo_set_line_width(cr, 0.16);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (auto& part : parts) {
            part();
            cairo_stroke(cr);
        }
        // An outline of 0 makes Blob fill only. With its default it would ink the lines between
        // the parts again.
        for (auto& part : parts) Blob(cr, part, Hex(0xFFFFFF), 0.0);
        Set(cr, WithAlpha(kInk, 0.5f));
        cairo_set_line_width(cr, 0.04);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double x : {0.11, 0.33}) {
            cairo_move_to(cr, x, 0.0);
            cairo_line_to(cr, x, 0.3);
        }
        cairo_stroke(cr);
        // Pivot on the fingertip so a scene can place the hand exactly where it points.
        const glm::dvec2 tip{-0.27, -0.98};
        const double a = -0.35;
        // Takes the tip through the same rotation, scale and shift as the drawing. The pivot comes
        // to about (0.235, 0.873) at any size, after y is turned from down to up.
        const double tx = sizePx / 2.0 + sizePx * 0.45 * (tip.x * std::cos(a) - tip.y * std::sin(a));
        const double ty = sizePx / 2.0 + sizePx * 0.45 * (tip.x * std::sin(a) + tip.y * std::cos(a));
        return Finish(c, "hand", {float(tx / sizePx), float(1.0 - ty / sizePx)});
    });
}

void ArtKit::WarmStartup() {
    // The privacy screen and splash show the logo, a background, a dialog and two buttons.
    Logo();
    Background(KitBackground::Sky);
    DialogPanel(Rainbow()[5]);
    PillButton(Rainbow()[3]);
    PillButton(Rainbow()[0]);
}

std::size_t ArtKit::CachedPixelBytes() {
    std::size_t bytes = 0;
    auto add = [&](const SpriteRef& s) {
        // Counts four bytes for each pixel, so the logo at 960 × 440 adds 1,689,600. The maps, the
        // layouts of the boards and other uses of memory are not included.
        if (s && s->texture) bytes += std::size_t(s->texture->width()) * std::size_t(s->texture->height()) * 4;
    };
    for (auto& [key, sprite] : SpriteCache()) add(sprite);
    for (auto& [key, list] : ListCache())
        for (auto& sprite : list) add(sprite);
    for (auto& [key, board] : BoardCache()) add(board.plate);
    return bytes;
}

void ArtKit::ClearCache() {
    // Also ends the lists that Confetti, SpinnerFrames and WrapPopFrames returned by reference, so
    // a caller must not use such a reference after this and has to ask again. The colour tables
    // are not cached here and stay valid.
    SpriteCache().clear();
    ListCache().clear();
    BoardCache().clear();
}
