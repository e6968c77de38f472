// Helpers shared by the art kit's families (kit/art/*.cpp): caches, colours, soft effects and
// path shapes, and the few drawings more than one family uses. Internal to the art kit.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "kit/ArtKit.h"
#include "platform/render/CairoCanvas.h"
#include "platform/services/BesideWork.h"

namespace ArtDetail {
inline constexpr double kPi = 3.14159265358979323846;
inline const glm::vec4 kInk{0.25f, 0.18f, 0.32f, 1.0f};  // the outline colour of pictures: a soft plum, never black

// ---- caches -------------------------------------------------------------------------------
}  // namespace ArtDetail

// The pictures made so far, by key. The main thread fills the game's own; a worker making
// pictures ahead fills one of its own, which the main thread adds to the game's when it takes it.
struct ArtCaches {
    std::map<std::string, SpriteRef> sprites;
    std::map<std::string, std::vector<SpriteRef>> lists;
    std::map<std::string, BoardArt> boards;
};

namespace ArtDetail {
inline ArtCaches& GameCaches() {
    static ArtCaches caches;
    return caches;
}
// Set only on a worker making pictures ahead, for the length of its work.
inline thread_local ArtCaches* workerCaches = nullptr;
// Set on the main thread while it asks whether requests to make ahead would make anything: a
// picture not in the cache is not made but thrown as Missing.
inline thread_local bool probing = false;
// Set while making ahead the pictures of a scene that is opening now: what it shows first paints
// when first drawn, as it would have (it may not be what the scene shows first).
inline thread_local bool paintWhenDrawn = false;
struct Missing {};
// Called where a cache lookup missed, before anything is made.
inline void MissedLookup() {
    if (probing) throw Missing{};
}
inline ArtCaches& Caches() { return workerCaches ? *workerCaches : GameCaches(); }

inline std::map<std::string, SpriteRef>& SpriteCache() { return Caches().sprites; }
inline std::map<std::string, std::vector<SpriteRef>>& ListCache() { return Caches().lists; }
inline std::map<std::string, BoardArt>& BoardCache() { return Caches().boards; }

inline std::string ColourKey(glm::vec4 c) {
    auto b = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// A cached picture can let go of its pixels while no scene shows it and draw them again when it
// is next wanted: the same sprite and texture stay, so every holder and renderer keeps its place.
inline SpriteRef Cached(const std::string& key, const std::function<SpriteRef()>& make) {
    auto& cache = SpriteCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    MissedLookup();
    SpriteRef s = make();
    s->name = key;
    if (s->texture && s->texture->made() && !s->texture->CanRemake()) {
        s->texture->SetMaker([make](Texture2D& t) {
            const SpriteRef again = make();
            if (again && again->texture) t.AdoptPixels(*again->texture);
        });
    }
    cache.emplace(key, s);
    return s;
}

inline SpriteRef Finish(const CairoCanvas& canvas, const std::string& name, glm::vec2 pivot = {0.5f, 0.5f}) {
    return Sprite::FromTexture(canvas.ToTexture(name), ArtKit::kPixelsPerUnit, pivot);
}

// Which canvas a picture is painted on: its own pixels (no second copy of a large picture), or
// one of its own copied out after, which gives the pixels of a picture painted on the spot with
// Finish (cairo knows that canvas starts clear and may round a first fill a shade differently).
enum class PaintOn { ItsPixels, OwnCanvas };
inline void PaintInto(Texture2D& t, const std::function<void(CairoCanvas&)>& paint, PaintOn where) {
    if (where == PaintOn::OwnCanvas) {
        CairoCanvas c(t.width(), t.height());
        paint(c);
        c.WriteTo(t);
        return;
    }
    CairoCanvas c(t);
    paint(c);
    c.WriteTo(t);
}

// A picture of a known size painted only when its pixels are first wanted: a scene that makes a
// sprite for every bubble of every board pays only for those it shows. `paint` draws on a fresh
// canvas of that size (keep what it captures by value).
inline SpriteRef Deferred(int width, int height, const std::string& name, std::function<void(CairoCanvas&)> paint,
                          glm::vec2 pivot = {0.5f, 0.5f}) {
    auto tex = std::make_shared<Texture2D>(width, height, name,
                                           [paint = std::move(paint)](Texture2D& t) { PaintInto(t, paint, PaintOn::ItsPixels); });
    return Sprite::FromTexture(std::move(tex), ArtKit::kPixelsPerUnit, pivot);
}

// A costly picture of a known size, painted on a worker from now on while the main thread goes
// on: its pixels are taken from there when first wanted (waiting for them if need be), and
// painted again the same way if made again later. On a worker already making pictures ahead it
// is painted at once. `paint` draws on a fresh canvas of that size (keep what it captures by
// value), the one `where` says.
inline SpriteRef Beside(int width, int height, const std::string& name, std::function<void(CairoCanvas&)> paint,
                        glm::vec2 pivot = {0.5f, 0.5f}, PaintOn where = PaintOn::ItsPixels) {
    if (workerCaches) {
        CairoCanvas c(width, height);
        paint(c);
        return Finish(c, name, pivot);
    }
    const auto paintInto = [paint, where](Texture2D& t) { PaintInto(t, paint, where); };
    struct Painting {
        std::future<std::shared_ptr<Texture2D>> pixels;
        // A picture that goes before it was wanted never leaves its worker painting behind it.
        ~Painting() {
            if (pixels.valid()) pixels.wait();
        }
    };
    auto painting = std::make_shared<Painting>();
    painting->pixels = BesideWork::Start<std::shared_ptr<Texture2D>>([width, height, name, paintInto] {
        auto made = std::make_shared<Texture2D>(width, height, name);
        paintInto(*made);
        return made;
    });
    auto tex = std::make_shared<Texture2D>(width, height, name, [paintInto, painting](Texture2D& t) {
        if (painting->pixels.valid()) {
            const std::shared_ptr<Texture2D> made = painting->pixels.get();
            t.AdoptPixels(*made);
            return;
        }
        paintInto(t);
    });
    return Sprite::FromTexture(std::move(tex), ArtKit::kPixelsPerUnit, pivot);
}

// ---- colour helpers -----------------------------------------------------------------------
inline glm::vec4 Lighten(glm::vec4 c, float t) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), t), c.a}; }
inline glm::vec4 Darken(glm::vec4 c, float t) {
    // Deepen toward a richer tone of the same hue rather than toward grey.
    const glm::vec3 deep = glm::vec3(c) * glm::vec3(c) * 0.8f;
    return {glm::mix(glm::vec3(c), deep, t), c.a};
}
inline glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) { return ArtKit::Hex(rgb, alpha); }
inline glm::vec4 WithAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }
inline void Set(cairo_t* cr, glm::vec4 c) { CairoCanvas::SetColour(cr, c); }
inline void Stop(cairo_pattern_t* p, double at, glm::vec4 c) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a); }

// Fills the current source through `mask` (a canvas used as an alpha mask).
inline void PaintThrough(cairo_t* cr, const CairoCanvas& mask, double dx = 0, double dy = 0) {
    cairo_mask_surface(cr, mask.surface(), dx, dy);
}
// Keeps `dst` only where `mask` is opaque.
inline void KeepInside(CairoCanvas& dst, const CairoCanvas& mask) {
    cairo_t* cr = dst.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, mask.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Soft effects are worked out on a copy of the mask shrunk by `f` and stretched back when drawn.
inline int ShrinkFor(double blur) {
    int f = 1;
    while (blur / (2 * f) >= 2.5 && f < 8) f *= 2;
    return f;
}
// A blurred, offset copy of `mask` in `colour`, drawn under whatever comes next.
inline void SoftShadow(CairoCanvas& dst, const CairoCanvas& mask, double dx, double dy, double blur, glm::vec4 colour) {
    const int f = ShrinkFor(blur);
    auto small = mask.Shrunk(f, int(std::lround(dx)), int(std::lround(dy)), 1);
    small->Blur(blur / f);
    CairoCanvas tint(small->width(), small->height());
    Set(tint.cr(), colour);
    PaintThrough(tint.cr(), *small);
    dst.PaintStretched(tint, f, 1);
}

// Soft light along the upper-left inner edges of the masked shape and shade along the lower-right: a bevel.
inline void InnerBevel(CairoCanvas& dst, const CairoCanvas& mask, double offset, double blur, glm::vec4 light, glm::vec4 dark) {
    const int f = ShrinkFor(blur);
    // Both rims are coloured at the small size, stretched once and trimmed to the shape at full size.
    std::unique_ptr<CairoCanvas> tint;
    for (int side = 0; side < 2; ++side) {
        const double o = side == 0 ? offset : -offset;
        // Everything but the shape moved by o: what shows inside the shape is the rim facing away from o.
        auto rim = mask.Shrunk(f, int(std::lround(o)), int(std::lround(o)), 1);
        cairo_t* r = rim->cr();
        cairo_set_operator(r, CAIRO_OPERATOR_XOR);
        cairo_set_source_rgba(r, 1, 1, 1, 1);
        cairo_paint(r);
        rim->Blur(blur / f);
        if (!tint) tint = std::make_unique<CairoCanvas>(rim->width(), rim->height());
        Set(tint->cr(), side == 0 ? light : dark);
        PaintThrough(tint->cr(), *rim);
    }
    dst.PaintStretched(*tint, f, 1, &mask);
}

inline void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_close_path(cr);
}
inline void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}
inline void Polygon(cairo_t* cr, std::initializer_list<glm::dvec2> pts) {
    bool first = true;
    for (auto p : pts) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}
inline void StarPath(cairo_t* cr, double x, double y, double outer, double inner, int points = 5, double turn = 0) {
    // The outline starts at the first inner corner: cairo's round join where a closed path meets
    // its own start is drawn flat at a sharp point, which cut the top point off rounded stars.
    for (int k = 0; k < points * 2; ++k) {
        const int i = (k + 1) % (points * 2);
        const double a = -kPi / 2 + turn + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (k == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}
// A heart whose widest span is 2 × r, centred at (x, y).
inline void HeartPath(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x, y + 0.95 * r);
    cairo_curve_to(cr, x - 0.35 * r, y + 0.62 * r, x - 1.0 * r, y + 0.2 * r, x - 1.0 * r, y - 0.3 * r);
    cairo_curve_to(cr, x - 1.0 * r, y - 0.78 * r, x - 0.42 * r, y - 1.0 * r, x, y - 0.55 * r);
    cairo_curve_to(cr, x + 0.42 * r, y - 1.0 * r, x + 1.0 * r, y - 0.78 * r, x + 1.0 * r, y - 0.3 * r);
    cairo_curve_to(cr, x + 1.0 * r, y + 0.2 * r, x + 0.35 * r, y + 0.62 * r, x, y + 0.95 * r);
    cairo_close_path(cr);
}

// Rounded marker-stroke letters for the few words the kit writes itself (no font files needed).

// Drawings shared across the families (defined beside their family).
// The raised silicone dome: soft shadow, candy gradient, rim and a glossy highlight.
void DrawDome(cairo_t* cr, double cx, double cy, double d, glm::vec4 colour, bool shadow = true);
// A popped bubble's dimple in the plate.
void DrawDimple(cairo_t* cr, double cx, double cy, double d, glm::vec4 colour);
void DrawSparkle(cairo_t* cr, double x, double y, double r, double alpha = 1.0);
// Rounded lettering in em units from the baseline; returns the letter's or word's width.
inline constexpr double kLetterStroke = 0.28;
double LetterPath(cairo_t* cr, char ch);
double WordWidth(const std::string& word);
void StrokeWord(cairo_t* cr, const std::string& word, double x, double y, double em, double extraStroke = 0);
// Pictures: a gradient blob outlined in ink, a gloss, a cute face; a card; picture `index`.
void Blob(cairo_t* cr, const std::function<void()>& path, glm::vec4 colour, double outline = 0.07);
void Shine(cairo_t* cr, double x, double y, double rx, double ry, double angle = -0.6);
void Face(cairo_t* cr, double x, double y, double s, bool cheeks = true);
void DrawCard(cairo_t* cr, int size, glm::vec4 top, glm::vec4 bottom, glm::vec4 edge);
void DrawPictureByIndex(cairo_t* cr, int index);
// An icon cut as an alpha mask `size` pixels square, the icon filling `boxFraction` of it.
std::unique_ptr<CairoCanvas> IconMask(KitIcon icon, int size, double boxFraction);

}  // namespace ArtDetail
