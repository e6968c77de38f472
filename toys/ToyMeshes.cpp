/*
 * Computes the bubble, slab and ring meshes from their dimensions. Each builder lays its vertices
 * ring by ring and then joins neighbouring rings with triangles, using a small index function that
 * wraps at the end of a ring so the seam needs no doubled vertices. Towards the camera is -z, so
 * fronts have negative z, and the order of a triangle's corners decides which way it faces. The
 * builders share no state, and each call returns a new mesh.
 */
#include "toys/ToyMeshes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Front-facing triangles wind so that their normal points to -z (towards the camera).
void Quad(std::vector<unsigned>& t, unsigned a, unsigned b, unsigned c, unsigned d) {
    // a-b along one ring, c-d the same steps on the next ring.
    t.insert(t.end(), {a, c, b, b, c, d});
}

// The outline of a rounded rectangle shrunk by `inset`, counter-clockwise from the right side.
std::vector<glm::vec2> Outline(const SlabMeshDef& s, float inset) {
    // Limits the radius to half the shorter side, so the corner centres cannot cross: a 3 by 5
    // slab asking for 2 gets 1.5, with centres at x = 0 and y = ±1.
    const float r = std::clamp(s.cornerRadius, 0.0f, std::min(s.size.x, s.size.y) * 0.5f);
    const glm::vec2 c{s.size.x * 0.5f - r, s.size.y * 0.5f - r};
    const float ri = std::max(0.0f, r - inset);
    // The inset first uses up the corner radius, and what is left moves the corner centres
    // inwards: radius 0.2 with inset 0.3 gives sharp corners shifted by 0.1.
    const glm::vec2 ci{std::max(0.0f, c.x - std::max(0.0f, inset - r)), std::max(0.0f, c.y - std::max(0.0f, inset - r))};
    const int steps = std::max(1, s.cornerSteps);
    std::vector<glm::vec2> out;
    const glm::vec2 signs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // Yields 4 * (steps + 1) points whatever the inset, which is what lets MakeSlabMesh join rings
    // point to point. Both ends of each quarter are included; the straight sides run between one
    // quarter's last point and the next one's first.
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k <= steps; ++k) {
            const float a = (static_cast<float>(q) + static_cast<float>(k) / static_cast<float>(steps)) * std::numbers::pi_v<float> * 0.5f;
            out.push_back(ci * signs[q] + ri * glm::vec2(std::cos(a), std::sin(a)));
        }
    return out;
}
}  // namespace

MeshRef MakeBubbleMesh(const BubbleMeshDef& d) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Bubble";
    const int rings = std::max(2, d.rings), seg = std::max(6, d.segments);
    // Runs from -height at the middle to 0 at the foot, staying full in between: at half the
    // radius it still has about 84% of the height. The max keeps rounding at the foot from giving
    // pow a negative base, which would be NaN. The radius must not be 0.
    auto domeZ = [&](float r) { return -d.height * std::pow(std::max(0.0f, 1.0f - (r * r) / (d.radius * d.radius)), 0.6f); };
    // 0: apex; rings 1..rings of the dome (the last at its foot); the skirt; the bottom centre.
    mesh->vertices.push_back({0, 0, domeZ(0)});
    for (int i = 1; i <= rings + 1; ++i) {
        const float r = i <= rings ? d.radius * static_cast<float>(i) / static_cast<float>(rings) : d.radius + d.skirt;
        for (int k = 0; k < seg; ++k) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(seg);
            mesh->vertices.push_back({r * std::cos(a), r * std::sin(a), i <= rings ? domeZ(r) : 0.0f});
        }
    }
    // Taken before the push, so it is the index of the bottom centre.
    const unsigned bottom = static_cast<unsigned>(mesh->vertices.size());
    mesh->vertices.push_back({0, 0, 0.01f});
    // Rings count from 1 because vertex 0 is the apex. With 6 segments, at(2, 6) wraps to 7, the
    // first vertex of ring 2.
    auto at = [&](int ring, int k) { return static_cast<unsigned>(1 + (ring - 1) * seg + (k % seg)); };
    for (int k = 0; k < seg; ++k) mesh->triangles.insert(mesh->triangles.end(), {0u, at(1, k + 1), at(1, k)});
    for (int i = 1; i <= rings; ++i)
        for (int k = 0; k < seg; ++k)
            mesh->triangles.insert(mesh->triangles.end(), {at(i, k), at(i, k + 1), at(i + 1, k), at(i, k + 1),
                                                           at(i + 1, k + 1), at(i + 1, k)});
    // The opposite corner order to the apex fan, so the underside faces away from the camera.
    for (int k = 0; k < seg; ++k) mesh->triangles.insert(mesh->triangles.end(), {bottom, at(rings + 1, k), at(rings + 1, k + 1)});

    // The press: the dome sinks past its foot into a dimple and the bottom bulges out behind.
    Mesh::BlendShape press;
    press.name = "Press";
    press.deltaVertices.assign(mesh->vertices.size(), glm::vec3(0.0f));
    // At full weight a vertex ends at z * (1 - press): with height 0.15 and press 1.5 the apex
    // goes from -0.15 to 0.075, while the foot and skirt, at 0, stay put.
    for (size_t i = 0; i < mesh->vertices.size(); ++i) press.deltaVertices[i].z = -mesh->vertices[i].z * d.press;
    // Must follow the loop, which has already written a delta for this vertex.
    press.deltaVertices[bottom].z = d.height * 0.6f;
    mesh->blendShapes.push_back(std::move(press));
    return mesh;
}

MeshRef MakeSlabMesh(const SlabMeshDef& s) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Slab";
    // Stopping the bevel at 90% of the thickness keeps its start in front of the back edge.
    const float h = s.thickness * 0.5f, b = std::clamp(s.bevel, 0.0f, s.thickness * 0.9f);
    // Rings from the back to the front: the back edge, where the bevel starts, two steps round it.
    const struct { float inset, z; } profile[] = {{0.0f, h}, {0.0f, -h + b}, {b * 0.3f, -h + b * 0.3f}, {b, -h}};
    // Must equal the number of profile entries, as the wall and cap indices count on it.
    const int rings = 4;
    int n = 0;
    for (const auto& p : profile) {
        const auto ring = Outline(s, p.inset);
        n = static_cast<int>(ring.size());
        for (glm::vec2 q : ring) mesh->vertices.push_back({q.x, q.y, p.z});
    }
    // The caps are rings shrinking to the middle: small triangles keep the depth order right where
    // keys and bubbles sit on a face.
    constexpr int kCapRings = 10;
    auto cap = [&](int edgeRing, float z, bool front) {
        const unsigned base = static_cast<unsigned>(mesh->vertices.size());  // the first inner ring
        for (int j = 1; j < kCapRings; ++j) {
            const float k = 1.0f - static_cast<float>(j) / kCapRings;
            for (int q = 0; q < n; ++q) {
                // Copied, not referenced, because the push below may reallocate the vertex list.
                const glm::vec3 e = mesh->vertices[static_cast<size_t>(edgeRing * n + q)];
                mesh->vertices.push_back({e.x * k, e.y * k, z});
            }
        }
        const unsigned centre = static_cast<unsigned>(mesh->vertices.size());
        mesh->vertices.push_back({0, 0, z});
        // Ring 0 is the wall's own edge ring, so cap and wall share those vertices; the inner
        // rings start at base.
        auto ringAt = [&](int j, int q) {
            return j == 0 ? static_cast<unsigned>(edgeRing * n + q % n) : base + static_cast<unsigned>((j - 1) * n + q % n);
        };
        for (int j = 0; j + 1 < kCapRings; ++j)
            for (int q = 0; q < n; ++q) {
                const unsigned a = ringAt(j, q), b = ringAt(j, q + 1), c = ringAt(j + 1, q), d = ringAt(j + 1, q + 1);
                if (front) mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
                else mesh->triangles.insert(mesh->triangles.end(), {a, b, c, b, d, c});
            }
        for (int q = 0; q < n; ++q) {
            const unsigned a = ringAt(kCapRings - 1, q), b = ringAt(kCapRings - 1, q + 1);
            if (front) mesh->triangles.insert(mesh->triangles.end(), {centre, b, a});
            else mesh->triangles.insert(mesh->triangles.end(), {centre, a, b});
        }
    };
    auto at = [&](int ring, int k) { return static_cast<unsigned>(ring * n + (k % n)); };
    for (int r = 0; r + 1 < rings; ++r)
        for (int k = 0; k < n; ++k) Quad(mesh->triangles, at(r, k), at(r, k + 1), at(r + 1, k), at(r + 1, k + 1));
    // The caps come after all the wall rings, whose vertices must fill the first rings * n places.
    // Each z matches its edge ring, and the flag flips the winding for the back.
    cap(rings - 1, -h, true);
    cap(0, h, false);
    return mesh;
}

// Sweeps a circle of radius tube round the z axis, so the outer edge reaches radius + tube. Keep
// tube below radius, or the hole closes.
MeshRef MakeRingMesh(float radius, float tube, int segments, int sides) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Ring";
    segments = std::max(6, segments);
    sides = std::max(3, sides);
    for (int i = 0; i < segments; ++i) {
        const float u = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        for (int j = 0; j < sides; ++j) {
            const float v = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(sides);
            const float r = radius + tube * std::cos(v);
            mesh->vertices.push_back({r * std::cos(u), r * std::sin(u), tube * std::sin(v)});
        }
    }
    // Wraps both ways, closing the ring and the tube: with 6 segments, at(6, j) is at(0, j).
    auto at = [&](int i, int j) { return static_cast<unsigned>((i % segments) * sides + (j % sides)); };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j)
            mesh->triangles.insert(mesh->triangles.end(),
                                   {at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
    return mesh;
}
