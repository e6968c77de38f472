// Convex decomposition for Box2D (which takes convex polygons of at most 8 vertices) and the
// outline of a sprite's opaque pixels, for polygon colliders shaped at run time.
#include "platform/physics/PolygonShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/render/Texture2D.h"

namespace polygon_shapes {
namespace {

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Relative tolerance for "collinear" and "same point", from the path's size.
float Tolerance(const Path& p) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (auto v : p) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    return std::max(extent * 1e-5f, 1e-7f);
}

// Drops repeated and collinear points and makes the path counter-clockwise.
Path Clean(const Path& in) {
    if (in.size() < 3) return {};
    const float tol = Tolerance(in);
    Path p;
    for (auto v : in)
        if (p.empty() || glm::distance(p.back(), v) > tol) p.push_back(v);
    while (p.size() > 1 && glm::distance(p.front(), p.back()) <= tol) p.pop_back();
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const glm::vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            const float len = std::max(glm::distance(a, c), tol);
            if (std::abs(Cross(a, b, c)) / len <= tol) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    if (p.size() < 3) return {};
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Inclusive of the edges: a vertex lying on an ear's edge blocks the ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const Path& pts, const std::vector<int>& idx) {
    const std::size_t n = idx.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = pts[static_cast<std::size_t>(idx[(i + n - 1) % n])];
        const glm::vec2 b = pts[static_cast<std::size_t>(idx[i])];
        const glm::vec2 c = pts[static_cast<std::size_t>(idx[(i + 1) % n])];
        if (Cross(a, b, c) < 0) return false;
    }
    return true;
}

// Vertices that are corners (collinear ones do not count toward Box2D's limit).
int CornerCount(const Path& pts, const std::vector<int>& idx) {
    const std::size_t n = idx.size();
    int corners = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = pts[static_cast<std::size_t>(idx[(i + n - 1) % n])];
        const glm::vec2 b = pts[static_cast<std::size_t>(idx[i])];
        const glm::vec2 c = pts[static_cast<std::size_t>(idx[(i + 1) % n])];
        if (Cross(a, b, c) > 0) ++corners;
    }
    return corners;
}

// Joins two pieces across their shared edge, or returns empty when they share none.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
    const std::size_t na = a.size(), nb = b.size();
    for (std::size_t i = 0; i < na; ++i) {
        const int u = a[i], v = a[(i + 1) % na];
        for (std::size_t j = 0; j < nb; ++j) {
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            std::vector<int> out;
            // a from v round to u, then b from u round to v without the ends.
            for (std::size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);
            for (std::size_t k = 1; k + 1 < nb; ++k) out.push_back(b[(j + 1 + k) % nb]);
            return out;
        }
    }
    return {};
}

}  // namespace

float SignedArea2(const Path& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

bool ConvexPieces(const Path& path, int maxVertices, std::vector<Path>& out) {
    const Path pts = Clean(path);
    if (pts.size() < 3) return true;  // nothing with an area: no pieces

    // Ear clipping.
    std::vector<std::vector<int>> pieces;
    std::vector<int> ring(pts.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    bool simple = true;
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const glm::vec2 a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
                            c = pts[static_cast<std::size_t>(ic)];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner: not an ear
            bool blocked = false;
            for (int k : ring) {
                if (k == ia || k == ib || k == ic) continue;
                const glm::vec2 p = pts[static_cast<std::size_t>(k)];
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            pieces.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            simple = false;  // the path crosses itself: keep what was clipped
            break;
        }
    }
    if (simple && ring.size() == 3 &&
        Cross(pts[static_cast<std::size_t>(ring[0])], pts[static_cast<std::size_t>(ring[1])],
              pts[static_cast<std::size_t>(ring[2])]) > 0)
        pieces.push_back(ring);

    // Merge neighbours while the union stays convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<int> u = Join(pieces[i], pieces[j]);
                if (u.empty() || !IsConvex(pts, u) || CornerCount(pts, u) > maxVertices) continue;
                pieces[i] = std::move(u);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }

    for (auto& piece : pieces) {
        Path poly;
        const std::size_t n = piece.size();
        for (std::size_t k = 0; k < n; ++k) {  // corners only
            const glm::vec2 a = pts[static_cast<std::size_t>(piece[(k + n - 1) % n])];
            const glm::vec2 b = pts[static_cast<std::size_t>(piece[k])];
            const glm::vec2 c = pts[static_cast<std::size_t>(piece[(k + 1) % n])];
            if (Cross(a, b, c) > 0) poly.push_back(b);
        }
        if (poly.size() >= 3) out.push_back(std::move(poly));
    }
    return simple;
}

// ---------------------------------------------------------------------------------------------
// Sprite outlines: follow the cracks between opaque and clear pixels, so a fully opaque sprite
// gives exactly its rectangle; then drop the staircase with Douglas-Peucker.

namespace {

struct Corner {
    int x, y;
    bool operator==(const Corner&) const = default;
};
std::int64_t Key(Corner c) { return (static_cast<std::int64_t>(c.x) << 32) ^ static_cast<std::uint32_t>(c.y); }

void Simplify(const Path& p, std::size_t first, std::size_t last, float tol, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    const glm::vec2 a = p[first], b = p[last % p.size()];
    const glm::vec2 ab = b - a;
    const float len = glm::length(ab);
    float worst = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const glm::vec2 ap = p[i] - a;
        const float d = len > 0 ? std::abs(ab.x * ap.y - ab.y * ap.x) / len : glm::length(ap);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tol) {
        keep[at] = true;
        Simplify(p, first, at, tol, keep);
        Simplify(p, at, last, tol, keep);
    }
}

Path SimplifyLoop(const Path& p, float tol) {
    if (p.size() <= 4) return p;
    // Split the loop at the point farthest from the first one.
    std::size_t far = 0;
    float best = -1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const float d = glm::distance(p[0], p[i]);
        if (d > best) {
            best = d;
            far = i;
        }
    }
    std::vector<bool> keep(p.size(), false);
    keep[0] = keep[far] = true;
    Simplify(p, 0, far, tol, keep);
    Simplify(p, far, p.size(), tol, keep);
    Path out;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (keep[i]) out.push_back(p[i]);
    return out;
}

}  // namespace

Path SpriteRect(const Sprite& s) {
    const glm::vec2 size = s.sizeInUnits();
    const glm::vec2 lo = -s.pivot * size, hi = (glm::vec2(1.0f) - s.pivot) * size;
    return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
}

std::vector<Path> SpriteOutline(const Sprite& s) {
    std::vector<Path> result;
    if (!s.texture || s.pixelsPerUnit <= 0) return result;
    const int x0 = static_cast<int>(s.rect.x), y0 = static_cast<int>(s.rect.y);
    const int w = std::min(static_cast<int>(s.rect.z), s.texture->width() - x0);
    const int h = std::min(static_cast<int>(s.rect.w), s.texture->height() - y0);
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0) return result;

    // Mask with y up: row 0 is the sprite's bottom row.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                s.texture->GetPixel(x0 + x, y0 + (h - 1 - y)).a > 0.5f;
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    };

    // Directed crack edges with the opaque side on the left (outer loops come out CCW).
    struct Edge { Corner from, to; bool used = false; };
    std::vector<Edge> edges;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!in(x, y)) continue;
            if (!in(x, y - 1)) edges.push_back({{x, y}, {x + 1, y}});
            if (!in(x + 1, y)) edges.push_back({{x + 1, y}, {x + 1, y + 1}});
            if (!in(x, y + 1)) edges.push_back({{x + 1, y + 1}, {x, y + 1}});
            if (!in(x - 1, y)) edges.push_back({{x, y + 1}, {x, y}});
        }
    if (edges.empty()) return result;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> from;
    for (std::size_t i = 0; i < edges.size(); ++i) from[Key(edges[i].from)].push_back(i);

    const glm::vec2 origin = s.pivot * glm::vec2(static_cast<float>(w), static_cast<float>(h));
    // About a pixel, coarser for big sprites so a path stays at tens of points, not thousands.
    const float tol = std::max(1.0f, static_cast<float>(std::max(w, h)) / 100.0f);
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        Path loop;
        std::size_t cur = start;
        while (true) {
            edges[cur].used = true;
            loop.push_back({static_cast<float>(edges[cur].from.x), static_cast<float>(edges[cur].from.y)});
            const Corner at = edges[cur].to;
            if (at == edges[start].from) break;
            // At a corner where two opaque pixels touch diagonally, turn left to stay on this pixel.
            const glm::ivec2 d{edges[cur].to.x - edges[cur].from.x, edges[cur].to.y - edges[cur].from.y};
            std::size_t next = edges.size();
            int bestRank = 9;
            for (std::size_t cand : from[Key(at)]) {
                if (edges[cand].used) continue;
                const glm::ivec2 e{edges[cand].to.x - edges[cand].from.x, edges[cand].to.y - edges[cand].from.y};
                const int turn = d.x * e.y - d.y * e.x;  // +1 left, 0 straight, -1 right
                const int rank = turn > 0 ? 0 : (turn == 0 ? 1 : 2);
                if (rank < bestRank) {
                    bestRank = rank;
                    next = cand;
                }
            }
            if (next == edges.size()) break;
            cur = next;
        }
        if (loop.size() < 3 || SignedArea2(loop) <= 0) continue;  // holes are filled
        Path simple = SimplifyLoop(loop, tol);
        if (simple.size() < 3 || SignedArea2(simple) <= 2.0f) continue;  // specks under a pixel
        for (auto& p : simple) p = (p - origin) / s.pixelsPerUnit;
        result.push_back(std::move(simple));
    }
    return result;
}

}  // namespace polygon_shapes
