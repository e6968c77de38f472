/*
 * Builds one list of coloured triangles for a playing effect and hands it to the painter in a
 * single call. Draw rebuilds the list from the elapsed time on each call: Rand gives a particle
 * its traits from the effect's seed, the particle's id and a salt naming the trait, a branch per
 * style turns age into a place in view units, and WorldView turns that into pixels. Quad, Star and
 * Disc append the shapes. No particle state survives between calls; verts_ is only a buffer,
 * cleared before it is filled.
 */
#include "platform/desktop/ParticleDrawer.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/Transform.h"

namespace {
constexpr float kTau = 6.2831853f;

// A small stateless hash: the same (seed, index, salt) always gives the same number in 0..1.
float Rand(std::uint64_t seed, std::uint32_t index, std::uint32_t salt) {
    // Each salt stands for one trait of a particle. Within a style a new trait needs a salt of its
    // own, or it will rise and fall together with the trait that already uses it.
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + (static_cast<std::uint64_t>(index) << 20) + salt * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 24 bits are kept because a float holds them exactly, so the result can be 0 but
    // stays below 1.
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

// Built once and returned by reference, so Draw can refer to either this or the effect's own
// palette without copying.
const std::vector<glm::vec4>& DefaultPalette() {
    static const std::vector<glm::vec4> p = {
        {1.00f, 0.42f, 0.48f, 1}, {1.00f, 0.66f, 0.30f, 1}, {1.00f, 0.87f, 0.32f, 1}, {0.45f, 0.86f, 0.50f, 1},
        {0.36f, 0.74f, 1.00f, 1}, {0.62f, 0.52f, 1.00f, 1}, {1.00f, 0.55f, 0.85f, 1},
    };
    return p;
}

// ax and ay are half extents in pixels, so the quad is centred on c and is turned by turning the
// two vectors.
void Quad(std::vector<SDL_Vertex>& v, glm::vec2 c, glm::vec2 ax, glm::vec2 ay, SDL_Color col) {
    const glm::vec2 p0 = c - ax - ay, p1 = c + ax - ay, p2 = c + ax + ay, p3 = c - ax + ay;
    for (glm::vec2 p : {p0, p1, p2, p0, p2, p3}) v.push_back({{p.x, p.y}, col, {0, 0}});
}

void Star(std::vector<SDL_Vertex>& v, glm::vec2 c, float r, float angle, int points, float inner, SDL_Color col,
          SDL_Color centre) {
    // Tips and notches alternate, so five points make ten triangles. Even steps start at radius r,
    // odd ones at r * inner. Subtracting the cosine makes angle 0 point up, as pixel y grows
    // downwards.
    const int n = points * 2;
    for (int i = 0; i < n; ++i) {
        const float a0 = angle + kTau * static_cast<float>(i) / static_cast<float>(n);
        const float a1 = angle + kTau * static_cast<float>(i + 1) / static_cast<float>(n);
        const float r0 = (i % 2 == 0) ? r : r * inner, r1 = (i % 2 == 0) ? r * inner : r;
        v.push_back({{c.x, c.y}, centre, {0, 0}});
        v.push_back({{c.x + r0 * std::sin(a0), c.y - r0 * std::cos(a0)}, col, {0, 0}});
        v.push_back({{c.x + r1 * std::sin(a1), c.y - r1 * std::cos(a1)}, col, {0, 0}});
    }
}

void Disc(std::vector<SDL_Vertex>& v, glm::vec2 c, float r, SDL_Color col, SDL_Color centre, int seg = 12) {
    // A fan around c. The renderer blends from `centre` to `col`, which gives a shaded ball, or a
    // soft edge when col has alpha 0.
    for (int i = 0; i < seg; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(seg);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(seg);
        v.push_back({{c.x, c.y}, centre, {0, 0}});
        v.push_back({{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, col, {0, 0}});
        v.push_back({{c.x + r * std::cos(a1), c.y + r * std::sin(a1)}, col, {0, 0}});
    }
}

SDL_Color Scaled(glm::vec4 c, float k, float alpha) {
    // k may be above 1 to brighten, so the channels are clamped before conversion; alpha is scaled
    // by its own factor and not by k.
    return ToSdlColor(glm::vec4(glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a * alpha));
}
}  // namespace

float ParticleDrawer::Lifetime(const ParticleSystem& ps) {
    switch (ps.style) {
        // Confetti alone follows the effect's duration: 0.5 gives 1.2 seconds, 3 gives 3.
        case ParticleSystem::Style::Confetti: return std::max(1.2f, ps.duration);
        case ParticleSystem::Style::Stars: return 0.9f;
        case ParticleSystem::Style::Peas: return 1.1f;
        case ParticleSystem::Style::Sparkle: return 0.8f;
    }
    return 1.0f;
}

void ParticleDrawer::Draw(const ParticleSystem& ps, const WorldView& view, double now, Painter& painter) {
    Draw(ps, view, ps.transform()->position(), now, painter);
}

void ParticleDrawer::Draw(const ParticleSystem& ps, const WorldView& view, glm::vec3 origin, double now,
                          Painter& painter) {
    if (!ps.isPlaying() || !view.valid) return;
    const float life = Lifetime(ps);
    const float elapsed = static_cast<float>(now - ps.playStartTime());
    // The clock may still be before the start of play; nothing is drawn then.
    if (elapsed < 0.0f) return;
    const float duration = std::max(0.05f, ps.duration);
    const int count = std::max(0, std::min(ps.burstCount, 2000));
    // The chosen palette is never empty, which the modulo by its size further down relies on.
    const auto& palette = ps.palette.empty() ? DefaultPalette() : ps.palette;
    // Measured once at the origin, so all particles of the effect share one pixel scale however
    // far they fly.
    const float ppu = view.PixelsPerUnit(origin);
    const float size = std::max(0.02f, ps.scale) * ppu;
    // The play count is part of the seed, so a play with a different count scatters differently,
    // while frames of the same play agree.
    const std::uint64_t seed = ps.GetInstanceID() * 131ull + ps.playCount();
    verts_.clear();

    // Looping effects emit bursts one after another; a single burst emits everything at once.
    const int bursts = ps.loop ? 2 : 1;
    // The first pass draws the current wave, the second the one before it, whose particles may
    // still be alive. With a cycle of 1 s and 2.3 s elapsed, the passes give wave 2 at age 0.3 and
    // wave 1 at age 1.3. In the first cycle k is -1 on the second pass, which is skipped.
    for (int b = 0; b < bursts; ++b) {
        float age0 = elapsed;
        std::uint32_t wave = 0;
        if (ps.loop) {
            const float cycle = std::max(duration, 0.1f);
            const float k = std::floor(elapsed / cycle) - static_cast<float>(b);
            if (k < 0) continue;
            age0 = elapsed - k * cycle;
            wave = static_cast<std::uint32_t>(k);
        }
        for (int i = 0; i < count; ++i) {
            // count is at most 2000, so a step of 7919 keeps the ids of neighbouring waves apart
            // and each wave gets fresh traits.
            const std::uint32_t id = static_cast<std::uint32_t>(i) + wave * 7919u;
            // Sparkles start spread over half a second; the other styles start within 0.08 s and
            // so read as one burst.
            const float delay = (ps.style == ParticleSystem::Style::Sparkle ? Rand(seed, id, 9) * 0.5f : Rand(seed, id, 9) * 0.08f);
            const float t = age0 - delay;
            // Lives vary from 75 to 100 percent of the style's lifetime, so the burst thins out
            // instead of vanishing at once.
            const float myLife = life * (0.75f + 0.25f * Rand(seed, id, 1));
            if (t < 0.0f || t > myLife) continue;
            const float u = t / myLife;
            const glm::vec4 colour = palette[static_cast<size_t>(Rand(seed, id, 2) * static_cast<float>(palette.size())) % palette.size()];
            const float ang = Rand(seed, id, 3) * kTau;
            glm::vec3 p = origin;
            const glm::vec3 right = view.cameraRight, up = view.cameraUp;
            switch (ps.style) {
                case ParticleSystem::Style::Confetti: {
                    // Thrown up and out, then drifting down, swaying and fluttering.
                    // A fast pop out of a small disc, air drag, then a slow paper fall.
                    const float spread = (Rand(seed, id, 4) - 0.5f) * 2.0f;
                    const float vx = spread * 7.0f, vy = 5.0f + Rand(seed, id, 5) * 8.0f;
                    const float drag = 3.6f;
                    // Distance covered per unit of starting speed under drag. It levels off at 1 /
                    // 3.6, about 0.28, so a sideways speed of 7 carries a piece less than 2 units.
                    const float e = (1.0f - std::exp(-drag * t)) / drag;
                    const float fall = 1.9f * (t - e);  // terminal velocity of paper
                    const float sway = 0.35f * std::sin(t * (3.0f + 3.0f * Rand(seed, id, 6)) + ang);
                    // The square root spreads the starting points evenly over the disc's area;
                    // without it they would crowd the middle.
                    const float r0 = 0.35f * std::sqrt(Rand(seed, id, 10));
                    p += right * (r0 * std::cos(ang) + vx * e + sway) + up * (r0 * std::sin(ang) + vy * e - fall * 1.6f);
                    glm::vec2 c = view.ToPixel(p);
                    const float spin = ang + t * (4.0f + 6.0f * Rand(seed, id, 7));
                    // Stands for the paper's tilt: its size narrows the piece, to a quarter at the
                    // least, and its sign picks the lighter or darker side.
                    const float flutter = std::cos(t * (7.0f + 5.0f * Rand(seed, id, 8)) + ang);
                    const float alpha = u > 0.8f ? (1.0f - u) / 0.2f : 1.0f;
                    const float w = size * 0.5f, h = size * 0.28f * (0.25f + 0.75f * std::fabs(flutter));
                    const glm::vec2 ax{std::cos(spin) * w, std::sin(spin) * w};
                    const glm::vec2 ay{-std::sin(spin) * h, std::cos(spin) * h};
                    Quad(verts_, c, ax, ay, Scaled(colour, flutter > 0 ? 1.0f : 0.82f, alpha));
                    break;
                }
                case ParticleSystem::Style::Stars: {
                    // A ring flung outwards that slows, spins and shrinks away.
                    const float speed = 2.5f + 2.5f * Rand(seed, id, 4);
                    // The same drag formula as confetti with rate 3.5, so stars stop 0.7 to 1.4
                    // units out.
                    const float dist = speed * (1.0f - std::exp(-3.5f * t)) / 3.5f;
                    p += (right * std::cos(ang) + up * std::sin(ang)) * dist;
                    const float r = size * 0.55f * (1.0f - u * u) * (0.7f + 0.6f * Rand(seed, id, 5));
                    const glm::vec4 gold = ps.palette.empty() ? glm::vec4(1.0f, 0.86f, 0.3f, 1.0f) : colour;
                    Star(verts_, view.ToPixel(p), r, ang + t * 3.0f, 5, 0.45f, Scaled(gold, 1.0f, 1.0f - u * 0.5f),
                         Scaled(glm::vec4(1.0f, 1.0f, 0.9f, 1.0f), 1.0f, 1.0f - u * 0.5f));
                    break;
                }
                case ParticleSystem::Style::Peas: {
                    // Peas pop out of the pod, arc up and fall.
                    const float vx = std::cos(ang) * (1.5f + 2.0f * Rand(seed, id, 4));
                    const float vy = 3.0f + 3.0f * Rand(seed, id, 5);
                    // A plain throw under a pull of 12: a rising speed of 6 peaks after 0.5 s at
                    // 1.5 units.
                    p += right * (vx * t) + up * (vy * t - 0.5f * 12.0f * t * t);
                    const glm::vec2 c = view.ToPixel(p);
                    const float r = size * 0.45f;
                    const glm::vec4 green = ps.palette.empty() ? glm::vec4(0.45f, 0.80f, 0.32f, 1.0f) : colour;
                    const float alpha = u > 0.85f ? (1.0f - u) / 0.15f : 1.0f;
                    Disc(verts_, c, r, Scaled(green, 0.78f, alpha), Scaled(green, 1.15f, alpha));
                    // A small highlight up and to the left, clear at its rim so that it melts into
                    // the pea.
                    Disc(verts_, c + glm::vec2(-r * 0.35f, -r * 0.35f), r * 0.28f,
                         ToSdlColor({1, 1, 1, 0.0f}), ToSdlColor({1, 1, 1, 0.75f * alpha}), 8);
                    break;
                }
                case ParticleSystem::Style::Sparkle: {
                    // Twinkles scattered around the effect.
                    const float radius = std::sqrt(Rand(seed, id, 4)) * 1.2f;
                    p += (right * std::cos(ang) + up * std::sin(ang)) * radius;
                    // Rises from 0 to 1 at mid-life and back, driving both size and alpha, so a
                    // twinkle neither pops in nor cuts off.
                    const float k = std::sin(u * 3.14159f);
                    Star(verts_, view.ToPixel(p), size * 0.6f * k, 0.0f, 4, 0.28f,
                         ToSdlColor(glm::vec4(glm::vec3(colour) * 0.3f + 0.7f, k)), ToSdlColor({1, 1, 1, k}));
                    break;
                }
            }
        }
    }
    painter.FillTriangles(verts_);
}
