/*
 * Draws pictures, panels, fills and text with SDL, leaving out what is invisible or too far away
 * for pixel maths. Between BeginSignature and EndSignature the same calls draw nothing and feed a
 * hash instead, so a caller can run a frame's calls once to get its signature and again to paint
 * it. While warming_ is also set, text calls queue their texts, and EndSignature passes the queue
 * to the text cache. Tint and blend mode stay on a shared SDL texture after a draw, so the methods
 * set the tint they need and put blending back.
 */
#include "platform/desktop/Painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

SDL_Color ToSdlColor(glm::vec4 c) {
    // Clamping comes first because a value above 255 does not fit a byte: 1.2 would give 306. In
    // range, 0.5 gives 127.5 and rounds to 128.
    c = glm::clamp(c, 0.0f, 1.0f);
    return SDL_Color{static_cast<Uint8>(std::lround(c.r * 255.0f)), static_cast<Uint8>(std::lround(c.g * 255.0f)),
                     static_cast<Uint8>(std::lround(c.b * 255.0f)), static_cast<Uint8>(std::lround(c.a * 255.0f))};
}

namespace {
// Corners far outside any screen (or not numbers) cannot be seen, and would overflow pixel maths.
bool Drawable(const glm::vec2 c[4]) {
    // The tests are negated on purpose: a comparison with NaN is false, so writing them as >=
    // would let NaN through.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(c[i].x) < 1e6f) || !(std::fabs(c[i].y) < 1e6f)) return false;
    return true;
}

void Tint(SDL_Texture* tex, glm::vec4 colour) {
    // SDL keeps these on the texture until they are set again, so a draw that skipped this would
    // inherit the colour of the last one.
    SDL_Color c = ToSdlColor(colour);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
}
}  // namespace

glm::vec4 Painter::SpriteUV(const Sprite& s) {
    if (!s.texture) return {0, 0, 1, 1};
    const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    glm::vec4 r = s.rect;
    // A sprite without a rectangle of its own covers its whole texture.
    if (r.z <= 0 || r.w <= 0) r = {0, 0, tw, th};
    // Returns the left, top, right and bottom edges, not a size: the rectangle {64, 0, 64, 128} in
    // a 256x256 texture gives {0.25, 0, 0.5, 0.5}.
    return {r.x / tw, r.y / th, (r.x + r.z) / tw, (r.y + r.w) / th};
}

void Painter::TexturedQuad(SDL_Texture* tex, const glm::vec2 c[4], glm::vec4 uv, glm::vec4 colour) {
    if (signing_) {
        // Each kind of call starts with its own number, so two kinds with the same arguments still
        // hash differently. The hash comes before the visibility tests, so calls that would draw
        // nothing count as well.
        Sign(1), Sign(tex), SignBytes(c, sizeof(glm::vec2) * 4), Sign(uv), Sign(colour);
        return;
    }
    if (!tex || colour.a <= 0.002f || !Drawable(c)) return;
    const float eps = 0.01f;
    const bool aligned = std::fabs(c[0].y - c[1].y) < eps && std::fabs(c[3].y - c[2].y) < eps &&
                         std::fabs(c[0].x - c[3].x) < eps && std::fabs(c[1].x - c[2].x) < eps;
    // Corners run top left, top right, bottom right, bottom left. An upright rectangle can go out
    // as a plain copy; a rotated or skewed one needs the two triangles below.
    if (aligned) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        float x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[3].y;
        int flip = SDL_FLIP_NONE;
        // A copy needs a positive size, so reversed edges are swapped and the mirroring is passed
        // on as a flip flag.
        if (x1 < x0) {
            std::swap(x0, x1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (y1 < y0) {
            std::swap(y0, y1);
            flip |= SDL_FLIP_VERTICAL;
        }
        if (x1 - x0 < 0.01f || y1 - y0 < 0.01f) return;
        SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                     static_cast<int>(std::lround(uv.y * static_cast<float>(th))), 0, 0};
        // The right edge is rounded first and the left subtracted, so sprites that share an edge
        // in the texture agree on it. At least one texel is kept, so a very thin sprite still has
        // something to draw.
        src.w = std::max(1, static_cast<int>(std::lround(uv.z * static_cast<float>(tw))) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(th))) - src.y);
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        Tint(tex, colour);
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const SDL_Color col = ToSdlColor(colour);
    SDL_Vertex v[4] = {
        {{c[0].x, c[0].y}, col, {uv.x, uv.y}},
        {{c[1].x, c[1].y}, col, {uv.z, uv.y}},
        {{c[2].x, c[2].y}, col, {uv.z, uv.w}},
        {{c[3].x, c[3].y}, col, {uv.x, uv.w}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2. The tint sits in the
    // vertices here, so the texture's own is set back to white.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void Painter::SpriteQuad(const Sprite& sprite, const glm::vec2 corners[4], glm::vec4 colour) {
    PictureQuad(sprite.texture, corners, SpriteUV(sprite), colour);
}

// Draws an upright picture from a copy of exactly its size on screen where it can, and otherwise
// stretches the full texture through TexturedQuad. That call hashes nothing extra, since signing
// has already returned here.
void Painter::PictureQuad(const std::shared_ptr<Texture2D>& pic, const glm::vec2 c[4], glm::vec4 uv, glm::vec4 colour) {
    if (signing_) {
        Sign(2), SignPicture(pic), SignBytes(c, sizeof(glm::vec2) * 4), Sign(uv), Sign(colour);
        return;
    }
    if (!Drawable(c) || !pic || pic->width() <= 0 || pic->height() <= 0 || colour.a <= 0.002f) return;
    const float eps = 0.01f;
    const bool aligned = std::fabs(c[0].y - c[1].y) < eps && std::fabs(c[3].y - c[2].y) < eps &&
                         std::fabs(c[0].x - c[3].x) < eps && std::fabs(c[1].x - c[2].x) < eps;
    // A picture shown at another size goes through a copy at that size when there is one, so its
    // full size need not be uploaded at all.
    if (aligned && c[1].x > c[0].x && c[3].y > c[0].y) {
        // Both edges are rounded and the size taken from their difference, so pictures that touch
        // share a pixel edge: 10.4 to 20.6 becomes 10 to 21, 11 wide.
        const int x0 = static_cast<int>(std::lround(c[0].x)), y0 = static_cast<int>(std::lround(c[0].y));
        const int x1 = static_cast<int>(std::lround(c[1].x)), y1 = static_cast<int>(std::lround(c[3].y));
        const float tw = static_cast<float>(pic->width()), th = static_cast<float>(pic->height());
        SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)), 0, 0};
        src.w = static_cast<int>(std::lround(uv.z * tw)) - src.x;
        src.h = static_cast<int>(std::lround(uv.w * th)) - src.y;
        const int w = x1 - x0, h = y1 - y0;
        // Only on-screen pictures are worth a copy; drawing one off-screen costs nothing anyway.
        const bool visible = x1 > 0 && y1 > 0 && x0 < w_ && y0 < h_;
        if (w > 0 && h > 0 && visible && src.w > 0 && src.h > 0) {
            const bool same = w == src.w && h == src.h;
            // When PaintsLater answers yes, the call ends with nothing drawn here. It is asked
            // before Resized, so no copy is requested in that case.
            if (!same && textures_.PaintsLater(pic, src, w, h)) return;
            SDL_Texture* sized = same ? nullptr : textures_.Resized(pic, src, w, h);
            // At its own size a picture needs no copy, and the software renderer takes the
            // original straight away. If there is no copy, or the size matches on another
            // renderer, use stays null and the general path below draws the picture.
            SDL_Texture* use = sized ? sized : (same && textures_.software() ? textures_.Get(pic) : nullptr);
            if (use) {
                const bool opaque = colour.a >= 0.999f && textures_.Opaque(pic);
                Tint(use, colour);
                SDL_SetTextureBlendMode(use, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_Rect dst{x0, y0, w, h};
                // A resized copy holds just the wanted part, so it is drawn whole; the original
                // still needs its source rectangle.
                SDL_RenderCopy(renderer_, use, sized ? nullptr : &src, &dst);
                // The texture is shared with later draws, which may be translucent and rely on
                // blending.
                if (opaque) SDL_SetTextureBlendMode(use, SDL_BLENDMODE_BLEND);
                return;
            }
        }
    }
    SDL_Texture* tex = textures_.Get(pic);
    if (!tex) return;
    const bool opaque = colour.a >= 0.999f && textures_.Opaque(pic);
    // Stretched untinted and unflipped, an opaque picture is drawn from its copy in the frame's
    // own format (the same bytes, without converting a stretched picture of the whole size).
    const SDL_Color tint = ToSdlColor(colour);
    const bool onScreen = c[1].x > 0 && c[3].y > 0 && c[0].x < static_cast<float>(w_) && c[0].y < static_cast<float>(h_);
    if (opaque && aligned && onScreen && c[1].x > c[0].x && c[3].y > c[0].y && tint.r == 255 && tint.g == 255 && tint.b == 255)
        if (SDL_Texture* same = textures_.InFrameFormat(pic)) tex = same;
    // TexturedQuad leaves the blend mode alone, so it is set around that call. An alpha of 0.999
    // already rounds to 255, so nothing is lost by treating it as opaque.
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    TexturedQuad(tex, c, uv, colour);
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void Painter::SlicedSprite(const Sprite& sprite, glm::vec4 rect, float borderScale, glm::vec4 colour) {
    if (signing_) {
        Sign(3), SignPicture(sprite.texture), Sign(sprite.rect), Sign(sprite.border), Sign(rect), Sign(borderScale),
            Sign(colour);
        return;
    }
    // Adding position and size bounds the far edge too, and the negated test also refuses NaN.
    if (!(std::fabs(rect.x) + std::fabs(rect.z) < 1e6f) || !(std::fabs(rect.y) + std::fabs(rect.w) < 1e6f)) return;
    SDL_Texture* tex = textures_.Get(sprite.texture);
    if (!tex) return;
    const glm::vec4 b = sprite.border;  // left, bottom, right, top in sprite pixels
    // Without borders nothing has to keep its thickness, so one stretched quad does.
    if (b == glm::vec4(0.0f)) {
        glm::vec2 c[4] = {{rect.x, rect.y}, {rect.x + rect.z, rect.y}, {rect.x + rect.z, rect.y + rect.w},
                          {rect.x, rect.y + rect.w}};
        TexturedQuad(tex, c, SpriteUV(sprite), colour);
        return;
    }
    glm::vec4 r = sprite.rect;
    if (r.z <= 0 || r.w <= 0) r = {0, 0, static_cast<float>(sprite.texture->width()), static_cast<float>(sprite.texture->height())};
    // Screen borders, shrunk together when the rectangle is smaller than both borders.
    float l = b.x * borderScale, rr = b.z * borderScale, t = b.w * borderScale, bo = b.y * borderScale;
    // Two borders of 30 in a width of 40 are scaled by 40/60 to 20 each. The middle column is then
    // empty, and the loop skips it.
    if (l + rr > rect.z && l + rr > 0) {
        const float k = rect.z / (l + rr);
        l *= k;
        rr *= k;
    }
    if (t + bo > rect.w && t + bo > 0) {
        const float k = rect.w / (t + bo);
        t *= k;
        bo *= k;
    }
    // Slice edges snap to whole pixels, each shared by the two slices meeting there: at a fractional
    // scale, each slice rounding its own position and width leaves a pixel gap (a seam) between them.
    auto snap = [](float v) { return static_cast<int>(std::lround(v)); };
    // For x = 0.4 and a left border of 10.3, the edges land on 0 and 11; the left slice ends at 11
    // and the middle one starts there.
    const int xs[4] = {snap(rect.x), snap(rect.x + l), snap(rect.x + rect.z - rr), snap(rect.x + rect.z)};
    const int ys[4] = {snap(rect.y), snap(rect.y + t), snap(rect.y + rect.w - bo), snap(rect.y + rect.w)};
    float us[4] = {r.x, r.x + b.x, r.x + r.z - b.z, r.x + r.z};
    // Rows run from the top down, so the top border (b.w) comes first and the bottom one (b.y)
    // last.
    float vs[4] = {r.y, r.y + b.w, r.y + r.w - b.y, r.y + r.w};
    // Borders that meet (a pill) leave no middle to stretch: stretch the one row or column where they meet.
    for (float* q : {us, vs})
        if (q[2] - q[1] < 1.0f) {
            // A sprite 64 wide with borders of 32 has edges 0, 32, 32, 64; they become 0, 32, 33,
            // 64, so one column is stretched. The minimum keeps that column inside the sprite when
            // the borders overlap.
            q[1] = std::floor(std::min(q[3] - 1.0f, (q[1] + q[2]) * 0.5f));
            q[2] = q[1] + 1.0f;
        }
    Tint(tex, colour);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            SDL_Rect src{static_cast<int>(us[i]), static_cast<int>(vs[j]), static_cast<int>(us[i + 1] - us[i]),
                         static_cast<int>(vs[j + 1] - vs[j])};
            // Slices squeezed to nothing, or with no source pixels, are left out.
            if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) continue;
            SDL_RenderCopy(renderer_, tex, &src, &dst);
        }
}

void Painter::FillRect(glm::vec4 rect, glm::vec4 colour) {
    if (signing_) {
        Sign(4), Sign(rect), Sign(colour);
        return;
    }
    if (colour.a <= 0.002f || !(std::fabs(rect.x) + std::fabs(rect.z) < 1e6f) || !(std::fabs(rect.y) + std::fabs(rect.w) < 1e6f))
        return;
    SDL_Color c = ToSdlColor(colour);
    // An opaque fill is a plain fill; blending it would cost the software renderer every pixel.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.z, rect.w};
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::FillTriangles(const std::vector<SDL_Vertex>& v) {
    if (signing_) {
        Sign(5), Sign(v.size()), SignBytes(v.data(), v.size() * sizeof(SDL_Vertex));
        return;
    }
    if (v.size() < 3) return;
    // Drops an incomplete last triangle: 8 vertices give 6.
    const size_t n = v.size() / 3 * 3;
    auto bad = [](const SDL_Vertex& x) { return !(std::fabs(x.position.x) < 1e5f) || !(std::fabs(x.position.y) < 1e5f); };
    // In the usual case every point is in range and the caller's list goes out as it is; a
    // filtered copy is built just when one is not.
    if (std::none_of(v.begin(), v.begin() + static_cast<long>(n), bad)) {
        SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(n), nullptr, 0);
        return;
    }
    // A point projected from just beside the camera lands absurdly far away: leave its triangle out.
    std::vector<SDL_Vertex> kept;
    kept.reserve(n);
    for (size_t i = 0; i < n; i += 3)
        if (!bad(v[i]) && !bad(v[i + 1]) && !bad(v[i + 2])) kept.insert(kept.end(), v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(i + 3));
    if (!kept.empty()) SDL_RenderGeometry(renderer_, nullptr, kept.data(), static_cast<int>(kept.size()), nullptr, 0);
}

void Painter::FillRoundedRect(glm::vec4 rect, float radius, glm::vec4 colour) {
    if (colour.a <= 0.002f) return;
    // A radius beyond half the shorter side becomes that half, so callers get a pill by passing
    // half the height.
    radius = std::clamp(radius, 0.0f, std::min(rect.z, rect.w) * 0.5f);
    const SDL_Color c = ToSdlColor(colour);
    // A fan from the centre around the outline (corner arcs of 6 steps).
    std::vector<glm::vec2> ring;
    const glm::vec2 centres[4] = {{rect.x + rect.z - radius, rect.y + radius},
                                  {rect.x + rect.z - radius, rect.y + rect.w - radius},
                                  {rect.x + radius, rect.y + rect.w - radius},
                                  {rect.x + radius, rect.y + radius}};
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s <= 6; ++s) {
            // Angles start at -90 degrees, which is up on screen, and run clockwise in steps of
            // 15. The first corner, top right, covers -90 to 0, the next 0 to 90. Seven points on
            // four corners make 28 triangles.
            const float a = (static_cast<float>(k) * 90.0f - 90.0f + static_cast<float>(s) * 15.0f) * 3.14159265f / 180.0f;
            ring.push_back(centres[k] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    const glm::vec2 mid{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
    std::vector<SDL_Vertex> v;
    v.reserve(ring.size() * 3);
    for (size_t i = 0; i < ring.size(); ++i) {
        // The remainder joins the last point to the first and closes the outline. A rounded
        // rectangle is convex, so a fan from its middle covers it without overlap.
        const glm::vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
        v.push_back({{mid.x, mid.y}, c, {0, 0}});
        v.push_back({{a.x, a.y}, c, {0, 0}});
        v.push_back({{b.x, b.y}, c, {0, 0}});
    }
    FillTriangles(v);
}

void Painter::FillCircle(glm::vec2 centre, float radius, glm::vec4 colour, int segments) {
    if (colour.a <= 0.002f || radius <= 0) return;
    const SDL_Color c = ToSdlColor(colour);
    std::vector<SDL_Vertex> v;
    v.reserve(static_cast<size_t>(segments) * 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        // The end angle is computed just as the next triangle's start angle, so both get the same
        // point and no crack opens between them. FillTriangles hashes or draws the result.
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
        v.push_back({{centre.x, centre.y}, c, {0, 0}});
        v.push_back({{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)}, c, {0, 0}});
        v.push_back({{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, c, {0, 0}});
    }
    FillTriangles(v);
}

void Painter::DrawText(const std::string& text, glm::vec4 rect, float px, bool bold, TextCache::Align align,
                       glm::vec4 colour, glm::vec4 outline) {
    if (signing_) {
        Sign(6), SignText(text), Sign(rect), Sign(px), Sign(bold), Sign(align), Sign(colour), Sign(outline);
        // While warming, the call goes on to the checks below, so texts that would not be drawn
        // are not queued.
        if (!warming_) return;
    }
    if (text.empty() || colour.a <= 0.002f || !(px > 0.0f) || !(std::fabs(rect.x) + rect.z < 1e6f) ||
        !(std::fabs(rect.y) + rect.w < 1e6f))
        return;
    // Warming and drawing build the same request from the same arguments, so a text prepared ahead
    // is the one asked for later.
    const TextCache::Wanted wanted{text, px, bold, rect.z, align, outline.a > 0.002f, false};
    if (signing_) {
        wanted_.push_back(wanted);
        return;
    }
    const TextCache::Laid laid = texts_.LayOut(wanted);
    const auto& r = laid.r;
    if (!r.texture) return;
    // The cache may lay a text out at another size than asked, and this factor stretches it to
    // fit: 50 pixels wanted and 40 laid out give 1.25. The limits keep tiny or huge sizes within 4
    // to 512.
    const float k = std::clamp(px, 4.0f, 512.0f) / static_cast<float>(laid.size);
    const float w = static_cast<float>(r.w) * k, h = static_cast<float>(r.h) * k;
    float x = rect.x;
    if (align == TextCache::Align::Center) x = rect.x + (rect.z - w) * 0.5f;
    else if (align == TextCache::Align::Right) x = rect.x + rect.z - w;
    const float y = rect.y + (rect.w - h) * 0.5f;
    if (const auto& ro = laid.ro; ro.texture) {
        // The outline goes first, so the text covers its inside, and it fades with the text: an
        // outline of 0.9 on text at 0.5 is drawn at 0.45.
        Tint(ro.texture, {outline.r, outline.g, outline.b, outline.a * colour.a});
        // The outline's picture starts laid.o pixels further left and up, scaled like the text, so
        // the two stay lined up.
        const float ok = static_cast<float>(laid.o) * k;
        SDL_FRect d{x - ok, y - ok, static_cast<float>(ro.w) * k, static_cast<float>(ro.h) * k};
        SDL_RenderCopyF(renderer_, ro.texture, nullptr, &d);
    }
    Tint(r.texture, colour);
    SDL_FRect d{x, y, w, h};
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &d);
}

void Painter::DrawLabel(const std::string& text, glm::vec4 rect, float px, bool bold, glm::vec4 colour) {
    if (signing_) {
        Sign(7), SignText(text), Sign(rect), Sign(px), Sign(bold), Sign(colour);
        if (!warming_) return;
    }
    if (text.empty() || !(px > 0.0f) || !(std::fabs(rect.x) + rect.z < 1e6f) || !(std::fabs(rect.y) + rect.w < 1e6f)) return;
    const TextCache::Wanted wanted{text, px, bold, rect.z, TextCache::Align::Center, false, true};
    if (signing_) {
        wanted_.push_back(wanted);
        return;
    }
    const auto r = texts_.LayOut(wanted).r;
    if (!r.texture) return;
    Tint(r.texture, colour);
    // A label is centred and drawn at the size of its texture, without the stretch that DrawText
    // applies.
    SDL_FRect d{rect.x + (rect.z - static_cast<float>(r.w)) * 0.5f, rect.y + (rect.w - static_cast<float>(r.h)) * 0.5f,
                static_cast<float>(r.w), static_cast<float>(r.h)};
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &d);
}

void Painter::TexturedTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& v) {
    if (signing_) {
        Sign(8), Sign(tex), Sign(v.size()), SignBytes(v.data(), v.size() * sizeof(SDL_Vertex));
        return;
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    // One vertex out of range, or not a number, leaves out the whole list, where FillTriangles
    // drops single triangles.
    if (std::all_of(v.begin(), v.end(), [](const SDL_Vertex& x) {
            return std::fabs(x.position.x) < 1e5f && std::fabs(x.position.y) < 1e5f;
        }))
        SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Painter::BeginSignature() {
    signing_ = true;
    signature_ = 1469598103934665603ULL;  // FNV-1a
    // The canvas size goes in first, so a resized window changes the signature even when the calls
    // stay the same.
    Sign(w_), Sign(h_);
}

std::uint64_t Painter::EndSignature() {
    signing_ = false;
    warming_ = false;
    // The texts are made beside while the frame's pictures are drawn; the first text drawn takes them.
    texts_.MakeBeside(std::move(wanted_));
    // A vector that has been moved from may hold anything, so it is emptied before the next frame
    // queues texts.
    wanted_.clear();
    return signature_;
}

void Painter::SignBytes(const void* data, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    // Each byte is mixed in before the multiplication, so the order of the calls counts as well as
    // their content. The product wraps at 64 bits, which is well defined for unsigned numbers. Raw
    // bytes are hashed, so a struct with padding would bring in stray values.
    for (std::size_t i = 0; i < size; ++i) signature_ = (signature_ ^ b[i]) * 1099511628211ULL;
}
