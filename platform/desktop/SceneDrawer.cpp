/*
 * Paints one frame of the live scene from back to front: a background, the world's renderers by
 * sorting order, the world's particles, then the canvases. The drawing methods reduce objects to
 * pixel corners or triangles, with y growing downwards, and pass them to painter_, which shares
 * the texture and text caches with this class. DrawLine and DrawImage both build their triangles
 * in scratch_, so each clears it first and hands it over before anything else can fill it.
 * EndFrame is a separate step that passes the end of the frame on to both caches.
 */
#include "platform/desktop/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"

namespace {
constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.82f;

bool Aligned(const glm::vec2 c[4]) {
    // Testing the top and left edges is enough for a quad with parallel sides. A quarter turn
    // fails the test, while a mirrored or half-turned quad passes.
    return std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[0].x - c[3].x) < 0.01f;
}

glm::vec4 PixelBounds(const glm::vec2 c[4]) {
    // Works for any corner order, so a mirrored quad still gets a positive width and height. For a
    // turned quad this is the upright box around it.
    glm::vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The first point where a ray from the centre at `angle` (0 = up, clockwise) leaves the unit square.
glm::vec2 SquareEdge(float angle) {
    // Dividing by the larger component pushes the direction out to the square's edge: angle 0
    // gives (0, 0.5), 45 degrees the corner (0.5, 0.5). The larger component is at least 0.7, so
    // the division is always defined.
    const glm::vec2 d{std::sin(angle), std::cos(angle)};
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m * 0.5f;  // in -0.5..0.5, y up
}
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer)
    : textures_(renderer), texts_(renderer), painter_(renderer, textures_, texts_) {}

void SceneDrawer::EndFrame() {
    texts_.EndFrame();
    textures_.EndFrame();
}

void SceneDrawer::Draw(int width, int height) {
    // Must come first: DrawWorld and DrawCanvas read the frame's size back from the painter.
    painter_.SetSize(width, height);
    auto cam = Camera::main();
    const glm::vec4 bg = cam ? cam->backgroundColor : glm::vec4(0.96f, 0.94f, 1.0f, 1.0f);
    // Alpha is forced to 1 so that a see-through camera colour cannot let the previous frame show.
    // Without a camera the frame is still cleared, to a pale default.
    painter_.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, glm::vec4(glm::vec3(bg), 1.0f));
    DrawWorld();
    // Canvases over the world, by sorting order then creation.
    auto canvases = FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c->isActiveAndEnabled(); });
    // The sort has to be stable: canvases of equal order keep the order they were found in, and so
    // do not swap places between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortingOrder < b->sortingOrder; });
    const float scale = Canvas::ScaleFactor();
    for (auto& c : canvases) DrawCanvas(*c, scale);
}

void SceneDrawer::DrawWorld() {
    auto cam = Camera::main();
    // Without a main camera the world is left out, but Draw still paints the canvases.
    if (!cam) return;
    const WorldView view = WorldView::Of(*cam, static_cast<float>(painter_.width()), static_cast<float>(painter_.height()));
    auto renderers = FindObjectsOfType<Renderer>();
    std::erase_if(renderers, [](const Ref<Renderer>& r) { return !r->isActiveAndEnabled(); });
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const Ref<Renderer>& a, const Ref<Renderer>& b) { return a->sortingOrder < b->sortingOrder; });
    // Meshes of one sorting order share a batch so their triangles sort against each other.
    bool batching = false;
    int batchOrder = 0;
    for (auto& r : renderers) {
        const bool isMesh = dynamic_cast<MeshRenderer*>(r.get()) || dynamic_cast<SkinnedMeshRenderer*>(r.get());
        // Batched meshes are painted only on Flush, so it must happen before anything that belongs
        // over them is drawn. With mesh, mesh, sprite, mesh at one order, the first two share a
        // batch, the sprite follows, and the last mesh starts a new batch.
        if (batching && (!isMesh || r->sortingOrder != batchOrder)) {
            meshes_.Flush(painter_);
            batching = false;
        }
        if (isMesh) {
            if (!batching) {
                meshes_.Begin();
                batching = true;
                batchOrder = r->sortingOrder;
            }
            meshes_.Add(*r, view);
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r.get())) {
            DrawSprite(*sr, view);
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r.get())) {
            DrawLine(*lr, view);
        }
    }
    // A batch is still open when the list ends with a mesh. It is flushed before the particles,
    // which go over all renderers whatever their sorting order.
    if (batching) meshes_.Flush(painter_);
    const double now = Time::unscaledTime();
    // Effects under a canvas are left to DrawCanvas, which places them in canvas units.
    for (auto& ps : FindObjectsOfType<ParticleSystem>())
        if (ps->isActiveAndEnabled() && !ps->GetComponentInParent<Canvas>()) particles_.Draw(*ps, view, now, painter_);
}

void SceneDrawer::DrawSprite(const SpriteRenderer& sr, const WorldView& view) {
    if (!sr.sprite || !sr.sprite->texture) return;
    const Sprite& s = *sr.sprite;
    // A draw size of zero means the sprite's natural size.
    const glm::vec2 size = sr.drawSize != glm::vec2(0.0f) ? sr.drawSize : s.sizeInUnits();
    // The pivot is a fraction of the size and lies at the local origin: pivot 0.5 and width 2 give
    // -1 to 1.
    const float x0 = -s.pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
    const glm::mat4 m = sr.transform()->localToWorldMatrix();
    // Top left, top right, bottom right, bottom left, with y up here; the painter expects this
    // order.
    const glm::vec3 local[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    glm::vec2 c[4];
    for (int i = 0; i < 4; ++i) {
        float d;
        // One corner that cannot be projected drops the whole sprite; nothing is clipped.
        if (!view.Project(glm::vec3(m * glm::vec4(local[i], 1.0f)), c[i], d)) return;
    }
    glm::vec4 uv = Painter::SpriteUV(s);
    if (sr.flipX) std::swap(uv.x, uv.z);
    if (sr.flipY) std::swap(uv.y, uv.w);
    glm::vec4 colour = sr.color;
    if (auto mat = sr.material()) colour *= mat->color;
    // A flipped uv on an aligned quad is the same as mirrored corners: keep the copy path.
    if (uv.x > uv.z) {
        // With flipX, uv x running 1 to 0 is put back to 0 to 1 and the left and right corners
        // trade places, so the texture's left edge still lands on the right.
        std::swap(uv.x, uv.z);
        std::swap(c[0], c[1]);
        std::swap(c[3], c[2]);
    }
    if (uv.y > uv.w) {
        std::swap(uv.y, uv.w);
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
    }
    painter_.PictureQuad(s.texture, c, uv, colour);
}

void SceneDrawer::DrawLine(const LineRenderer& lr, const WorldView& view) {
    const int n = lr.positionCount();
    if (n < 2) return;
    const glm::mat4 m = lr.useWorldSpace ? glm::mat4(1.0f) : lr.transform()->localToWorldMatrix();
    std::vector<glm::vec2> px(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) px[static_cast<size_t>(i)] = view.ToPixel(glm::vec3(m * glm::vec4(lr.GetPosition(i), 1.0f)));
    // Measured at the first point and used for the whole line, so the width does not change with
    // depth along it.
    const float ppu = view.PixelsPerUnit(glm::vec3(m * glm::vec4(lr.GetPosition(0), 1.0f)));
    glm::vec4 tint{1.0f};
    if (auto mat = lr.material()) tint = mat->color;
    scratch_.clear();
    for (int i = 0; i + 1 < n; ++i) {
        // Width and colour advance by point number, not by distance: with three points the middle
        // one is at 0.5 wherever it lies. n is at least 2, so the divisor is not zero.
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1), t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const float w0 = glm::mix(lr.startWidth, lr.endWidth, t0) * ppu * 0.5f;
        const float w1 = glm::mix(lr.startWidth, lr.endWidth, t1) * ppu * 0.5f;
        const SDL_Color c0 = ToSdlColor(glm::mix(lr.startColor, lr.endColor, t0) * tint);
        const SDL_Color c1 = ToSdlColor(glm::mix(lr.startColor, lr.endColor, t1) * tint);
        const glm::vec2 a = px[static_cast<size_t>(i)], b = px[static_cast<size_t>(i) + 1];
        glm::vec2 d = b - a;
        const float len = glm::length(d);
        // Two points on the same pixel give no direction to build the width from, and dividing by
        // the length would fail. The next segment still starts from its own t.
        if (len < 1e-3f) continue;
        // Perpendicular to the segment and one pixel long, so scaling it by the half widths gives
        // the two sides.
        const glm::vec2 nrm = glm::vec2(-d.y, d.x) / len;
        const glm::vec2 p0 = a + nrm * w0, p1 = a - nrm * w0, p2 = b - nrm * w1, p3 = b + nrm * w1;
        for (auto [p, c] : {std::pair{p0, c0}, {p1, c0}, {p2, c1}, {p0, c0}, {p2, c1}, {p3, c1}})
            scratch_.push_back({{p.x, p.y}, c, {0, 0}});
        // Round joints so bends stay closed.
        if (w1 > 1.5f) {
            // A disc at the end of each segment, the last one included. It is skipped when the
            // half width is 1.5 pixels or less, where a gap would hardly show.
            const int seg = 10;
            for (int k = 0; k < seg; ++k) {
                const float a0 = 6.2831853f * static_cast<float>(k) / seg, a1 = 6.2831853f * static_cast<float>(k + 1) / seg;
                scratch_.push_back({{b.x, b.y}, c1, {0, 0}});
                scratch_.push_back({{b.x + w1 * std::cos(a0), b.y + w1 * std::sin(a0)}, c1, {0, 0}});
                scratch_.push_back({{b.x + w1 * std::cos(a1), b.y + w1 * std::sin(a1)}, c1, {0, 0}});
            }
        }
    }
    painter_.FillTriangles(scratch_);
}

void SceneDrawer::DrawCanvas(const Canvas& canvas, float scale) {
    auto root = canvas.gameObject();
    const float h = static_cast<float>(painter_.height());
    // Check marks of toggles that are off are not shown.
    std::set<const Graphic*> hidden;
    // Gathered once for the whole tree, before the visit, as a toggle and its mark may sit on
    // different objects.
    for (auto& t : root->GetComponentsInChildren<Toggle>())
        if (!t->isOn() && t->graphic) hidden.insert(t->graphic.get());
    // Graphics are painted in the order the visit meets them, so later ones cover earlier ones.
    root->VisitHierarchy(false, [&](const GameObject& go) {
        auto rt = RefCast<RectTransform>(go.transform());
        if (!rt) return true;
        // The effect goes down before the graphics of its own object, and the nearest canvas must
        // be this one, or a nested canvas would draw it a second time.
        if (auto ps = go.GetComponent<ParticleSystem>(); ps && ps->isActiveAndEnabled() &&
                                                          go.GetComponentInParent<Canvas>().get() == &canvas)
            DrawCanvasParticles(*ps, scale);
        auto graphics = go.GetComponents<Graphic>();
        if (graphics.empty()) return true;
        // Objects under a nested canvas are drawn with that canvas.
        if (go.GetComponentInParent<Canvas>().get() != &canvas) return true;
        // Fades multiply up the whole parent chain: two groups at 0.5 leave 0.25. Below 0.002 the
        // result is about half a step of an 8-bit channel, so the object is skipped.
        float alpha = 1.0f;
        for (auto t = go.transform(); t; t = t->parent())
            for (auto& g : t->gameObject()->GetComponents<CanvasGroup>())
                if (g->enabled()) alpha *= g->alpha;
        if (alpha <= 0.002f) return true;
        glm::vec3 wc[4];
        rt->GetWorldCorners(wc);
        // Pixel corners: top left, top right, bottom right, bottom left.
        glm::vec2 c[4];
        // The world corners start at the bottom left and run clockwise, so this picks them in the
        // painter's order.
        const int order[4] = {1, 2, 3, 0};
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 s = Canvas::CanvasToScreen(glm::vec2(wc[order[i]]));
            // Screen y grows upwards and pixel y downwards: at a height of 960, a screen y of 900
            // becomes 60.
            c[i] = {s.x, h - s.y};
        }
        // A text grows and shrinks with its rectangle (a panel springing open), as a picture does.
        const float rootScale = std::fabs(root->transform()->lossyScale().y);
        // The canvas root's own scale is divided out because `scale` already covers the canvas. A
        // text at world scale 1 under a root at 2 gets 0.5. Pictures need no such factor, since
        // their corners carry the scale.
        const float ownScale = rootScale > 0.0f ? std::fabs(rt->lossyScale().y) / rootScale : 1.0f;
        glm::vec4 shade{1.0f};
        if (auto sel = go.GetComponentInParent<Selectable>()) {
            if (sel->isPressed()) {
                // The whole control shrinks about its own centre and darkens a little.
                glm::vec2 centre{0.0f};
                if (auto srt = RefCast<RectTransform>(sel->transform())) {
                    glm::vec3 sc[4];
                    srt->GetWorldCorners(sc);
                    const glm::vec2 s = Canvas::CanvasToScreen(glm::vec2((sc[0] + sc[2]) * 0.5f));
                    centre = {s.x, h - s.y};
                }
                // All graphics of the control shrink towards the same point, so its label and
                // background stay together. A corner 100 pixels from the centre moves to 94.
                for (auto& p : c) p = centre + (p - centre) * kPressedScale;
                shade = {kPressedShade, kPressedShade, kPressedShade, 1.0f};
            } else if (!sel->interactable) {
                shade = {0.78f, 0.78f, 0.8f, 1.0f};
            }
        }
        for (auto& g : graphics) {
            // Only the check mark's own graphic is held back, not others on the same object.
            if (!g->enabled() || hidden.count(g.get())) continue;
            glm::vec4 colour = g->color * shade;
            colour.a *= alpha;
            if (auto* img = dynamic_cast<Image*>(g.get())) DrawImage(*img, c, colour, scale);
            else if (auto* txt = dynamic_cast<Text*>(g.get())) DrawText(*txt, c, colour, scale * ownScale);
        }
        return true;
    });
}

void SceneDrawer::DrawCanvasParticles(const ParticleSystem& ps, float scale) {
    // Effects on a canvas move and size in the units of the game's 2D camera (ten to the canvas's
    // height), so the same effect looks alike in the world and over a dialog.
    constexpr float kCanvasUnitsPerUnit = Canvas::kReferenceHeight / 10.0f;
    const WorldView view = WorldView::OfCanvas(static_cast<float>(painter_.width()), static_cast<float>(painter_.height()),
                                               scale, kCanvasUnitsPerUnit);
    // Dividing puts the origin into the game units that the particle speeds are written in: a
    // height of kReferenceHeight becomes 10. The view is given the same factor to lead back to
    // pixels.
    particles_.Draw(ps, view, ps.transform()->position() / kCanvasUnitsPerUnit, Time::unscaledTime(), painter_);
}

void SceneDrawer::DrawImage(const Image& img, const glm::vec2 cIn[4], glm::vec4 colour, float scale) {
    if (colour.a <= 0.002f) return;
    // A working copy, because fitting and filling below move the corners.
    glm::vec2 c[4] = {cIn[0], cIn[1], cIn[2], cIn[3]};
    const Sprite* s = img.sprite.get();
    // A sprite without a texture counts as no sprite, so the image becomes a flat colour.
    if (s && !s->texture) s = nullptr;
    if (s && img.preserveAspect && s->rect.z > 0 && s->rect.w > 0) {
        // Fit the picture inside the rectangle, centred.
        const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
        // Half vectors along the quad's own edges, so the fit also works when the image is turned.
        const glm::vec2 ax = (c[1] - c[0]) * 0.5f, ay = (c[3] - c[0]) * 0.5f;
        const float rw = glm::length(ax) * 2, rh = glm::length(ay) * 2;
        const float aspect = s->rect.z / s->rect.w;
        float kx = 1, ky = 1;
        // Only the side that is too long shrinks. A square sprite in a 200 by 100 rectangle gives
        // kx = 100 / 200 = 0.5 and is drawn 100 by 100. The small floors avoid dividing by zero on
        // an empty rectangle.
        if (rw / std::max(rh, 1e-3f) > aspect) kx = (rh * aspect) / std::max(rw, 1e-3f);
        else ky = (rw / aspect) / std::max(rh, 1e-3f);
        c[0] = centre - ax * kx - ay * ky;
        c[1] = centre + ax * kx - ay * ky;
        c[2] = centre + ax * kx + ay * ky;
        c[3] = centre - ax * kx + ay * ky;
    }
    // Whether there is a picture to draw; it goes up to the renderer only where it is drawn, at
    // the size drawn.
    const bool tex = s && s->texture->width() > 0 && s->texture->height() > 0;
    glm::vec4 uv = s ? Painter::SpriteUV(*s) : glm::vec4(0, 0, 1, 1);
    if (img.type == Image::Type::Filled) {
        const float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (img.fillMethod == Image::FillMethod::Horizontal || img.fillMethod == Image::FillMethod::Vertical) {
            if (img.fillMethod == Image::FillMethod::Horizontal) {
                // The corners and the uv are cut by the same fraction, so the picture is revealed
                // and not squeezed: at 0.25 its left quarter fills the left quarter of the
                // rectangle.
                c[1] = glm::mix(c[0], c[1], f);
                c[2] = glm::mix(c[3], c[2], f);
                uv.z = glm::mix(uv.x, uv.z, f);
            } else {  // from the bottom up
                // The top corners slide down towards the bottom ones, and the uv's top edge moves
                // with them.
                c[0] = glm::mix(c[3], c[0], f);
                c[1] = glm::mix(c[2], c[1], f);
                uv.y = glm::mix(uv.w, uv.y, f);
            }
            if (tex) painter_.PictureQuad(s->texture, c, uv, colour);
            else {
                const SDL_Color col = ToSdlColor(colour);
                scratch_.clear();
                for (int i : {0, 1, 2, 0, 2, 3}) scratch_.push_back({{c[i].x, c[i].y}, col, {0, 0}});
                painter_.FillTriangles(scratch_);
            }
            return;
        }
        // Radial: a fan from the centre, starting at the top, clockwise unless told otherwise.
        const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
        const glm::vec2 ax = (c[1] - c[0]), ay = (c[0] - c[3]);  // across, and up (pixels)
        // Steps of at most 3 degrees: a quarter fill takes 30. On a full turn they land exactly on
        // the square's corners; a fraction that does not divide evenly can trim a corner by a
        // sliver.
        const int steps = std::max(2, static_cast<int>(std::ceil(120.0f * f)));
        const SDL_Color col = ToSdlColor(colour);
        auto vertex = [&](glm::vec2 q) {  // q in -0.5..0.5, y up
            const glm::vec2 p = centre + ax * q.x + ay * q.y;
            // The v coordinate runs the other way from q.y, since uv counts from the top: q.y of
            // 0.5 maps to uv.y.
            const glm::vec2 t{glm::mix(uv.x, uv.z, q.x + 0.5f), glm::mix(uv.w, uv.y, q.y + 0.5f)};
            return SDL_Vertex{{p.x, p.y}, col, {t.x, t.y}};
        };
        scratch_.clear();
        // The sign sets the direction. A clockwise quarter is about 1.57, sweeping from the top
        // middle to the right middle.
        const float total = 6.2831853f * f * (img.fillClockwise ? 1.0f : -1.0f);
        glm::vec2 prev = SquareEdge(0.0f);
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 next = SquareEdge(total * static_cast<float>(i) / static_cast<float>(steps));
            scratch_.push_back(vertex({0, 0}));
            scratch_.push_back(vertex(prev));
            scratch_.push_back(vertex(next));
            prev = next;
        }
        painter_.TexturedTriangles(painter_.textures().Get(s->texture), scratch_);
        return;
    }
    if (!tex) {
        // No picture to draw, so the rectangle itself is filled with the graphic's colour.
        const SDL_Color col = ToSdlColor(colour);
        scratch_.clear();
        for (int i : {0, 1, 2, 0, 2, 3}) scratch_.push_back({{c[i].x, c[i].y}, col, {0, 0}});
        painter_.FillTriangles(scratch_);
        return;
    }
    // Slicing works on an upright rectangle only. A turned image, or a sprite without borders,
    // falls through and is stretched whole.
    if (img.type == Image::Type::Sliced && s->border != glm::vec4(0.0f) && Aligned(c)) {
        const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.0f;
        // Sprites of 100 pixels per unit keep their border at the canvas scale; at 200 the border
        // comes out half as thick.
        painter_.SlicedSprite(*s, PixelBounds(c), scale * 100.0f / ppu, colour);
        return;
    }
    painter_.PictureQuad(s->texture, c, uv, colour);
}

void SceneDrawer::DrawText(const Text& text, const glm::vec2 c[4], glm::vec4 colour, float scale) {
    if (text.text.empty()) return;
    // The text is laid out in the upright box around the corners, so a turned rectangle moves and
    // widens its box but does not turn the letters.
    const glm::vec4 r = PixelBounds(c);
    const TextCache::Align align = text.alignment == Text::Align::Left    ? TextCache::Align::Left
                                   : text.alignment == Text::Align::Right ? TextCache::Align::Right
                                                                          : TextCache::Align::Center;
    // The scale passed in already holds the canvas scale and the text's own, so the font size
    // needs no other factor.
    painter_.DrawText(text.text, r, text.fontSize * scale, text.bold, align, colour, text.outlineColor);
}
