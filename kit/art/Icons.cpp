// Icons: white symbols in a box, drawn as paths.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

namespace {
// ---- icons --------------------------------------------------------------------------------
// Draws an icon in the current source inside the box [-1, 1]²; holes are cut with CLEAR.
void DrawIcon(cairo_t* cr, KitIcon icon) {
    // Erases whatever the path covers, down to full transparency, so the icon needs a canvas of
    // its own and its body must be drawn before the cut. Save and restore keep the CLEAR operator
    // from leaking into later drawing.
    auto cut = [&](const std::function<void()>& path) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        path();
        cairo_restore(cr);
    };
    // Strokes the current path and uses it up, so the next shape starts fresh. Widths are in box
    // units and scale with the icon.
    auto line = [&](double width) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // Rounds the corners by stroking the outline over the fill, which also grows the shape by half
    // the width: 0.14 adds 0.07 all round. The fill has to preserve the path, or nothing would be
    // left to stroke.
    auto roundFill = [&](double width) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, width);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    };
    // The position given is the arrow's pivot, not its tip: the tip lies one size ahead of it and
    // the back edge 0.6 of a size behind. At angle 0 it points right.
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
        // The screen is a hole in the filled body, leaving a frame 0.12 wide at the sides.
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
            // With y pointing down, the arc runs clockwise from the upper right, round the bottom,
            // to the upper left.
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
            // With no current point, the first line_to below acts as a move_to, so no stray line
            // leads into the gear.
            cairo_new_sub_path(cr);
            const int teeth = 8;
            for (int i = 0; i < teeth * 4; ++i) {
                const double a = i * 2 * kPi / (teeth * 4);
                // Each tooth takes four of the 32 points: two on the outer radius, then two on the
                // inner. Points 0 and 1 make the first crown, 2 and 3 the gap, and point 4 starts
                // the next tooth 45 degrees on.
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
            // Each wave is stroked on its own; left in one path, cairo would join the end of the
            // first arc to the start of the second with a line.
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
            // A wider stroke is erased first, then the slash is drawn inside it. Widths 0.3 and
            // 0.13 leave a clear gap of 0.085 on either side, which keeps the slash apart from the
            // phone it crosses.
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
                // Centres the arcs on the left (half a turn) or the right (0) of the fingertip.
                // The inner one, less half its line, stays 0.33 from the middle, clear of the
                // finger's half width of 0.16.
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
            // The arc goes over the top from left to right and on down the right leg; the left leg
            // is a separate piece. Both legs end at y = 0, below the body's top edge at -0.08, so
            // the body drawn next hides their round ends.
            cairo_arc(cr, 0, -0.2, 0.36, kPi, 2 * kPi);
            cairo_line_to(cr, 0.36, 0.0);
            cairo_move_to(cr, -0.36, 0.0);
            cairo_line_to(cr, -0.36, -0.2);
            line(0.18);
            CairoCanvas::RoundedRect(cr, -0.62, -0.08, 1.24, 0.9, 0.18);
            cairo_fill(cr);
            // The keyhole is a circle and a flared slot. The slot starts at 0.3, inside the
            // circle, so the two holes join.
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
            // The letters are holes, so whatever lies behind the icon shows through them. Starting
            // at minus half the word's width centres them across, and 0.09 is the middle of the
            // set: -0.52 + 1.22 / 2.
            cut([&] {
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
            // The discs go on after the lines and cover their ends and the bend.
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
            // The head's back edge lies at about x = -0.2, so it covers the shaft's end at -0.35.
            // Its tip reaches -0.87, or -0.92 with the rounding, still inside the box.
            arrowHead(-0.45, 0, kPi, 0.42);
            break;
        case KitIcon::Exit:
            // Leaves a gap of 0.75 radians on each side of the top for the upright bar. Adding a
            // full turn puts the end angle after the start, so the arc takes the long way round.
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
        case KitIcon::Theme:
            // A rounded palette with a thumb hole and a notch, and four paint wells.
            Ellipse(cr, 0, 0, 0.86, 0.74, -0.18);
            cairo_fill(cr);
            cut([&] {
                Circle(cr, 0.3, 0.36, 0.16);
                cairo_fill(cr);
                // This ellipse is centred just outside the palette's rim, so it bites a notch out
                // of the edge instead of making a closed hole.
                Ellipse(cr, 0.78, 0.5, 0.26, 0.2, -0.5);
                cairo_fill(cr);
                for (auto [x, y] : {std::pair{-0.5, 0.12}, {-0.32, -0.34}, {0.12, -0.48}, {0.52, -0.22}}) {
                    Circle(cr, x, y, 0.15);
                    cairo_fill(cr);
                }
            });
            break;
    }
}

}  // namespace

namespace ArtDetail {
// The icon as a mask canvas of side `size` (icon box inset by `inset`).
std::unique_ptr<CairoCanvas> IconMask(KitIcon icon, int size, double boxFraction) {
    auto canvas = std::make_unique<CairoCanvas>(size, size);
    cairo_t* cr = canvas->cr();
    // Moves the origin to the centre before scaling, so the offset stays in pixels. For size 100
    // and a fraction of 0.92 the scale is 46, and the box [-1, 1] covers pixels 4 to 96. The
    // transform stays set on the returned canvas, so further drawing there would be in box units
    // too.
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, size * boxFraction / 2, size * boxFraction / 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    DrawIcon(cr, icon);
    return canvas;
}
}  // namespace ArtDetail

const std::vector<KitIcon>& ArtKit::Icons() {
    // Built once and handed out by reference. The list is kept by hand: a new icon needs an entry
    // here, a case in DrawIcon and a name in IconName.
    static const std::vector<KitIcon> all = {
        KitIcon::Home,  KitIcon::Replay, KitIcon::Next,  KitIcon::Play,        KitIcon::Settings,
        KitIcon::SoundOn, KitIcon::SoundOff, KitIcon::VibrationOn, KitIcon::VibrationOff, KitIcon::Haptics,
        KitIcon::Lock,  KitIcon::WatchAd, KitIcon::Share, KitIcon::Close,      KitIcon::Back,
        KitIcon::Exit,  KitIcon::Star,   KitIcon::Info,  KitIcon::Pause,       KitIcon::Check,
        KitIcon::Theme};
    return all;
}

const char* ArtKit::IconName(KitIcon icon) {
    // Indexed by the enum's value, so the names must stand in the enum's order. A value past the
    // end gives "icon"; as the name goes into the cache key, two such icons of equal colour and
    // size would share one entry.
    static const char* names[] = {"home",  "replay",  "next",  "play", "settings", "soundon", "soundoff",
                                  "vibrationon", "vibrationoff", "haptics", "lock", "watchad", "share",
                                  "close", "back", "exit", "star", "info", "pause", "check", "theme"};
    const auto i = std::size_t(icon);
    return i < std::size(names) ? names[i] : "icon";
}


SpriteRef ArtKit::Icon(KitIcon icon, int sizePx, glm::vec4 colour) {
    sizePx = std::max(sizePx, 8);
    return Cached(std::string("icon_") + IconName(icon) + "_" + ColourKey(colour) + "_" + std::to_string(sizePx), [=] {
        // The shape is drawn in white on a canvas of its own, where holes can be cut, and the
        // colour is then laid through it. The 0.92 leaves a margin of 4 percent of the size on
        // each side.
        auto mask = IconMask(icon, sizePx, 0.92);
        CairoCanvas c(sizePx, sizePx);
        Set(c.cr(), colour);
        PaintThrough(c.cr(), *mask);
        return Finish(c, "icon");
    });
}
