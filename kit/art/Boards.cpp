// Board plates: shapes, bands of colour and where their bubbles go.
#include "kit/art/ArtCommon.h"

using namespace ArtDetail;

namespace {
// ---- board shapes -------------------------------------------------------------------------
struct ShapeInfo {
    // Goes into the cache key in Board as well as out through ShapeName, so two shapes with one
    // name would share a cached board at equal size and colours.
    const char* name;
    double hx, hy;  // half extents in shape units (the larger is 1)
    double cells;   // bubble pitches across the width
    bool hex;       // offset rows (honeycomb) instead of a square grid
    // Info rows that leave out this last value get true. A lopsided shape marked true would lose
    // each bubble whose mirror image misses the outline.
    bool mirror = true;  // the same both sides of the vertical axis: so is its bubble layout
};

// Must agree with the outline in FillShape: Board sizes the canvas from these half extents plus a
// margin of about 0.12 shape units, and whatever reaches further is cut off by the canvas edge.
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
        case BoardShape::TRex: return {"trex", 1, 0.9, 10, true, false};
        case BoardShape::Triceratops: return {"triceratops", 1, 0.78, 10, true, false};
        case BoardShape::LongNeck: return {"longneck", 1, 0.98, 11, true, false};
        case BoardShape::Pterodactyl: return {"pterodactyl", 1, 0.72, 10, true};
        case BoardShape::DinoEgg: return {"dinoegg", 0.78, 1, 6, true};
        case BoardShape::Footprint: return {"footprint", 0.9, 1, 7.5, true};
        case BoardShape::Volcano: return {"volcano", 1, 0.95, 8, true};
        case BoardShape::PhoneDual: return {"phonedual", 0.52, 1, 4, false, false};
        case BoardShape::PhoneTriple: return {"phonetriple", 0.52, 1, 4, false, false};
        case BoardShape::PhoneRound: return {"phoneround", 0.52, 1, 4, false};
        case BoardShape::PhoneFlip: return {"phoneflip", 0.52, 1, 4, false};
        case BoardShape::PhoneVisor: return {"phonevisor", 0.52, 1, 4, false};
        case BoardShape::PhoneStrap: return {"phonestrap", 0.6, 1, 4.6, false, false};
        case BoardShape::PhoneMini: return {"phonemini", 0.6, 0.92, 4.5, true};
        case BoardShape::Gem: return {"gem", 1, 0.9, 8, true};
        case BoardShape::Crown: return {"crown", 1, 0.8, 8.5, true};
        case BoardShape::Crescent: return {"crescent", 1, 1, 8, true, false};
        case BoardShape::Cloud: return {"cloud", 1, 0.72, 8.5, true};
    }
    // Reached by a value that matches no case above.
    return {"square", 1, 1, 6, false};
}

// The octopus: a round head over a skirt, and five tentacles curling outward from under it.
constexpr int kTentacles = 5;
constexpr double kTentacleWidth = 0.28;
// Kept apart from the tentacles because it is used twice: FillShape draws it as part of the
// outline, and Board draws it alone as the mask for the grid. The skirt reaches down to y = 0.25,
// past the tentacles' roots at 0.1, so no gap opens between them.
void OctopusHead(cairo_t* cr) {
    Ellipse(cr, 0, -0.3, 0.78, 0.65);
    cairo_fill(cr);
    CairoCanvas::RoundedRect(cr, -0.78, -0.3, 1.56, 0.55, 0.2);
    cairo_fill(cr);
}
// The root, two control points and the tip of tentacle i, from 0 to kTentacles - 1. The bend grows
// with the distance from the axis: the middle one hangs straight, while i = 4 starts at x = 0.62,
// bends by 0.217 and ends near (0.92, 0.8). FillShape strokes these same points, which keeps the
// bubbles on the drawn centre line.
std::array<glm::dvec2, 4> TentacleControls(int i) {
    const double x = -0.62 + i * 0.31, bend = x * 0.35;
    return {glm::dvec2{x, 0.1}, {x - bend * 0.3, 0.42}, {x + bend, 0.6}, {x + bend * 1.4, 0.8}};
}
// The cubic Bézier that cairo_curve_to draws from the same four points, worked out at t: 0 is the
// root under the head, 1 the tip.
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
// The order matters: DrawCatFace takes entries 0 and 1 as the eyes and 2 as the nose. The rooms
// are a little larger than the drawing, such as 0.12 × 0.15 around an eye of 0.1 × 0.13, so a
// bubble cannot touch it.
const std::array<CatFeature, 3>& CatFeatures() {
    static const std::array<CatFeature, 3> features = {{
        {{-0.38, 0.06}, 0.12, 0.15},  // eyes
        {{0.38, 0.06}, 0.12, 0.15},
        {{0.0, 0.4}, 0.15, 0.1},      // nose and mouth
    }};
    return features;
}
// Works in shape units, so the caller sets the matrix first. It leaves its own line width, cap,
// join and source behind; the plate painter wraps it in a save and restore.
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
    // The point where the nose's lower tip and both halves of the mouth meet.
    const glm::dvec2 n = f[2].at;
    Polygon(cr, {{n.x - 0.07, n.y - 0.07}, {n.x + 0.07, n.y - 0.07}, {n.x, n.y}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.04);
    cairo_set_source_rgba(cr, 1.0, 0.45, 0.6, 1.0);
    // Keeps the path so that the stroke after it can use it; a plain fill would drop the path and
    // the nose would lose its rounded corners.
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

// The dinosaurs' eyes (shape units), kept free of bubbles so they show.
struct Eye {
    glm::dvec2 at;
    double r;
};
// An empty list means the shape has no eyes to keep clear or draw: Board and its painter both test
// for that. A position has to lie on the head as FillShape draws it, so moving a head means moving
// its eye here.
std::vector<Eye> Eyes(BoardShape s) {
    switch (s) {
        case BoardShape::TRex: return {{{0.74, -0.72}, 0.065}};
        case BoardShape::Triceratops: return {{{0.66, -0.06}, 0.06}};
        case BoardShape::LongNeck: return {{{0.8, -0.84}, 0.05}};
        case BoardShape::Pterodactyl: return {{{-0.1, -0.46}, 0.05}, {{0.1, -0.46}, 0.05}};
        default: return {};
    }
}
void DrawEyes(cairo_t* cr, BoardShape s, glm::vec4 ink) {
    for (const Eye& e : Eyes(s)) {
        Circle(cr, e.at.x, e.at.y, e.r);
        Set(cr, ink);
        cairo_fill(cr);
        // Moved 0.35 r right and up with a radius of 0.35 r, the shine reaches at most 0.85 r from
        // the eye's centre and so stays inside it.
        Circle(cr, e.at.x + e.r * 0.35, e.at.y - e.r * 0.35, e.r * 0.35);  // the shine
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
}

// Clears a path out of what is drawn so far (a camera window, a strap hole).
template <class Path>
void CutOut(cairo_t* cr, Path path) {
    // The save and restore keep the CLEAR operator from leaking out, or the next fill would erase
    // instead of paint. The current path must be empty on entry, since anything left in it would
    // be cut out as well.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    path();
    cairo_fill(cr);
    cairo_restore(cr);
}

// Fills the shape in the current source; the caller's matrix maps shape units (y down) to pixels.
void FillShape(cairo_t* cr, BoardShape s) {
    auto fill = [&] { cairo_fill(cr); };
    // The stroke adds half its width all round, so the points are set in by that much: the
    // hexagon's corners at 0.92 with a width of 0.16 reach 0.92 + 0.08 = 1.0. The width is in
    // shape units too, as the caller's matrix scales it.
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
        case BoardShape::Star: StarPath(cr, 0, 0.08, 0.9, 0.5); rounded(0.2); break;
        case BoardShape::Hexagon:
            cairo_new_sub_path(cr);
            // With no current point yet, the first cairo_line_to acts as a move, so the loop needs
            // no special first step.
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
                // The comparison counts as 1 for the two middle plates, raising them by 0.03 to y
                // = -0.23 so that the row follows the back.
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
            // The window becomes transparent, so whatever is behind the plate shows through and
            // MaskFit refuses bubbles there. It lies wholly left of the axis, which is why Info
            // marks this shape as not mirrored.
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
            // With round caps the stroke runs 0.14 past the last point, so the outer tips reach
            // about 0.92 + 0.14 = 1.06, slightly beyond the half extent and into the canvas
            // margin.
            cairo_set_line_width(cr, kTentacleWidth);
            for (int i = 0; i < kTentacles; ++i) {
                const auto p = TentacleControls(i);
                cairo_move_to(cr, p[0].x, p[0].y);
                cairo_curve_to(cr, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
                cairo_stroke(cr);
            }
            break;
        case BoardShape::Flower:
            // The six circles form one path, all turning the same way, so cairo's default winding
            // rule fills their overlaps too. Each reaches 0.58 + 0.42 = 1.0 but stops 0.16 short
            // of the middle, which the 0.6 circle after them closes.
            for (int i = 0; i < 6; ++i) Circle(cr, 0.58 * std::cos(i * kPi / 3 - kPi / 2), 0.58 * std::sin(i * kPi / 3 - kPi / 2), 0.42);
            fill();
            Circle(cr, 0, 0, 0.6);
            fill();
            break;
        case BoardShape::Butterfly:
            // Each wing has a twin with x and angle negated. Keep the pairs in step when changing
            // one, because Info promises a shape that is the same on both sides.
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
        case BoardShape::TRex:  // facing right: a big head, tiny arms
            Ellipse(cr, -0.12, 0.12, 0.5, 0.36, -0.15);
            fill();
            Polygon(cr, {{-0.5, -0.02}, {-1.0, -0.3}, {-0.42, 0.36}});  // tail
            rounded(0.12);
            Polygon(cr, {{0.05, -0.15}, {0.3, -0.5}, {0.58, -0.38}, {0.34, 0.12}});  // neck
            rounded(0.1);
            CairoCanvas::RoundedRect(cr, 0.15, -0.88, 0.82, 0.5, 0.2);  // head
            fill();
            CairoCanvas::RoundedRect(cr, 0.36, -0.08, 0.26, 0.1, 0.05);  // the arm
            fill();
            CairoCanvas::RoundedRect(cr, -0.36, 0.3, 0.26, 0.58, 0.1);  // legs
            fill();
            CairoCanvas::RoundedRect(cr, 0.02, 0.3, 0.26, 0.58, 0.1);
            fill();
            break;
        case BoardShape::Triceratops:
            Ellipse(cr, -0.18, 0.12, 0.6, 0.38);
            fill();
            Polygon(cr, {{-0.7, 0.0}, {-1.0, 0.25}, {-0.62, 0.36}});  // tail
            rounded(0.1);
            Circle(cr, 0.36, -0.22, 0.4);  // the frill
            fill();
            Ellipse(cr, 0.62, 0.0, 0.32, 0.27);  // head
            fill();
            Polygon(cr, {{0.5, -0.28}, {0.98, -0.68}, {0.66, -0.16}});  // horns
            rounded(0.06);
            Polygon(cr, {{0.82, -0.04}, {1.0, -0.2}, {0.9, 0.08}});
            rounded(0.05);
            CairoCanvas::RoundedRect(cr, -0.55, 0.3, 0.24, 0.46, 0.1);  // legs
            fill();
            CairoCanvas::RoundedRect(cr, 0.08, 0.3, 0.24, 0.46, 0.1);
            fill();
            break;
        case BoardShape::LongNeck:
            Ellipse(cr, -0.18, 0.36, 0.56, 0.32);
            fill();
            Polygon(cr, {{-0.62, 0.22}, {-1.0, 0.68}, {-0.52, 0.52}});  // tail
            rounded(0.12);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // Wide enough for a bubble: at 11 cells the pitch is 2 / 11 = 0.18. The round ends of
            // the stroke disappear inside the body and the head.
            cairo_set_line_width(cr, 0.3);
            cairo_move_to(cr, 0.18, 0.24);
            cairo_curve_to(cr, 0.42, -0.05, 0.42, -0.45, 0.62, -0.72);  // the neck
            cairo_stroke(cr);
            Ellipse(cr, 0.72, -0.8, 0.26, 0.17, -0.2);  // head
            fill();
            for (double x : {-0.58, -0.3, 0.0, 0.24}) {  // legs
                CairoCanvas::RoundedRect(cr, x, 0.52, 0.2, 0.46, 0.08);
                fill();
            }
            break;
        case BoardShape::Pterodactyl:
            Polygon(cr, {{-1.0, -0.42}, {-0.15, -0.02}, {0.15, -0.02}, {1.0, -0.42}, {0.55, 0.3}, {0.0, 0.5}, {-0.55, 0.3}});
            rounded(0.14);
            Ellipse(cr, 0, 0.12, 0.24, 0.5);  // body
            fill();
            Circle(cr, 0, -0.42, 0.26);  // head with a crest each side
            fill();
            Polygon(cr, {{-0.14, -0.56}, {-0.3, -0.72}, {-0.02, -0.64}});
            rounded(0.06);
            Polygon(cr, {{0.14, -0.56}, {0.3, -0.72}, {0.02, -0.64}});
            rounded(0.06);
            break;
        case BoardShape::DinoEgg:
            // A wide lower ellipse and a narrower upper one make the egg. They end at 0.14 + 0.86
            // = 1.0 and -0.28 - 0.72 = -1.0, the shape's full height.
            Ellipse(cr, 0, 0.14, 0.78, 0.86);
            fill();
            Ellipse(cr, 0, -0.28, 0.64, 0.72);
            fill();
            break;
        case BoardShape::Footprint:
            Ellipse(cr, 0, 0.34, 0.66, 0.62);  // the pad
            fill();
            Ellipse(cr, -0.56, -0.42, 0.26, 0.42, -0.45);  // three toes
            fill();
            Ellipse(cr, 0, -0.6, 0.28, 0.42);
            fill();
            Ellipse(cr, 0.56, -0.42, 0.26, 0.42, 0.45);
            fill();
            break;
        case BoardShape::Volcano:
            Polygon(cr, {{-0.9, 0.86}, {-0.32, -0.4}, {0.32, -0.4}, {0.9, 0.86}});
            rounded(0.14);
            Circle(cr, 0, -0.64, 0.28);  // the lava plume
            Circle(cr, -0.3, -0.5, 0.2);
            Circle(cr, 0.3, -0.5, 0.2);
            fill();
            break;
        case BoardShape::PhoneDual:
            CairoCanvas::RoundedRect(cr, -0.52, -1, 1.04, 2, 0.16);
            fill();
            CutOut(cr, [&] { CairoCanvas::RoundedRect(cr, -0.42, -0.92, 0.17, 0.4, 0.085); });
            break;
        case BoardShape::PhoneTriple:
            CairoCanvas::RoundedRect(cr, -0.52, -1, 1.04, 2, 0.12);
            fill();
            CutOut(cr, [&] {
                Circle(cr, -0.33, -0.82, 0.085);
                Circle(cr, -0.13, -0.82, 0.085);
                Circle(cr, -0.23, -0.64, 0.085);
            });
            break;
        case BoardShape::PhoneRound:
            CairoCanvas::RoundedRect(cr, -0.52, -1, 1.04, 2, 0.22);
            fill();
            // Centred on the axis, so the case still counts as mirrored, unlike those with the
            // camera at the left.
            CutOut(cr, [&] { Circle(cr, 0, -0.72, 0.2); });
            break;
        case BoardShape::PhoneFlip:  // two halves and the hinge gap between them
            CairoCanvas::RoundedRect(cr, -0.52, -1, 1.04, 0.95, 0.18);
            fill();
            CairoCanvas::RoundedRect(cr, -0.52, 0.05, 1.04, 0.95, 0.18);
            fill();
            // The halves end at y = -0.05 and 0.05; the hinge runs from -0.06 to 0.06, overlapping
            // both slightly so that no hairline is left between them.
            CairoCanvas::RoundedRect(cr, -0.38, -0.06, 0.76, 0.12, 0.05);
            fill();
            CutOut(cr, [&] { Circle(cr, 0, -0.86, 0.07); });
            break;
        case BoardShape::PhoneVisor:
            CairoCanvas::RoundedRect(cr, -0.52, -1, 1.04, 2, 0.16);
            fill();
            CutOut(cr, [&] { CairoCanvas::RoundedRect(cr, -0.4, -0.9, 0.8, 0.18, 0.09); });
            break;
        case BoardShape::PhoneStrap:  // a ring for the strap at the bottom corner
            CairoCanvas::RoundedRect(cr, -0.5, -1, 1.0, 1.86, 0.16);
            fill();
            // The ring is filled first and its hole cut afterwards together with the camera
            // window, so the tab stays joined to the case.
            Circle(cr, 0.4, 0.82, 0.18);
            fill();
            CutOut(cr, [&] {
                Circle(cr, 0.42, 0.84, 0.07);
                CairoCanvas::RoundedRect(cr, -0.4, -0.9, 0.3, 0.3, 0.1);
            });
            break;
        case BoardShape::PhoneMini:
            CairoCanvas::RoundedRect(cr, -0.6, -0.92, 1.2, 1.84, 0.34);
            fill();
            CutOut(cr, [&] { Circle(cr, 0, -0.74, 0.09); });
            break;
        case BoardShape::Gem:
            Polygon(cr, {{-1.0, -0.36}, {-0.56, -0.86}, {0.56, -0.86}, {1.0, -0.36}, {0, 0.9}});
            rounded(0.12);
            break;
        case BoardShape::Crown:
            Polygon(cr, {{-0.94, 0.72}, {-1.0, -0.5}, {-0.5, -0.06}, {0, -0.72}, {0.5, -0.06}, {1.0, -0.5}, {0.94, 0.72}});
            rounded(0.16);
            // The outer pearls reach 0.98 + 0.1 = 1.08, past the half extent of 1; the canvas
            // margin is what keeps them whole.
            Circle(cr, -0.98, -0.58, 0.1);  // the points' pearls
            Circle(cr, 0, -0.78, 0.1);
            Circle(cr, 0.98, -0.58, 0.1);
            fill();
            break;
        case BoardShape::Crescent:
            Circle(cr, 0, 0, 0.98);
            fill();
            CutOut(cr, [&] { Circle(cr, 0.5, -0.3, 0.74); });
            break;
        case BoardShape::Cloud:
            Circle(cr, -0.56, 0.14, 0.42);
            Circle(cr, 0, -0.18, 0.54);
            Circle(cr, 0.56, 0.14, 0.42);
            fill();
            CairoCanvas::RoundedRect(cr, -0.98, 0.06, 1.96, 0.64, 0.3);
            fill();
            break;
    }
}

// Does a bubble of radius r at c lie wholly inside a shape mask? With `mirror`, its mirror image
// across the centre line must fit as well, so a shape that is the same on both sides gets a layout
// that is too (a pixel's rounding at the rim would otherwise keep a bubble on one side only).
struct MaskFit {
    const CairoCanvas& mask;
    double centreX;
    bool mirror;
    bool Inside(double x, double y) const {
        return mask.AlphaAt(int(std::lround(x)), int(std::lround(y))) >= 250;
    }
    bool FitsOneSide(glm::dvec2 c, double r) const {
        if (!Inside(c.x, c.y)) return false;
        for (int i = 0; i < 20; ++i) {
            const double a = i * 2 * kPi / 20;
            if (!Inside(c.x + r * std::cos(a), c.y + r * std::sin(a))) return false;
        }
        return true;
    }
    bool Fits(glm::dvec2 c, double r) const {
        return FitsOneSide(c, r) && (!mirror || FitsOneSide({2 * centreX - c.x, c.y}, r));
    }
};

// Bubble spots inside a shape mask: the grid (and offset) that fits the most bubbles, centred.
std::vector<glm::dvec2> LayBubbles(const CairoCanvas& mask, double pitch, bool hex, bool mirror, double bubbleR,
                                   glm::dvec2 centre) {
    // Cairo may hold drawing back; the flush makes sure it has reached the pixels that MaskFit
    // reads directly.
    cairo_surface_flush(mask.surface());
    const int w = mask.width(), h = mask.height();
    const MaskFit test{mask, centre.x, mirror};
    auto fits = [&](glm::dvec2 c) { return test.Fits(c, bubbleR); };
    // Rows can close up because every second one is shifted by half a pitch: neighbours in
    // adjoining rows are then √(0.5² + 0.88²) = 1.01 pitches apart, so they are still no closer
    // than neighbours within a row.
    const double rowPitch = hex ? pitch * 0.88 : pitch;
    std::vector<glm::dvec2> best;
    double bestScore = -1e18;
    // Columns start either on the axis or half a pitch off it. Those two offsets, with or without
    // the half-pitch shift of a honeycomb row, give a grid that is its own mirror image; any other
    // would leave a spot's mirror image off the grid and break a mirrored layout.
    for (int oxi = 0; oxi < 2; ++oxi) {
        // A layout kept the same both sides loses a spot here and there at the rim; finer row
        // offsets win most of them back.
        const int oySteps = mirror ? 8 : 4;
        for (int oyi = 0; oyi < oySteps; ++oyi) {
            const double ox = oxi * 0.5, oy = oyi / double(oySteps);
            std::vector<glm::dvec2> spots;
            // Counted to each side of the centre, so the grid covers about twice the canvas. The 2
            // added makes up for the rounding down and the offsets.
            const int rowsHalf = int(h / rowPitch) + 2, colsHalf = int(w / pitch) + 2;
            for (int j = -rowsHalf; j <= rowsHalf; ++j) {
                const double y = centre.y + (j + oy) * rowPitch;
                // The lowest bit is also set for odd negative rows, so the shift alternates
                // without a break across the centre.
                const double shift = hex && (j & 1) ? 0.5 : 0.0;
                for (int k = -colsHalf; k <= colsHalf; ++k) {
                    const glm::dvec2 c{centre.x + (k + ox + shift) * pitch, y};
                    if (fits(c)) spots.push_back(c);
                }
            }
            // Nothing fits at this offset; going on would divide by zero in the mean.
            if (spots.empty()) continue;
            glm::dvec2 mean{0, 0};
            for (auto& s : spots) mean += s;
            mean /= double(spots.size());
            // The count decides and centring breaks ties: 41 bubbles lying 30 pixels off centre
            // score 40970 and beat 40 that are perfectly centred, at 40000. That holds while the
            // mean is less than 1000 pixels off. On equal scores the earlier offset stays.
            const double score = double(spots.size()) * 1000.0 - glm::length(mean - centre);
            if (score > bestScore) {
                bestScore = score;
                best = std::move(spots);
            }
        }
    }
    // Empty when no offset fits a single bubble; Board then makes a plate with no rows, in its
    // first colour.
    return best;
}

}  // namespace

// A new shape needs an entry here, a row in Info and a case in FillShape, plus Eyes if it has any.
const std::vector<BoardShape>& ArtKit::BoardShapes() {
    static const std::vector<BoardShape> all = {
        BoardShape::Square,   BoardShape::RoundedSquare, BoardShape::Circle,  BoardShape::Heart,
        BoardShape::Star,     BoardShape::Hexagon,       BoardShape::Dinosaur, BoardShape::PhoneCase,
        BoardShape::CatFace,  BoardShape::Octopus,       BoardShape::Flower,  BoardShape::Butterfly,
        BoardShape::TRex,     BoardShape::Triceratops,   BoardShape::LongNeck, BoardShape::Pterodactyl,
        BoardShape::DinoEgg,  BoardShape::Footprint,     BoardShape::Volcano, BoardShape::PhoneDual,
        BoardShape::PhoneTriple, BoardShape::PhoneRound, BoardShape::PhoneFlip, BoardShape::PhoneVisor,
        BoardShape::PhoneStrap, BoardShape::PhoneMini,   BoardShape::Gem,     BoardShape::Crown,
        BoardShape::Crescent, BoardShape::Cloud};
    return all;
}

const char* ArtKit::ShapeName(BoardShape shape) { return Info(shape).name; }
bool ArtKit::ShapeMirrored(BoardShape shape) { return Info(shape).mirror; }

BoardArt ArtKit::Board(BoardShape shape, const std::vector<glm::vec4>& coloursIn, int sizePx, float cellsAcross) {
    const std::vector<glm::vec4> colours = coloursIn.empty() ? std::vector<glm::vec4>{Rainbow()[0]} : coloursIn;
    sizePx = std::max(sizePx, 64);
    std::string key = std::string("board_") + Info(shape).name + "_" + std::to_string(sizePx);
    if (cellsAcross > 0.0f) key += "_c" + std::to_string(int(std::lround(cellsAcross * 100.0f)));
    for (auto& c : colours) key += "_" + ColourKey(c);
    auto& cache = BoardCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MissedLookup();

    ShapeInfo info = Info(shape);
    if (cellsAcross > 0.0f) info.cells = cellsAcross;
    const double unit = sizePx / 2.0;  // pixels per shape unit
    const int margin = int(sizePx * 0.06);
    const int w = int(std::ceil(2 * info.hx * unit)) + 2 * margin;
    const int h = int(std::ceil(2 * info.hy * unit)) + 2 * margin;
    const glm::dvec2 centre{w / 2.0, h / 2.0};

    // The plate's outline, filled: drawn again when the plate is painted, so no board keeps one.
    auto makeMask = [shape, w, h, centre, unit] {
        auto mask = CairoCanvas::AlphaMask(w, h);
        cairo_t* cr = mask->cr();
        cairo_translate(cr, centre.x, centre.y);
        cairo_scale(cr, unit, unit);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        FillShape(cr, shape);
        return mask;
    };

    // Bubble layout: a grid over the part of the shape that takes one (the cat's face keeps its
    // eyes, nose and mouth free; the octopus's grid covers its head), then bubbles along each of
    // the octopus's tentacles, from the tip up.
    const double pitch = 2 * info.hx * unit / info.cells;
    const int bubblePx = int(std::floor(pitch * 0.84));
    const double bubbleR = bubblePx * 0.5 + pitch * 0.07;
    CairoCanvas gridMask(w, h);
    {
        cairo_t* cr = gridMask.cr();
        cairo_translate(cr, centre.x, centre.y);
        cairo_scale(cr, unit, unit);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        if (shape == BoardShape::Octopus) {
            OctopusHead(cr);
        } else {
            FillShape(cr, shape);
        }
        if (shape == BoardShape::CatFace) {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            for (const auto& f : CatFeatures()) Ellipse(cr, f.at.x, f.at.y, f.rx, f.ry);
            cairo_fill(cr);
        }
        if (!Eyes(shape).empty()) {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            for (const Eye& e : Eyes(shape)) Circle(cr, e.at.x, e.at.y, e.r * 1.8);
            cairo_fill(cr);
        }
    }
    std::vector<glm::dvec2> spots = LayBubbles(gridMask, pitch, info.hex, info.mirror, bubbleR, centre);
    if (shape == BoardShape::Octopus) {
        const auto maskPtr = makeMask();
        const CairoCanvas& mask = *maskPtr;
        cairo_surface_flush(mask.surface());
        const MaskFit test{mask, centre.x, info.mirror};
        auto clear = [&](glm::dvec2 c) {
            return std::all_of(spots.begin(), spots.end(), [&](glm::dvec2 s) { return glm::distance(s, c) >= pitch; });
        };
        for (int i = 0; i < kTentacles; ++i) {
            for (int step = 0; step <= 200; ++step) {
                const glm::dvec2 c = centre + unit * TentacleAt(i, 1.0 - step / 200.0);
                if (test.Fits(c, bubbleR) && clear(c)) spots.push_back(c);
            }
        }
    }
    // Dimples are stamped from one drawing per colour, so each spot sits on whole stamp pixels.
    const int stampSide = bubblePx + 8;
    for (auto& sp : spots) {
        sp.x = std::round(sp.x - stampSide / 2.0) + stampSide / 2.0;
        sp.y = std::round(sp.y - stampSide / 2.0) + stampSide / 2.0;
    }
    const double rowSnap = std::max(1.0, pitch * 0.4);
    std::vector<double> rowYs;
    for (auto& s : spots) {
        // Grid rows are most of a pitch apart; bubbles along a tentacle join the row they are level with.
        if (std::none_of(rowYs.begin(), rowYs.end(), [&](double y) { return std::fabs(y - s.y) < rowSnap; })) rowYs.push_back(s.y);
    }
    std::sort(rowYs.begin(), rowYs.end());
    const int rowCount = int(rowYs.size());
    auto rowOf = [&](double y) {
        int row = 0;
        for (int i = 0; i < rowCount; ++i)
            if (std::fabs(rowYs[std::size_t(i)] - y) < rowSnap) row = i;
        return row;
    };
    auto bandColour = [&](int row) {
        const std::size_t n = colours.size();
        const std::size_t i = rowCount > 0 ? std::size_t(row) * n / std::size_t(rowCount) : 0;
        return colours[std::min(i, n - 1)];
    };

    BoardArt art;
    art.rowCount = rowCount;
    art.bubblePx = bubblePx;
    art.bubbleDiameter = float(bubblePx / kPixelsPerUnit);
    for (auto& s : spots) {
        const int row = rowOf(s.y);
        art.bubbles.push_back({float((s.x - centre.x) / kPixelsPerUnit), float((centre.y - s.y) / kPixelsPerUnit)});
        art.rows.push_back(row);
        art.bubbleColours.push_back(bandColour(row));
    }
    // The plate's pixels are painted when they are first wanted (a board or its thumbnail drawn):
    // a screen opens with its layouts only, and a board never shown costs no picture.
    auto painter = [makeMask, shape, colours, rowYs, rowCount, spots, colourOf = art.bubbleColours,
                    w, h, centre, unit, sizePx, stampSide, bubblePx](Texture2D& tex) {
        auto maskPtr = makeMask();
        const CairoCanvas& mask = *maskPtr;
        auto bandColour = [&](int row) {
            const std::size_t n = colours.size();
            const std::size_t i = rowCount > 0 ? std::size_t(row) * n / std::size_t(rowCount) : 0;
            return colours[std::min(i, n - 1)];
        };
        // The plate: soft shadow, coloured bands, bevel and sheen, then the dimples, painted
        // straight into the picture's pixels.
        CairoCanvas out(tex);
        cairo_t* cr = out.cr();
        SoftShadow(out, mask, 0, sizePx * 0.025, sizePx * 0.03, {0.25f, 0.12f, 0.3f, 0.32f});
        {
            // The coloured body goes on in strips of whole pixel rows, each kept inside the outline
            // and laid over the shadow: the same pixels as one full-size body, without its copy.
            constexpr int kStripRows = 64;
            auto paintRows = [&](int top, int bottom, glm::vec4 colour) {
                for (int y = top; y < bottom; y += kStripRows) {
                    const int rows = std::min(kStripRows, bottom - y);
                    CairoCanvas strip(w, rows);
                    cairo_t* b = strip.cr();
                    Set(b, colour);
                    cairo_paint(b);
                    cairo_set_operator(b, CAIRO_OPERATOR_DEST_IN);
                    cairo_set_source_surface(b, mask.surface(), 0, -y);
                    cairo_paint(b);
                    out.Paint(strip, 0, y);
                }
            };
            if (colours.size() == 1 || rowCount == 0) {
                paintRows(0, h, colours[0]);
            } else {
                // Each band reaches halfway to the next row's bubbles. Band edges sit on whole pixels:
                // two soft edges meeting on one pixel row would leave a see-through seam.
                for (int row = 0; row < rowCount; ++row) {
                    const int top = row == 0 ? 0 : int(std::round((rowYs[std::size_t(row - 1)] + rowYs[std::size_t(row)]) / 2));
                    const int bottom =
                        row == rowCount - 1 ? h : int(std::round((rowYs[std::size_t(row)] + rowYs[std::size_t(row + 1)]) / 2));
                    paintRows(std::max(top, 0), std::min(bottom, h), bandColour(row));
                }
            }
        }
        if (shape == BoardShape::CatFace || !Eyes(shape).empty()) {
            cairo_save(cr);
            cairo_translate(cr, centre.x, centre.y);
            cairo_scale(cr, unit, unit);
            if (shape == BoardShape::CatFace) DrawCatFace(cr, Hex(0x4A3358));
            DrawEyes(cr, shape, Hex(0x3A2A30));
            cairo_restore(cr);
        }
        InnerBevel(out, mask, sizePx * 0.018, sizePx * 0.02, {1, 1, 1, 0.55f}, {0.3f, 0.1f, 0.3f, 0.28f});
        {
            cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, h);
            Stop(sheen, 0.0, {1, 1, 1, 0.22f});
            Stop(sheen, 0.5, {1, 1, 1, 0.0f});
            Stop(sheen, 1.0, {0.3f, 0.1f, 0.3f, 0.08f});
            cairo_set_source(cr, sheen);
            PaintThrough(cr, mask);
            cairo_pattern_destroy(sheen);
        }
        maskPtr.reset();  // the outline is done with: it need not sit beside the texture's copy

        std::map<std::string, std::unique_ptr<CairoCanvas>> stamps;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const glm::dvec2 s = spots[i];
            const glm::vec4 colour = colourOf[i];
            auto& stamp = stamps[ColourKey(colour)];
            if (!stamp) {
                stamp = std::make_unique<CairoCanvas>(stampSide, stampSide);
                DrawDimple(stamp->cr(), stampSide / 2.0, stampSide / 2.0, bubblePx, colour);
            }
            out.Paint(*stamp, s.x - stampSide / 2.0, s.y - stampSide / 2.0);
        }
        out.WriteTo(tex);
    };
    art.plate = Sprite::FromTexture(std::make_shared<Texture2D>(w, h, key, std::move(painter)), kPixelsPerUnit);
    art.plate->name = key;
    cache.emplace(key, art);
    return art;
}

// ---- buttons ------------------------------------------------------------------------------
