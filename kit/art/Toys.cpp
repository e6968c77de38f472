// Toys: bubble wrap, peas and their pod, die faces.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

namespace {
// A clear plastic wrap bubble; `flat` 0 is fully raised, 1 is popped flat and crinkled.
void DrawWrapBubble(cairo_t* cr, double m, double d, double flat, int variant) {
    // Flattening widens the bubble by 8% and lowers its height. With d 100 the half width goes
    // from 50 to 54 and the half height from 50 to about 35, so callers must leave a margin around
    // d.
    const double r = d / 2 * (1.0 + 0.08 * flat);
    const double squash = 1.0 - 0.35 * flat;
    // Shadow under the raised dome, fading as it flattens.
    Ellipse(cr, m, m + 0.06 * d * (1 - flat), r, r * squash);
    cairo_set_source_rgba(cr, 0.2, 0.3, 0.45, 0.18 * (1 - flat) + 0.05);
    cairo_fill(cr);
    // The gradient's inner circle sits up and to the left, where the light falls. Its outer circle
    // stays round while the ellipse is squashed, so a flat bubble shows less of the gradient's rim
    // above and below.
    cairo_pattern_t* film = cairo_pattern_create_radial(m - 0.15 * d, m - 0.18 * d, 0.02 * d, m, m, r);
    Stop(film, 0.0, {1, 1, 1, float(0.75 - 0.4 * flat)});
    Stop(film, 0.6, {0.85f, 0.94f, 1.0f, float(0.45 - 0.15 * flat)});
    Stop(film, 1.0, {0.6f, 0.78f, 0.95f, float(0.75 - 0.2 * flat)});
    Ellipse(cr, m, m, r, r * squash);
    cairo_set_source(cr, film);
    // The fill keeps the ellipse as the current path, because the rim stroke below uses the same
    // outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(film);
    cairo_set_source_rgba(cr, 0.45, 0.62, 0.85, 0.55);
    cairo_set_line_width(cr, 0.03 * d);
    cairo_stroke(cr);
    // The gloss fades with 1 - 2 * flat and would reach zero exactly at 0.5, so it has no jump
    // when the branch changes. Of the five pop frames, 0.2 and 0.4 show gloss while 0.6, 0.8 and
    // 1.0 show crinkles.
    if (flat < 0.5) {
        // The variant changes nothing but the angle of the large highlight: -0.6, -0.45 and -0.3
        // radians for 0, 1 and 2.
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
            // Five creases lie 72 degrees apart. Each outer end is turned a further 0.2 radians so
            // that the lines slant instead of forming a plain star, and squash keeps them within
            // the flattened film.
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
            // Six drops lie 60 degrees apart. Their centres at 0.42 d plus a radius of 0.07 d
            // reach 0.49 d, so the splash stays just inside a box of side d.
            const double a = i * kPi / 3 + 0.4;
            Circle(cr, m + 0.42 * d * std::cos(a), m + 0.42 * d * std::sin(a), 0.07 * d);
        }
        Set(cr, Lighten(green, 0.2f));
        cairo_fill(cr);
        // The body comes after the drops and covers the inner edge of those that touch it.
        Blob(cr, [&] { Ellipse(cr, m, m + 0.05 * d, 0.36 * d, 0.22 * d); }, green, 0.03 * d);
        Ellipse(cr, m - 0.1 * d, m - 0.02 * d, 0.1 * d, 0.04 * d);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
        return;
    }
    DrawDome(cr, m, m, d * 0.86, green);
    Face(cr, m, m + 0.02 * d, 0.42 * d, true);
}
}  // namespace

SpriteRef ArtKit::WrapBubble(int variant, int sizePx) {
    // In C++ the remainder of a negative number is negative, so 3 is added before the second
    // remainder: -1 becomes 2 and 4 becomes 1. Equal looks then share a key.
    variant = ((variant % 3) + 3) % 3;
    sizePx = std::max(sizePx, 16);
    return Cached("wrap_" + std::to_string(variant) + "_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        DrawWrapBubble(c.cr(), sizePx / 2.0, sizePx * 0.84, 0.0, variant);
        return Finish(c, "wrap");
    });
}

const std::vector<SpriteRef>& ArtKit::WrapPopFrames(int sizePx) {
    sizePx = std::max(sizePx, 16);
    const std::string key = "wrappop_" + std::to_string(sizePx);
    // The frames are cached as one list, so this method does its own lookup instead of going
    // through Cached, and counts the miss only when it has to draw.
    auto& cache = ListCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MissedLookup();
    std::vector<SpriteRef> frames;
    const int count = 5;
    for (int f = 0; f < count; ++f) {
        CairoCanvas c(sizePx, sizePx);
        // The frames run from 0.2 to 1.0. A flat value of 0 is left out because that is the
        // resting picture from WrapBubble, and the last frame is the fully popped one. Variant 0
        // is used throughout, so one list serves every variant.
        DrawWrapBubble(c.cr(), sizePx / 2.0, sizePx * 0.84, double(f + 1) / count, 0);
        frames.push_back(Finish(c, key + "_" + std::to_string(f)));
        frames.back()->name = key + "_" + std::to_string(f);
    }
    // The local list is moved into the cache and the reference returned is to the stored one, not
    // to the local that dies here.
    return cache.emplace(key, std::move(frames)).first->second;
}

SpriteRef ArtKit::WrapSheet(int widthPx, int heightPx) {
    widthPx = std::max(widthPx, 32);
    heightPx = std::max(heightPx, 32);
    return Cached("wrapsheet_" + std::to_string(widthPx) + "x" + std::to_string(heightPx), [=] {
        CairoCanvas c(widthPx, heightPx);
        cairo_t* cr = c.cr();
        // The margin is a fixed 6 pixels whatever the size. It has to hold the shadow, which is
        // moved down by 5, and the outer 1.5 pixels of the rim stroke.
        const double w = widthPx, h = heightPx, r = std::min(w, h) * 0.06, m = 6;
        auto outline = [&] {
            // Clearing the path stops a line being drawn from an earlier point to the first arc.
            // After that each cairo_arc joins itself to the one before, which draws the straight
            // sides.
            cairo_new_path(cr);
            cairo_arc(cr, w - m - r, m + r, r, -kPi / 2, 0);
            cairo_arc(cr, w - m - r, h - m - r, r, 0, kPi / 2);
            cairo_arc(cr, m + r, h - m - r, r, kPi / 2, kPi);
            cairo_arc(cr, m + r, m + r, r, kPi, 3 * kPi / 2);
            cairo_close_path(cr);
        };
        // A soft shadow under the film, the film itself, and a sheen across it.
        cairo_save(cr);
        // The shift is kept between save and restore so that it moves the shadow alone. The fill
        // uses up the path, so the outline is built again for the film.
        cairo_translate(cr, 0, 5);
        outline();
        cairo_set_source_rgba(cr, 0.2, 0.3, 0.5, 0.12);
        cairo_fill(cr);
        cairo_restore(cr);
        outline();
        cairo_pattern_t* film = cairo_pattern_create_linear(0, 0, w, h);
        Stop(film, 0.0, {0.93f, 0.97f, 1.0f, 0.82f});
        Stop(film, 0.45, {0.84f, 0.92f, 1.0f, 0.7f});
        Stop(film, 1.0, {0.9f, 0.95f, 1.0f, 0.8f});
        cairo_set_source(cr, film);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(film);
        cairo_set_source_rgba(cr, 0.55, 0.7, 0.92, 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The sheen is a slanted band from the left side to the top, wider at its upper end: 17%
        // of the width there against 12% of the height at the left.
        cairo_move_to(cr, w * 0.08, h * 0.3);
        cairo_line_to(cr, w * 0.45, h * 0.05);
        cairo_line_to(cr, w * 0.62, h * 0.05);
        cairo_line_to(cr, w * 0.08, h * 0.42);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
        return Finish(c, "wrapsheet");
    });
}

namespace {
// A gadget as the shapes on its face, in a unit square (x right, y down).
struct GadgetPart {
    // Body and Key use both w and h, while Dome and Ring read only w, so changing h alone in a
    // table row has no effect on those two.
    enum Kind { Body, Key, Dome, Ring } kind;
    double x, y, w, h;  // centre and size
    std::uint32_t colour;
};

const std::vector<GadgetPart>& GadgetParts(GadgetPicture g) {
    using P = GadgetPart;
    // Rows are painted in order, so the body must come before its keys. The ring comes first
    // because its lower edge reaches about 0.25 while the body starts at 0.23, and the body then
    // covers the overlap.
    static const std::vector<GadgetPart> keyChain = {
        {P::Ring, 0.5, 0.13, 0.2, 0.2, 0xC2C9D6},       {P::Body, 0.5, 0.58, 0.62, 0.7, 0x8FE3C2},
        {P::Key, 0.36, 0.44, 0.22, 0.22, 0xFF8FB8},     {P::Key, 0.64, 0.44, 0.22, 0.22, 0xFFD45C},
        {P::Key, 0.36, 0.72, 0.22, 0.22, 0x6EC6FF},     {P::Key, 0.64, 0.72, 0.22, 0.22, 0xB28CFF}};
    // The four small keys sit 0.14 apart and are 0.11 wide, which leaves gaps of 0.03 and centres
    // the cluster on 0.7, 0.7.
    static const std::vector<GadgetPart> box = {
        {P::Body, 0.5, 0.5, 0.84, 0.84, 0x7FD6E8},      {P::Key, 0.3, 0.3, 0.26, 0.14, 0xFF7A8A},
        {P::Dome, 0.7, 0.3, 0.24, 0.24, 0xFFD45C},      {P::Dome, 0.3, 0.7, 0.28, 0.28, 0xB28CFF},
        {P::Key, 0.63, 0.63, 0.11, 0.11, 0xFF8FB8},     {P::Key, 0.77, 0.63, 0.11, 0.11, 0x6EC6FF},
        {P::Key, 0.63, 0.77, 0.11, 0.11, 0x7ED957},     {P::Key, 0.77, 0.77, 0.11, 0.11, 0xFFB347}};
    static const std::vector<GadgetPart> remote = {
        {P::Body, 0.5, 0.5, 0.42, 0.92, 0xFF9E8A},      {P::Dome, 0.5, 0.2, 0.26, 0.26, 0xFF4F6D},
        {P::Key, 0.5, 0.42, 0.26, 0.1, 0xFFE08A},       {P::Dome, 0.5, 0.58, 0.16, 0.16, 0x7ED957},
        {P::Key, 0.4, 0.74, 0.1, 0.08, 0x6EC6FF},       {P::Key, 0.5, 0.74, 0.1, 0.08, 0xFFFFFF},
        {P::Key, 0.6, 0.74, 0.1, 0.08, 0xB28CFF},       {P::Key, 0.4, 0.85, 0.1, 0.08, 0x6EC6FF},
        {P::Key, 0.5, 0.85, 0.1, 0.08, 0xFFFFFF},       {P::Key, 0.6, 0.85, 0.1, 0.08, 0xB28CFF}};
    switch (g) {
        case GadgetPicture::KeyChain: return keyChain;
        case GadgetPicture::FidgetBox: return box;
        case GadgetPicture::Remote: break;
    }
    // Remote leaves the switch by break and ends here, so a value outside the enum also gets the
    // remote and every path returns a list.
    return remote;
}

void RoundedRect(cairo_t* cr, double cx, double cy, double w, double h, double r) {
    // The position is the centre here, unlike CairoCanvas::RoundedRect, which takes the corner.
    // The radius is held to half the shorter side, or the corner arcs would overlap: a 10 by 8 key
    // can have at most 4.
    r = std::min(r, std::min(w, h) / 2);
    const double x0 = cx - w / 2, y0 = cy - h / 2, x1 = cx + w / 2, y1 = cy + h / 2;
    // A new sub path starts without a current point, so no stray line leads into the first arc;
    // anything already in the path is kept.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}
}  // namespace

SpriteRef ArtKit::Gadget(GadgetPicture gadget, int sizePx) {
    sizePx = std::max(sizePx, 32);
    return Cached("gadget_" + std::to_string(int(gadget)) + "_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        const double s = sizePx;
        // The unit square is scaled to the sprite, so at 200 pixels a key 0.22 wide becomes 44.
        for (const GadgetPart& p : GadgetParts(gadget)) {
            const glm::vec4 colour = Hex(p.colour);
            const double x = p.x * s, y = p.y * s, w = p.w * s, h = p.h * s;
            switch (p.kind) {
                case GadgetPart::Body:
                    // The corner radius follows the part's own size, but the last argument follows
                    // the whole sprite, so it is equal for parts of one kind whatever their size.
                    Blob(cr, [&] { RoundedRect(cr, x, y, w, h, std::min(w, h) * 0.22); }, colour, s * 0.012);
                    Shine(cr, x - w * 0.25, y - h * 0.38, w * 0.2, h * 0.04);
                    break;
                case GadgetPart::Key:
                    Blob(cr, [&] { RoundedRect(cr, x, y, w, h, std::min(w, h) * 0.3); }, colour, s * 0.008);
                    Shine(cr, x - w * 0.18, y - h * 0.22, w * 0.2, h * 0.12);
                    break;
                case GadgetPart::Dome:
                    DrawDome(cr, x, y, w, colour);
                    break;
                case GadgetPart::Ring:
                    Circle(cr, x, y, w / 2);
                    Set(cr, colour);
                    // The stroke is centred on the circle, so the ring's outer width is 1.22 times
                    // w.
                    cairo_set_line_width(cr, w * 0.22);
                    cairo_stroke(cr);
                    break;
            }
        }
        return Finish(c, "gadget");
    });
}

SpriteRef ArtKit::Pea(bool popped, int sizePx) {
    sizePx = std::max(sizePx, 16);
    return Cached(std::string(popped ? "pea_popped_" : "pea_") + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        DrawPea(c.cr(), sizePx / 2.0, sizePx * 0.9, popped);
        return Finish(c, "pea");
    });
}

SpriteRef ArtKit::PeaPod(int peas, int peaPx) {
    peas = std::clamp(peas, 1, 12);
    peaPx = std::max(peaPx, 16);
    return Cached("peapod_" + std::to_string(peas) + "_" + std::to_string(peaPx), [=] {
        // Each pea gets 1.02 of its width, and 1.4 more is shared by the tapering ends. Five peas
        // of 40 give a pod of about 260 by 64 on a canvas of about 284 by 76.
        const double len = peas * peaPx * 1.02 + peaPx * 1.4, thick = peaPx * 1.6;
        const int w = int(len + peaPx * 0.6), h = int(thick + peaPx * 0.3);
        CairoCanvas c(w, h);
        cairo_t* cr = c.cr();
        const double cx = w / 2.0, cy = h / 2.0;
        auto pod = [&](double half, double bulge) {
            cairo_move_to(cr, cx - half, cy);
            // A cubic curve rises to only three quarters of its control points' height. The
            // shell's bulge of 0.64 thick therefore gives 0.96 thick from top to bottom, and the
            // opening's 0.5 gives 0.75 thick, or 1.2 pea sizes, enough for one row.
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
        // The control points go at most 0.25 of a pea past the tip, and half the line adds 0.04,
        // which stays within the 0.3 left at each end of the canvas.
        cairo_curve_to(cr, cx - len / 2 - peaPx * 0.2, cy - peaPx * 0.1, cx - len / 2 - peaPx * 0.25, cy - peaPx * 0.4, cx - len / 2 - peaPx * 0.05, cy - peaPx * 0.45);
        Set(cr, Hex(0x3C9A3A));
        cairo_set_line_width(cr, peaPx * 0.08);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return Finish(c, "peapod");
    });
}

SpriteRef ArtKit::DieFace(int pips, int sizePx) {
    // The clamp also protects the layout table, whose rows are indexed directly by the number of
    // pips.
    pips = std::clamp(pips, 1, 6);
    sizePx = std::max(sizePx, 16);
    return Cached("die_" + std::to_string(pips) + "_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        DrawCard(cr, sizePx, Hex(0xFFFFFF), Hex(0xF1ECF8), Hex(0xE4DAF2));
        const double s = sizePx * 0.24, m = sizePx / 2.0, r = sizePx * 0.075;
        // Row 0 is empty so that the pip count can be the index. Entries are steps of -1, 0 or 1
        // from the centre; unused ones are zero, which also means the centre, so the loop must
        // stop at pips.
        static const int layout[7][6][2] = {
            {}, {{0, 0}}, {{-1, -1}, {1, 1}}, {{-1, -1}, {0, 0}, {1, 1}}, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
            {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}, {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
        for (int i = 0; i < pips; ++i) {
            // At size 100 the centre is 50 and the step 24, so a two has its pips at 26, 26 and
            // 74, 74.
            const double x = m + layout[pips][i][0] * s, y = m + layout[pips][i][1] * s;
            DrawDimple(cr, x, y, 2 * r, pips == 1 ? Rainbow()[0] : Hex(0x5B4B7A));
        }
        return Finish(c, "die");
    });
}

// ---- 3D toys ------------------------------------------------------------------------------

MaterialRef ArtKit::Silicone(glm::vec4 colour) {
    // The map lives as long as the program and holds one material per colour key. Callers asking
    // for the same colour share the object, so changing it changes every user's look.
    static std::map<std::string, MaterialRef> cache;
    // Indexing adds an empty pointer for a new key, and the reference lets the block below fill
    // that slot in place.
    auto& m = cache[ColourKey(colour)];
    if (!m) {
        m = std::make_shared<Material>();
        m->name = "Silicone " + ColourKey(colour);
        m->color = colour;
    }
    return m;
}

const std::vector<MaterialRef>& ArtKit::ToyColours() {
    // Bright enough that the key light's highlight and the dimples' shade both read.
    static const std::vector<MaterialRef> mats = {
        Silicone(Hex(0xFF6F9C)), Silicone(Hex(0xFFA24C)), Silicone(Hex(0xFFD84D)), Silicone(Hex(0x6FD672)),
        Silicone(Hex(0x45C8E6)), Silicone(Hex(0x6F8EF5)), Silicone(Hex(0xB07CF2)), Silicone(Hex(0xFF8A80)),
    };
    return mats;
}

const std::vector<MaterialRef>& ArtKit::BackdropTints() {
    // The tints come from the same cache as the toy colours, so Silicone called with one of these
    // colours returns the very same material.
    static const std::vector<MaterialRef> mats = {
        Silicone(Hex(0xDDEFFF)), Silicone(Hex(0xFFE0EA)), Silicone(Hex(0xDDF7E8)),
        Silicone(Hex(0xECE0FF)), Silicone(Hex(0xFFF2CF)),
    };
    return mats;
}

SpriteRef ArtKit::ToyBackdrop() {
    // Neither the size nor the colours vary, so the key is constant and the picture is drawn once;
    // variety comes from tinting.
    return Cached("toy_backdrop", [] {
        // Near white, so a tint gives its own clean colour: a soft glow where the toy sits, and a
        // few floating bubbles.
        const int w = 270, h = 480;
        CairoCanvas c(w, h);
        cairo_t* cr = c.cr();
        // The end radius is about 298 and the farthest corner is 288 from the centre, so the
        // shading keeps changing right into the corners instead of ending in a flat band.
        cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.5, h * 0.47, 10, w * 0.5, h * 0.47, h * 0.62);
        Stop(g, 0.0, {1, 1, 1, 1});
        Stop(g, 1.0, Hex(0xD9D4E8));
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // Each row is x, y and radius in pixels of the fixed 270 by 480 canvas, so these must be
        // changed along with its size.
        const double spots[][3] = {{40, 60, 22}, {230, 110, 30}, {60, 400, 26}, {215, 430, 18}, {140, 30, 12},
                                   {250, 300, 14}, {20, 250, 10}};
        for (const auto& s : spots) {
            // The bright point sits up and to the left, and the alpha is zero at the rim, so the
            // bubble has no hard edge.
            cairo_pattern_t* b = cairo_pattern_create_radial(s[0] - s[2] * 0.3, s[1] - s[2] * 0.3, 0, s[0], s[1], s[2]);
            Stop(b, 0.0, {1, 1, 1, 0.6f});
            Stop(b, 0.8, {1, 1, 1, 0.22f});
            Stop(b, 1.0, {1, 1, 1, 0.0f});
            Circle(cr, s[0], s[1], s[2]);
            cairo_set_source(cr, b);
            cairo_fill(cr);
            cairo_pattern_destroy(b);
        }
        auto sprite = Finish(c, "toy_backdrop");
        // Half the usual pixels per unit doubles the size in world units: this small picture
        // covers what 540 by 960 pixels would at the normal density.
        sprite->pixelsPerUnit = kPixelsPerUnit / 2;
        return sprite;
    });
}

SpriteRef ArtKit::ButtonCase(glm::vec4 caseColour, const std::vector<glm::vec4>& buttonColours, int cols, int rows,
                             int sizePx) {
    std::string key = "button_case_" + ColourKey(caseColour) + "_" + std::to_string(cols) + "x" + std::to_string(rows) +
                      "_" + std::to_string(sizePx);
    // The button colours are part of the key in their order, so the same colours in another order
    // make a separate picture.
    for (auto c : buttonColours) key += "_" + ColourKey(c);
    return Cached(key, [=] {
        // The case is 0.55 as wide as it is high, with a margin for the shadow. Size 200 gives a
        // 110 by 200 case on a 134 by 224 canvas.
        const double h = sizePx, w = std::round(h * 0.55), m = h * 0.06;
        const int W = int(w + 2 * m), H = int(h + 2 * m);
        CairoCanvas shape(W, H);
        CairoCanvas::RoundedRect(shape.cr(), m, m, w, h, w * 0.18);
        Set(shape.cr(), {1, 1, 1, 1});
        cairo_fill(shape.cr());
        CairoCanvas c(W, H);
        SoftShadow(c, shape, 0, h * 0.02, h * 0.03, Hex(0x2B1F45, 0.25f));
        cairo_t* cr = c.cr();
        CairoCanvas::RoundedRect(cr, m, m, w, h, w * 0.18);
        Set(cr, caseColour);
        cairo_fill(cr);
        InnerBevel(c, shape, h * 0.012, h * 0.02, Lighten(caseColour, 0.55f), Darken(caseColour, 0.5f));
        // The camera window, then the buttons, each with its shadow, its body and a glint.
        CairoCanvas::RoundedRect(cr, m + w * 0.1, m + w * 0.1, w * 0.3, w * 0.26, w * 0.07);
        Set(cr, Darken(caseColour, 0.6f));
        cairo_fill(cr);
        // The buttons start below the camera window, which ends at 0.36 w. The row spacing leaves
        // 0.07 w free at the bottom, and the added fractions keep both divisions valid for zero
        // columns or rows.
        const double top = m + w * 0.48, gapX = w / (cols + 0.4), gapY = (h - w * 0.55) / (rows + 0.2);
        // The smaller gap sets the radius, so a button is at most 0.72 of the spacing in either
        // direction and neighbours cannot touch.
        const double r = std::min(gapX, gapY) * 0.36;
        int k = 0;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col, ++k) {
                // Colours are dealt row by row and start again when they run out: with five
                // colours, button 7 gets colour 2. The empty list is handled first because a
                // remainder by zero is undefined.
                const glm::vec4 b = buttonColours.empty() ? Lighten(caseColour, 0.4f)
                                                          : buttonColours[std::size_t(k) % buttonColours.size()];
                // Dividing by 2.0 keeps the half steps that centre an even count: two columns lie
                // at -0.5 and 0.5 gaps, three at -1, 0 and 1.
                const double x = m + w / 2 + (col - (cols - 1) / 2.0) * gapX, y = top + (row + 0.5) * gapY;
                // The dark disc is the same size but slightly lower, so once the button covers it
                // only a thin crescent shows below.
                Circle(cr, x, y + r * 0.16, r);
                Set(cr, Darken(caseColour, 0.55f));
                cairo_fill(cr);
                cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
                Stop(g, 0.0, Lighten(b, 0.5f));
                Stop(g, 1.0, b);
                Circle(cr, x, y, r);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
                Ellipse(cr, x - r * 0.3, y - r * 0.42, r * 0.32, r * 0.16, -0.5);
                Set(cr, {1, 1, 1, 0.55f});
                cairo_fill(cr);
            }
        return Finish(c, "button_case");
    });
}
