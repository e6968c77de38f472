#include "toys/TrayMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_set>

namespace {

constexpr int kDomeRings = 3;     // rings of the dome itself
constexpr int kSegments = 12;     // around a bubble
constexpr float kLift = 0.004f;   // a bubble's flat rim lies this far in front of the face

float RoundedBox(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - (half - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Dot2(glm::vec2 v) { return glm::dot(v, v); }

// A heart with its tip at the origin, 1.207 wide and 1.104 tall.
float UnitHeart(glm::vec2 p) {
    p.x = std::fabs(p.x);
    if (p.y + p.x > 1.0f) return std::sqrt(Dot2(p - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    const float a = Dot2(p - glm::vec2(0.0f, 1.0f));
    const float b = Dot2(p - 0.5f * std::max(p.x + p.y, 0.0f));
    return std::sqrt(std::min(a, b)) * (p.x - p.y > 0.0f ? 1.0f : -1.0f);
}

// A five-pointed star of tip radius 1 pointing up; `inner` sets how fat the arms are.
float UnitStar(glm::vec2 p, float inner) {
    const glm::vec2 k1{0.809016994f, -0.587785252f};
    const glm::vec2 k2{-k1.x, k1.y};
    p.x = std::fabs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::fabs(p.x);
    p.y -= 1.0f;
    const glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(p - ba * h) * ((p.y * ba.x - p.x * ba.y) > 0.0f ? 1.0f : -1.0f);
}

float SmoothMin(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// A cat's head with two rounded pointed ears, about 2 wide and 2.3 tall, centred.
float UnitCat(glm::vec2 p) {
    const float head = glm::length(p - glm::vec2(0.0f, -0.25f)) - 1.0f;
    // An ear: a triangle from the head's shoulder up to its tip, its corners rounded.
    auto ear = [](glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        const glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
        const glm::vec2 v0 = q - a, v1 = q - b, v2 = q - c;
        auto seg = [](glm::vec2 v, glm::vec2 e) { return v - e * std::clamp(glm::dot(v, e) / glm::dot(e, e), 0.0f, 1.0f); };
        const glm::vec2 pq0 = seg(v0, e0), pq1 = seg(v1, e1), pq2 = seg(v2, e2);
        const float s = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
        const glm::vec2 d = glm::min(glm::min(glm::vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                              glm::vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                                     glm::vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
        return -std::sqrt(d.x) * (d.y > 0.0f ? 1.0f : -1.0f) - 0.12f;
    };
    const float left = ear(p, {-0.95f, 0.25f}, {-0.2f, 0.65f}, {-0.78f, 1.05f});
    const float right = ear(p, {0.95f, 0.25f}, {0.78f, 1.05f}, {0.2f, 0.65f});
    return SmoothMin(head, std::min(left, right), 0.12f);
}

glm::vec2 Gradient(const TrayMeshDef& def, glm::vec2 p) {
    const float e = 1e-3f;
    const glm::vec2 g{ToyOutlineDistance(def, p + glm::vec2(e, 0)) - ToyOutlineDistance(def, p - glm::vec2(e, 0)),
                      ToyOutlineDistance(def, p + glm::vec2(0, e)) - ToyOutlineDistance(def, p - glm::vec2(0, e))};
    const float len = glm::length(g);
    return len > 1e-9f ? g / len : glm::vec2(0.0f);
}

float HoleRadius(const TrayMeshDef& def) { return def.domeRadius * 0.92f; }
float DiscRadius(const TrayMeshDef& def) { return def.domeRadius + def.cell * 0.35f; }

}  // namespace

float ToyOutlineDistance(const TrayMeshDef& def, glm::vec2 p) {
    const float w = def.size.x, h = def.size.y;
    switch (def.shape) {
        case ToyShape::Round: return glm::length(p) - std::min(w, h) * 0.5f;
        case ToyShape::Square: return RoundedBox(p, {w * 0.5f, h * 0.5f}, std::min(w, h) * 0.2f);
        case ToyShape::Heart: {
            const float s = std::min(w / 1.207f, h / 1.104f);
            return UnitHeart(p / s + glm::vec2(0.0f, 0.552f)) * s;
        }
        case ToyShape::Star: {
            const float round = 0.08f;
            const float s = std::min(w / (1.902f + 2 * round), h / (1.809f + 2 * round));
            return (UnitStar(p / s + glm::vec2(0.0f, 0.0955f), 0.56f) - round) * s;
        }
        case ToyShape::Cat: {
            const float s = std::min(w / 2.2f, h / 2.45f);
            return UnitCat(p / s) * s;
        }
        case ToyShape::PhoneCase: {
            const float body = RoundedBox(p, {w * 0.5f, h * 0.5f}, w * 0.16f);
            // The camera window at the top left, cut through the case.
            const glm::vec2 cam{-w * 0.5f + w * 0.25f, h * 0.5f - w * 0.22f};
            const float window = RoundedBox(p - cam, {w * 0.15f, w * 0.12f}, w * 0.07f);
            return std::max(body, -window);
        }
    }
    return glm::length(p) - std::min(w, h) * 0.5f;
}

std::vector<glm::vec2> ToyBubbleLayout(const TrayMeshDef& def, float pitch, float margin, bool staggered) {
    std::vector<glm::vec2> out;
    // As many columns and rows as fit across the outline's box; the outline then keeps those inside.
    const float edge = 2.0f * (def.domeRadius + margin);
    const float rowStep = staggered ? pitch * 0.866f : pitch;
    const int nx = std::max(1, static_cast<int>((def.size.x - edge) / pitch) + 1);
    int ny = std::max(1, static_cast<int>((def.size.y - edge) / rowStep) + 1);
    // Staggered rows stay symmetric about the middle row, which is not shifted.
    if (staggered && ny % 2 == 0) --ny;
    for (int r = 0; r < ny; ++r) {
        const bool shifted = staggered && std::abs(r - (ny - 1) / 2) % 2 == 1;
        for (int c = 0; c < nx + (shifted ? 1 : 0); ++c) {
            const float fc = static_cast<float>(c) - static_cast<float>(nx - 1) * 0.5f - (shifted ? 0.5f : 0.0f);
            const glm::vec2 p{fc * pitch, (static_cast<float>(ny - 1) * 0.5f - static_cast<float>(r)) * rowStep};
            if (ToyOutlineDistance(def, p) < -(def.domeRadius + margin)) out.push_back(p);
        }
    }
    return out;
}

glm::vec3 BubbleSeat(const TrayMeshDef& def, int index, bool back) {
    const glm::vec2 p = def.bubbles.at(static_cast<std::size_t>(index));
    return {p.x, p.y, (back ? 0.5f : -0.5f) * def.thickness};
}

MeshRef MakeTrayBody(const TrayMeshDef& def) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "TrayBody";
    const float c = def.cell;
    const int nx = static_cast<int>(std::ceil(def.size.x / c)) + 2;
    const int ny = static_cast<int>(std::ceil(def.size.y / c)) + 2;
    const float x0 = -static_cast<float>(nx) * c * 0.5f;
    // The grid's top line, moved so that a grid line passes through gridLineY.
    const float y0 = def.gridLineY + std::ceil((static_cast<float>(ny) * c * 0.5f - def.gridLineY) / c) * c;
    auto corner = [&](int i, int j) { return glm::vec2(x0 + static_cast<float>(i) * c, y0 - static_cast<float>(j) * c); };
    auto middle = [&](int i, int j) { return corner(i, j) + glm::vec2(c, -c) * 0.5f; };
    const float hole = HoleRadius(def);
    auto wellOf = [&](int i, int j) {
        for (std::size_t b = 0; b < def.bubbles.size(); ++b)
            if (glm::length(middle(i, j) - def.bubbles[b]) < hole) return static_cast<int>(b);
        return -1;
    };

    // Cells of each face: inside the outline, and (the front always, the back unless the wells
    // are blind) outside every well.
    using Mask = std::vector<char>;
    auto cellsOf = [&](bool wells) {
        Mask m(static_cast<std::size_t>(nx * ny), 0);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                m[static_cast<std::size_t>(j * nx + i)] =
                    ToyOutlineDistance(def, middle(i, j)) < 0.0f && !(wells && wellOf(i, j) >= 0);
        // Two cells that touch only at a corner would pinch the surface there; fill in one of the
        // other two, one outside the wells if there is one (its corners then go onto the outline).
        auto at = [&](int i, int j) -> char& { return m[static_cast<std::size_t>(j * nx + i)]; };
        for (bool changed = true; changed;) {
            changed = false;
            for (int j = 1; j < ny; ++j)
                for (int i = 1; i < nx; ++i) {
                    const char a = at(i - 1, j - 1), b = at(i, j - 1), l = at(i - 1, j), d = at(i, j);
                    if (a && d && !b && !l) {
                        if (wellOf(i, j - 1) < 0) at(i, j - 1) = 1;
                        else at(i - 1, j) = 1;
                        changed = true;
                    } else if (b && l && !a && !d) {
                        if (wellOf(i - 1, j - 1) < 0) at(i - 1, j - 1) = 1;
                        else at(i, j) = 1;
                        changed = true;
                    }
                }
        }
        return m;
    };
    const Mask front = cellsOf(true);
    const Mask back = def.blindWells ? cellsOf(false) : front;
    auto kept = [&](const Mask& m, int i, int j) {
        return i >= 0 && j >= 0 && i < nx && j < ny && m[static_cast<std::size_t>(j * nx + i)];
    };

    // The corners of each face's cells. A corner beside a cell outside the outline goes onto the
    // outline, and one beside a well (on a face with wells) onto the well's circle, so edges and
    // wells are smooth rather than stepped.
    const int vx = nx + 1;
    const float halfT = def.thickness * 0.5f;
    const float bevel = std::max(2.0f * c, def.thickness * 0.9f);
    std::vector<int> well;  // per vertex: the well whose rim it is on, or -1
    auto corners = [&](const Mask& m, bool wells, float side) {
        std::vector<int> index(static_cast<std::size_t>(vx * (ny + 1)), -1);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                if (!kept(m, i, j)) continue;
                for (auto [di, dj] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                    const int ci = i + di, cj = j + dj;
                    int& id = index[static_cast<std::size_t>(cj * vx + ci)];
                    if (id >= 0) continue;
                    glm::vec2 p = corner(ci, cj);
                    bool onOutline = false;
                    int rim = -1;
                    for (int a = ci - 1; a <= ci; ++a)
                        for (int b = cj - 1; b <= cj; ++b) {
                            if (a < 0 || b < 0 || a >= nx || b >= ny || ToyOutlineDistance(def, middle(a, b)) >= 0.0f)
                                onOutline = true;
                            else if (wells && !kept(m, a, b) && wellOf(a, b) >= 0)
                                rim = wellOf(a, b);
                        }
                    if (onOutline) {
                        for (int k = 0; k < 4; ++k) p -= Gradient(def, p) * ToyOutlineDistance(def, p);
                        rim = -1;
                    } else if (rim >= 0) {
                        const glm::vec2 w = def.bubbles[static_cast<std::size_t>(rim)];
                        if (glm::length(p - w) > 1e-6f) p = w + (p - w) * (hole / glm::length(p - w));
                    }
                    // The rim rounds over from the face to the side.
                    const float edge = std::max(0.0f, -ToyOutlineDistance(def, p));
                    const float k = std::clamp(edge / bevel, 0.0f, 1.0f);
                    const float z = halfT * (0.35f + 0.65f * std::sqrt(1.0f - (1.0f - k) * (1.0f - k)));
                    id = static_cast<int>(mesh->vertices.size());
                    mesh->vertices.push_back({p.x, p.y, side * z});
                    well.push_back(rim);
                }
            }
        return index;
    };
    const std::vector<int> frontIndex = corners(front, true, -1.0f);
    const std::vector<int> backIndex = corners(back, !def.blindWells, 1.0f);
    std::vector<std::pair<int, int>> cornerOf(mesh->vertices.size());
    for (int k = 0; k < vx * (ny + 1); ++k) {
        if (frontIndex[static_cast<std::size_t>(k)] >= 0) cornerOf[static_cast<std::size_t>(frontIndex[static_cast<std::size_t>(k)])] = {k % vx, k / vx};
    }

    // Face towards -z; the back the other way round (y runs down the grid).
    std::unordered_set<std::uint64_t> directed;
    auto key = [](unsigned a, unsigned b) { return (static_cast<std::uint64_t>(a) << 32) | b; };
    auto faceCells = [&](const Mask& m, const std::vector<int>& index, bool isFront) {
        auto id = [&](int i, int j) { return static_cast<unsigned>(index[static_cast<std::size_t>(j * vx + i)]); };
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                if (!kept(m, i, j)) continue;
                const unsigned a = id(i, j), b = id(i + 1, j), l = id(i, j + 1), d = id(i + 1, j + 1);
                if (isFront) {
                    mesh->triangles.insert(mesh->triangles.end(), {a, b, l, b, d, l});
                    for (auto [u, w] : {std::pair{a, b}, {b, l}, {l, a}, {b, d}, {d, l}, {l, b}}) directed.insert(key(u, w));
                } else {
                    mesh->triangles.insert(mesh->triangles.end(), {a, l, b, b, l, d});
                }
            }
    };
    faceCells(front, frontIndex, true);
    const std::size_t frontTriangles = mesh->triangles.size();
    faceCells(back, backIndex, false);

    // Normals from the faces alone: the rim of a well and the outline shade as the face does,
    // and the walls (short, and inside the wells) take the shading of the edge they hang from.
    mesh->normals.assign(mesh->vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        const unsigned a = mesh->triangles[t], b = mesh->triangles[t + 1], d = mesh->triangles[t + 2];
        const glm::vec3 fn = glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[d] - mesh->vertices[a]);
        for (unsigned v : {a, b, d}) mesh->normals[v] += fn;
    }
    for (auto& nrm : mesh->normals) {
        const float len = glm::length(nrm);
        nrm = len > 1e-9f ? nrm / len : glm::vec3(0, 0, -1);
    }

    // Every front edge without a partner is on the outline or a well's rim. A wall joins it to
    // the back, or, in a blind well, down to the well's floor.
    const float floorZ = -halfT + def.thickness * 0.6f;
    std::vector<int> floorOf(mesh->vertices.size(), -1);
    std::vector<int> floorCentre(def.bubbles.size(), -1);
    auto addFloor = [&](glm::vec3 p) {
        mesh->vertices.push_back(p);
        mesh->normals.push_back({0, 0, -1});
        return static_cast<unsigned>(mesh->vertices.size() - 1);
    };
    for (std::size_t t = 0; t < frontTriangles; t += 3)
        for (int e = 0; e < 3; ++e) {
            const unsigned u = mesh->triangles[t + static_cast<std::size_t>(e)];
            const unsigned w = mesh->triangles[t + static_cast<std::size_t>((e + 1) % 3)];
            if (directed.contains(key(w, u))) continue;
            const int rim = well[u] >= 0 && well[u] == well[w] ? well[u] : -1;
            if (def.blindWells && rim >= 0) {
                for (unsigned v : {u, w})
                    if (floorOf[v] < 0) floorOf[v] = static_cast<int>(addFloor({mesh->vertices[v].x, mesh->vertices[v].y, floorZ}));
                int& centre = floorCentre[static_cast<std::size_t>(rim)];
                if (centre < 0) {
                    const glm::vec2 b = def.bubbles[static_cast<std::size_t>(rim)];
                    centre = static_cast<int>(addFloor({b.x, b.y, floorZ}));
                }
                const unsigned fu = static_cast<unsigned>(floorOf[u]), fw = static_cast<unsigned>(floorOf[w]);
                mesh->triangles.insert(mesh->triangles.end(), {w, u, fu, w, fu, fw, static_cast<unsigned>(centre), fw, fu});
                continue;
            }
            auto twin = [&](unsigned v) {
                const auto [ci, cj] = cornerOf[v];
                return static_cast<unsigned>(backIndex[static_cast<std::size_t>(cj * vx + ci)]);
            };
            const unsigned bu = twin(u), bw = twin(w);
            mesh->triangles.insert(mesh->triangles.end(), {w, u, bu, w, bu, bw});
        }
    return mesh;
}

MeshRef MakeBubbleMesh(const TrayMeshDef& def) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Bubble";
    const float r0 = def.domeRadius, rim = DiscRadius(def), H = def.domeHeight;
    auto dome = [&](float r) { return r >= r0 ? 0.0f : H * std::pow(1.0f - (r / r0) * (r / r0), 0.6f); };
    std::vector<float> radii;
    for (int k = 1; k <= kDomeRings; ++k) radii.push_back(r0 * std::sqrt(static_cast<float>(k) / kDomeRings));
    // A narrow flat ring just outside the dome keeps the crease's shading to the crease.
    radii.push_back(r0 + (rim - r0) * 0.2f);
    radii.push_back(rim);
    Mesh::BlendShape press;
    press.name = "Press";
    auto add = [&](glm::vec3 p, float sink) {
        mesh->vertices.push_back(p);
        // Pressed, the dome turns inside out into a dimple a little shallower than it was tall.
        press.deltaVertices.push_back({0.0f, 0.0f, sink});
        return static_cast<unsigned>(mesh->vertices.size() - 1);
    };
    const unsigned centre = add({0, 0, -H - kLift}, 1.7f * H);
    auto ring = [&](std::size_t k, int s) {
        return centre + 1 + static_cast<unsigned>(k * kSegments + static_cast<std::size_t>(s % kSegments));
    };
    for (float r : radii)
        for (int s = 0; s < kSegments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            const float d = dome(r);
            add({r * std::cos(a), r * std::sin(a), -d - kLift}, 1.7f * d);
        }
    const unsigned under = add({0, 0, 0.002f}, 0.0f);
    for (int s = 0; s < kSegments; ++s) {
        mesh->triangles.insert(mesh->triangles.end(), {centre, ring(0, s + 1), ring(0, s)});
        for (std::size_t k = 0; k + 1 < radii.size(); ++k)
            mesh->triangles.insert(mesh->triangles.end(), {ring(k, s), ring(k + 1, s + 1), ring(k + 1, s), ring(k, s),
                                                           ring(k, s + 1), ring(k + 1, s + 1)});
        // The underside closes the bubble; it faces into the slab and is never seen.
        const std::size_t last = radii.size() - 1;
        mesh->triangles.insert(mesh->triangles.end(), {under, ring(last, s), ring(last, s + 1)});
    }
    mesh->blendShapes.push_back(std::move(press));
    return mesh;
}

MeshRef MakeButtonMesh(float radius, float height, float depth) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "PushButton";
    // Rings from the top's centre out and down the side: (radius, z).
    const std::vector<glm::vec2> profile = {{0.0f, -height},          {radius * 0.55f, -height},
                                            {radius * 0.82f, -height * 0.97f}, {radius * 0.97f, -height * 0.85f},
                                            {radius, -height * 0.6f},  {radius, depth},
                                            {0.0f, depth}};
    auto vertex = [&](std::size_t k, int s) {
        if (k == 0) return 0u;
        if (k + 1 == profile.size()) return static_cast<unsigned>(1 + (profile.size() - 2) * kSegments);
        return static_cast<unsigned>(1 + (k - 1) * kSegments + static_cast<std::size_t>(s % kSegments));
    };
    mesh->vertices.push_back({0, 0, profile.front().y});
    for (std::size_t k = 1; k + 1 < profile.size(); ++k)
        for (int s = 0; s < kSegments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            mesh->vertices.push_back({profile[k].x * std::cos(a), profile[k].x * std::sin(a), profile[k].y});
        }
    mesh->vertices.push_back({0, 0, profile.back().y});
    for (int s = 0; s < kSegments; ++s) {
        mesh->triangles.insert(mesh->triangles.end(), {vertex(0, 0), vertex(1, s + 1), vertex(1, s)});
        for (std::size_t k = 1; k + 2 < profile.size(); ++k)
            mesh->triangles.insert(mesh->triangles.end(), {vertex(k, s), vertex(k + 1, s + 1), vertex(k + 1, s),
                                                           vertex(k, s), vertex(k, s + 1), vertex(k + 1, s + 1)});
        const std::size_t last = profile.size() - 2;
        mesh->triangles.insert(mesh->triangles.end(),
                               {vertex(profile.size() - 1, 0), vertex(last, s), vertex(last, s + 1)});
    }
    return mesh;
}
