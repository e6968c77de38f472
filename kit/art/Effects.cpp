// Effects and backgrounds: solids, confetti, sparkles, soft dots, the pop ring, the spinner, backgrounds.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

// The fill is the same everywhere, so 8 × 8 pixels are enough: the border of 3 on each side leaves
// a 2 × 2 middle. The colour is part of the key, which gives each colour an entry of its own.
SpriteRef ArtKit::Solid(glm::vec4 colour) {
    return Cached("solid_" + ColourKey(colour), [=] {
        CairoCanvas c(8, 8);
        Set(c.cr(), colour);
        cairo_paint(c.cr());
        auto s = Finish(c, "solid");
        s->border = {3, 3, 3, 3};
        return s;
    });
}

// ---- effects ------------------------------------------------------------------------------
const std::vector<SpriteRef>& ArtKit::Confetti() {
    // The finished list lives in the cache and callers get a reference into it, so that reference
    // is good only as long as the entry stays.
    auto& cache = ListCache();
    if (auto it = cache.find("confetti"); it != cache.end()) return it->second;
    MissedLookup();
    std::vector<SpriteRef> pieces;
    const auto& colours = Rainbow();
    for (int i = 0; i < 14; ++i) {
        // Colour and shape cycle separately, so the same shape comes back in other colours. Over
        // 14 pieces, shapes 0 to 3 appear three times and shape 4 twice (pieces 4 and 9). The
        // palette must not be empty, because its size is the divisor.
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
                // A wavy streamer, stroked instead of filled. It starts at x = 4 with a 6 px line,
                // so the round cap reaches back to x = 1 and still fits on the canvas; the right
                // end mirrors this.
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
        // ATOP keeps the alpha already on the canvas, so the white strip shows only where the
        // piece was painted. With the default operator it would also fill the transparent corners
        // and show as a box.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_fill(cr);
        auto s = Finish(c, "confetti" + std::to_string(i));
        s->name = "confetti" + std::to_string(i);
        pieces.push_back(s);
    }
    // The list is moved into the cache first, and the reference returned is to the stored copy,
    // not to the local vector that dies here.
    return cache.emplace("confetti", std::move(pieces)).first->second;
}

SpriteRef ArtKit::Sparkle(int sizePx) {
    // The size is raised to the minimum before the key is built, so requests for 3 and for 8 share
    // one entry.
    sizePx = std::max(sizePx, 8);
    return Cached("sparkle_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        const double m = sizePx / 2.0;
        cairo_pattern_t* halo = cairo_pattern_create_radial(m, m, 0, m, m, m * 0.6);
        Stop(halo, 0.0, {1, 1, 1, 0.7f});
        Stop(halo, 1.0, {1, 1, 1, 0.0f});
        cairo_set_source(cr, halo);
        // Beyond the outer circle a cairo gradient goes on with its last stop. That stop has alpha
        // 0, so painting the whole canvas leaves everything outside the halo clear.
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so this gives up only the one taken
        // at creation.
        cairo_pattern_destroy(halo);
        DrawSparkle(cr, m, m, m * 0.95);
        return Finish(c, "sparkle");
    });
}

SpriteRef ArtKit::SoftDot(int sizePx) {
    sizePx = std::max(sizePx, 4);
    return Cached("softdot_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        const double m = sizePx / 2.0;
        cairo_pattern_t* dot = cairo_pattern_create_radial(m, m, 0, m, m, m);
        // Nearly solid over the inner part, then a quick fall to nothing at the rim. At 40 px the
        // radius is 20: alpha is still 0.85 at 11 px and reaches 0 at 20 px. The last stop has to
        // stay at 0 or the square's corners would fill in.
        Stop(dot, 0.0, {1, 1, 1, 1});
        Stop(dot, 0.55, {1, 1, 1, 0.85f});
        Stop(dot, 1.0, {1, 1, 1, 0});
        cairo_set_source(c.cr(), dot);
        cairo_paint(c.cr());
        cairo_pattern_destroy(dot);
        return Finish(c, "softdot");
    });
}

SpriteRef ArtKit::PopRing(int diameterPx) {
    diameterPx = std::max(diameterPx, 16);
    return Cached("popring_" + std::to_string(diameterPx), [=] {
        // A feathered band just inside the edge with a faint glow within: a puff of air, not a line.
        CairoCanvas c(diameterPx, diameterPx);
        const double m = diameterPx / 2.0;
        // The stops are fractions of the radius, so the look is the same at every size. At 100 px
        // the glow reaches only 0.12 at 27.5 px from the centre, the band peaks at 40 px and has
        // gone by 50 px, where the canvas ends.
        cairo_pattern_t* ring = cairo_pattern_create_radial(m, m, 0, m, m, m);
        Stop(ring, 0.0, {1, 1, 1, 0.0f});
        Stop(ring, 0.55, {1, 1, 1, 0.12f});
        Stop(ring, 0.8, {1, 1, 1, 0.95f});
        Stop(ring, 0.9, {1, 1, 1, 0.6f});
        Stop(ring, 1.0, {1, 1, 1, 0.0f});
        cairo_set_source(c.cr(), ring);
        cairo_paint(c.cr());
        cairo_pattern_destroy(ring);
        return Finish(c, "popring");
    });
}

SpriteRef ArtKit::HighlightRing(int sizePx) {
    sizePx = std::max(sizePx, 16);
    return Cached("highlightring_" + std::to_string(sizePx), [=] {
        CairoCanvas c(sizePx, sizePx);
        cairo_t* cr = c.cr();
        // All widths and radii derive from the band, so the ring scales as a whole. At 100 px the
        // band is 8.5: the halo runs from radius 24.5 to 50, the main stroke covers about 32.2 to
        // 40.7, and the thin inner one about 30.0 to 32.6, just overlapping it.
        const double m = sizePx / 2.0, band = sizePx * 0.085;
        // A soft halo under a crisp band with a light inner edge: it reads on light and dark ground
        // and takes any tint.
        cairo_pattern_t* halo = cairo_pattern_create_radial(m, m, m - 3 * band, m, m, m);
        Stop(halo, 0.0, {1, 1, 1, 0});
        Stop(halo, 0.55, {1, 1, 1, 0.55f});
        Stop(halo, 1.0, {1, 1, 1, 0});
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
        Circle(cr, m, m, m - 1.6 * band);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_set_line_width(cr, band);
        cairo_stroke(cr);
        Circle(cr, m, m, m - 2.2 * band);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_set_line_width(cr, band * 0.3);
        cairo_stroke(cr);
        return Finish(c, "highlightring");
    });
}

const std::vector<SpriteRef>& ArtKit::SpinnerFrames() {
    auto& cache = ListCache();
    if (auto it = cache.find("spinner"); it != cache.end()) return it->second;
    MissedLookup();
    std::vector<SpriteRef> frames;
    // Being constexpr, these can be used inside the painter below without being captured.
    constexpr int dots = 10, size = 128;
    // Each turn's picture is painted when first shown: the adverts keep a spinner from the splash
    // on, and most runs never show it.
    for (int f = 0; f < dots; ++f) {
        const std::string name = "spinner" + std::to_string(f);
        // The frame number is captured by value because the painter can run long after this loop
        // has ended; a reference would dangle.
        frames.push_back(Deferred(size, size, name, [f](CairoCanvas& c) {
            const auto& colours = Rainbow();
            cairo_t* cr = c.cr();
            for (int i = 0; i < dots; ++i) {
                // Dots keep their places and colours from frame to frame; only the age moves on.
                // In frame 2, dot 2 has age 0, dot 1 has age 1 and dot 3 has age 9. Adding the dot
                // count keeps the left side of the remainder from going negative.
                const int age = (f - i + dots) % dots;  // 0: the leading dot
                // Dot 0 is at the top, and since y points down, growing angles go clockwise.
                const double a = -kPi / 2 + i * 2 * kPi / dots;
                const double r = 11.0 * (1.0 - age * 0.05);
                const double x = size / 2.0 + 44 * std::cos(a), y = size / 2.0 + 44 * std::sin(a);
                DrawDome(cr, x, y, 2 * r, colours[std::size_t(i) % colours.size()], false);
                if (age > 0) {  // fade the trail
                    cairo_save(cr);
                    // DEST_OUT takes alpha away from what is already painted: age 1 keeps 90
                    // percent, age 9 is capped and keeps 15. The circle is 1 px larger than the
                    // dot so its soft rim fades too. Neighbouring centres are about 27 px apart,
                    // so it does not reach the next dot's circle.
                    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
                    Circle(cr, x, y, r + 1);
                    cairo_set_source_rgba(cr, 0, 0, 0, std::min(0.85, age * 0.1));
                    cairo_fill(cr);
                    // Puts the normal operator back, without which the next dot would erase
                    // instead of paint.
                    cairo_restore(cr);
                }
            }
        }));
        frames.back()->name = name;
    }
    return cache.emplace("spinner", std::move(frames)).first->second;
}

// The key holds the style alone, so paintAhead counts only on the call that creates a style's
// sprite; later calls share that sprite whichever value they pass.
SpriteRef ArtKit::Background(KitBackground style, bool paintAhead) {
    // Painted when first shown: a screen holds the backdrops of every board it may show.
    return Cached("background_" + std::to_string(int(style)), [=] {
        // The style is captured by value, since the painter may run after this call has returned.
        const auto paint = [style](CairoCanvas& c) {
            glm::vec4 top, bottom;
            // There is no default, so a new style needs a case here to give both gradient colours
            // a value.
            switch (style) {
                case KitBackground::Sky: top = Hex(0xBDE6FF), bottom = Hex(0xE6D9FF); break;
                case KitBackground::Peach: top = Hex(0xFFD6E0), bottom = Hex(0xFFE9CF); break;
                case KitBackground::Mint: top = Hex(0xC8F5E4), bottom = Hex(0xF4FBD0); break;
                case KitBackground::Lavender: top = Hex(0xE3D4FF), bottom = Hex(0xFFD9EE); break;
                case KitBackground::Lemon: top = Hex(0xFFF4C2), bottom = Hex(0xFFDCC8); break;
                case KitBackground::Jungle: top = Hex(0xD6F5C4), bottom = Hex(0xFFF3C4); break;
                case KitBackground::Twilight: top = Hex(0x5B4BC4), bottom = Hex(0xE9A8D8); break;
                case KitBackground::Studio: top = Hex(0xFFE3EE), bottom = Hex(0xFFF1DE); break;
            }
            // Drawn at half size: it is all soft gradients, so stretching it loses nothing.
            const int w = c.width(), h = c.height();
            cairo_t* cr = c.cr();
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
            Stop(g, 0.0, top);
            Stop(g, 1.0, bottom);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            // Floating soft bubbles for depth; placed by a fixed pattern so every run looks the same.
            std::uint32_t seed = 0x9E3779B9u + std::uint32_t(style) * 7919u;
            // A xorshift generator giving 0 to 0.9999. Its state must not be zero, or it would
            // stay zero. Each call moves the sequence on, so adding or removing one draw shifts
            // everything placed after it, the stars of Twilight included.
            auto rnd = [&] {
                seed ^= seed << 13;
                seed ^= seed >> 17;
                seed ^= seed << 5;
                return (seed % 10000) / 10000.0;
            };
            for (int i = 0; i < 16; ++i) {
                // The radius runs from 7 to just under 37. Centres may fall near an edge, where
                // the canvas cuts the bubble off.
                const double x = rnd() * w, y = rnd() * h, r = 7 + rnd() * 30;
                // The gradient's inner point sits up and to the left of the centre, which puts the
                // highlight there.
                cairo_pattern_t* b = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
                Stop(b, 0.0, {1, 1, 1, 0.34f});
                Stop(b, 0.8, {1, 1, 1, 0.14f});
                Stop(b, 1.0, {1, 1, 1, 0.0f});
                Circle(cr, x, y, r);
                cairo_set_source(cr, b);
                cairo_fill(cr);
                cairo_pattern_destroy(b);
            }
            if (style == KitBackground::Jungle) {
                // Two rows of soft hills and fern fronds leaning in from the corners.
                for (int row = 0; row < 2; ++row) {
                    cairo_move_to(cr, 0, h);
                    // Steps of 6 end exactly on the right edge at a width of 270. At a height of
                    // 480 the back row waves 22 px around y = 384 and the front row around 407.6;
                    // the 1.7 phase shift keeps their crests from lining up.
                    for (int x = 0; x <= w; x += 6)
                        cairo_line_to(
                            cr, x, h * (0.8 + 0.07 * row) - 22 * std::sin(x / 40.0 + row * 1.7) - 10 * row);
                    cairo_line_to(cr, w, h);
                    cairo_close_path(cr);
                    Set(cr, row == 0 ? Hex(0x9EDB8A, 0.55f) : Hex(0x6CC36E, 0.6f));
                    cairo_fill(cr);
                }
                // Lays nine pairs of leaves along the rotated x axis, shrinking towards the tip:
                // for a length of 120 from 33.6 down to about 12.7. All the leaves go into one
                // fill, so overlaps in the half-clear green do not turn darker.
                auto frond = [&](double x, double y, double angle, double len) {
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_rotate(cr, angle);
                    for (int i = 0; i < 9; ++i) {
                        const double t = i / 9.0, leaf = len * 0.28 * (1 - t * 0.7);
                        Ellipse(cr, len * t, -leaf * 0.55, leaf * 0.55, leaf * 0.2, -0.6);
                        Ellipse(cr, len * t, leaf * 0.55, leaf * 0.55, leaf * 0.2, 0.6);
                    }
                    Set(cr, Hex(0x4FA85A, 0.5f));
                    cairo_fill(cr);
                    cairo_restore(cr);
                };
                // Angles grow clockwise. The upper two fronds point inward and down, the lower two
                // inward and up; the right-hand ones are turned by about half a circle to face
                // left.
                frond(0, 30, 0.5, 120);
                frond(w, 60, kPi - 0.6, 110);
                frond(0, h * 0.62, -0.3, 90);
                frond(w, h * 0.58, kPi + 0.35, 100);
            } else if (style == KitBackground::Twilight) {
                // Stars: a fixed pattern, small ones and a few twinkles; a thin moon up high.
                for (int i = 0; i < 40; ++i) {
                    // Stars keep to the top three quarters of the picture, and the twinkles below
                    // to the top 60 percent.
                    const double x = rnd() * w, y = rnd() * h * 0.75, r = 0.6 + rnd() * 1.4;
                    Circle(cr, x, y, r);
                    cairo_set_source_rgba(cr, 1, 1, 1, 0.55 + 0.4 * rnd());
                    cairo_fill(cr);
                }
                for (int i = 0; i < 6; ++i) {
                    const double x = rnd() * w, y = rnd() * h * 0.6;
                    StarPath(cr, x, y, 5.5, 1.6, 4);
                    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.85);
                    cairo_fill(cr);
                }
            } else if (style == KitBackground::Studio) {
                // Polka dots in the case colours.
                const glm::vec4 dots[] = {Hex(0xFF6FA8, 0.18f), Hex(0x5BC0EB, 0.18f), Hex(0xFFC93C, 0.22f)};
                for (int j = 0; j < 14; ++j)
                    for (int i = 0; i < 8; ++i) {
                        // Odd rows shift by 18, half the spacing, so the dots interlock. The
                        // colour index adds row and column, so neighbours along a row, and dots of
                        // the same column in adjacent rows, differ in colour.
                        const double x = i * 36 + (j % 2) * 18 + 6, y = j * 36 + 10;
                        Circle(cr, x, y, 5);
                        Set(cr, dots[(i + j) % 3]);
                        cairo_fill(cr);
                    }
            }
        };
        // Both ways get the same painter and size, so the flag does not change what is drawn. The
        // halved pixels per unit below belongs to this 270 × 480 size, and the two must change
        // together.
        auto sprite = paintAhead ? Beside(270, 480, "background", paint) : Deferred(270, 480, "background", paint);
        sprite->pixelsPerUnit = kPixelsPerUnit / 2;  // the size of a 540 × 960 picture
        return sprite;
    });
}

// ---- pictures -----------------------------------------------------------------------------
