#include "toys/TrayMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
struct Layout {
    int nx, ny;       // cells
    float step, w, h;
};

Layout LayoutOf(const TrayMeshDef& s) {
    const int sub = std::max(2, s.subdivisions);
    const int margin = std::max(2, static_cast<int>(std::lround(0.45f * static_cast<float>(sub))));
    Layout l;
    l.step = s.pitch / static_cast<float>(sub);
    l.nx = s.cols * sub + 2 * margin;
    l.ny = s.rows * sub + 2 * margin;
    l.w = static_cast<float>(l.nx) * l.step;
    l.h = static_cast<float>(l.ny) * l.step;
    return l;
}
}  // namespace

glm::vec3 TrayBubbleCentre(const TrayMeshDef& s, int index) {
    const int c = index % s.cols, r = index / s.cols;
    const float x = (static_cast<float>(c) - (static_cast<float>(s.cols) - 1.0f) * 0.5f) * s.pitch;
    const float y = ((static_cast<float>(s.rows) - 1.0f) * 0.5f - static_cast<float>(r)) * s.pitch;
    return {x, y, -s.thickness * 0.5f};
}

MeshRef MakePopitTrayMesh(const TrayMeshDef& s) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "PopitTray";
    const Layout l = LayoutOf(s);
    const int vx = l.nx + 1, vy = l.ny + 1;
    const int perSide = vx * vy;
    const int bubbles = s.cols * s.rows;
    const float halfT = s.thickness * 0.5f;
    const float bevel = std::max(l.step * 2.0f, s.cornerRadius * 0.6f);
    const float R = std::min(s.cornerRadius, std::min(l.w, l.h) * 0.5f);

    mesh->vertices.resize(static_cast<size_t>(perSide) * 2);
    mesh->colors.resize(mesh->vertices.size());
    mesh->blendShapes.resize(static_cast<size_t>(bubbles));
    for (int b = 0; b < bubbles; ++b) {
        mesh->blendShapes[static_cast<size_t>(b)].name = "Dome " + std::to_string(b);
        mesh->blendShapes[static_cast<size_t>(b)].deltaVertices.assign(mesh->vertices.size(), glm::vec3(0.0f));
    }
    auto colourOfRow = [&](int row) {
        if (s.rowColours.empty()) return glm::vec4(1.0f);
        return s.rowColours[static_cast<size_t>(std::clamp(row, 0, s.rows - 1)) % s.rowColours.size()];
    };
    for (int j = 0; j < vy; ++j) {
        for (int i = 0; i < vx; ++i) {
            glm::vec2 p{-l.w * 0.5f + static_cast<float>(i) * l.step, l.h * 0.5f - static_cast<float>(j) * l.step};
            float edge = std::min(l.w * 0.5f - std::fabs(p.x), l.h * 0.5f - std::fabs(p.y));
            // Round the corners: the square corner region maps onto a quarter disc.
            const glm::vec2 inner{l.w * 0.5f - R, l.h * 0.5f - R};
            if (std::fabs(p.x) > inner.x && std::fabs(p.y) > inner.y) {
                const glm::vec2 c{std::copysign(inner.x, p.x), std::copysign(inner.y, p.y)};
                glm::vec2 v = p - c;
                const float len = glm::length(v);
                if (len > 1e-6f) v *= std::max(std::fabs(v.x), std::fabs(v.y)) / len;
                p = c + v;
                edge = R - glm::length(v);
            }
            // The rim rounds over from the face to the back.
            const float k = std::clamp(edge / bevel, 0.0f, 1.0f);
            const float rim = halfT * (0.35f + 0.65f * std::sqrt(1.0f - (1.0f - k) * (1.0f - k)));
            // Which bubble this point belongs to, and how high its dome is here.
            const float fc = (p.x / s.pitch) + (static_cast<float>(s.cols) - 1.0f) * 0.5f;
            const float fr = (static_cast<float>(s.rows) - 1.0f) * 0.5f - (p.y / s.pitch);
            const int c = static_cast<int>(std::lround(fc)), r = static_cast<int>(std::lround(fr));
            float dome = 0.0f;
            int bubble = -1;
            if (c >= 0 && c < s.cols && r >= 0 && r < s.rows) {
                const glm::vec3 centre = TrayBubbleCentre(s, r * s.cols + c);
                const float d = glm::length(p - glm::vec2(centre)) / s.domeRadius;
                if (d < 1.0f) {
                    dome = s.domeHeight * std::pow(1.0f - d * d, 0.6f);
                    bubble = r * s.cols + c;
                }
            }
            const int row = std::clamp(static_cast<int>(std::lround(fr)), 0, s.rows - 1);
            glm::vec4 colour = colourOfRow(row);
            if (bubble >= 0) colour = glm::vec4(glm::min(glm::vec3(colour) * 1.06f + 0.03f, 1.0f), colour.a);
            const size_t top = static_cast<size_t>(j * vx + i), back = top + static_cast<size_t>(perSide);
            mesh->vertices[top] = {p.x, p.y, -rim - dome};
            mesh->vertices[back] = {p.x, p.y, rim};
            mesh->colors[top] = colour;
            mesh->colors[back] = glm::vec4(glm::vec3(colourOfRow(row)) * 0.94f, colour.a);
            if (bubble >= 0) {
                // Pressed: the dome turns into a dimple and bulges out of the back.
                auto& d = mesh->blendShapes[static_cast<size_t>(bubble)].deltaVertices;
                d[top] = {0, 0, dome * 1.75f};
                d[back] = {0, 0, dome * 0.95f};
            }
        }
    }
    auto idx = [&](int i, int j, int side) { return static_cast<unsigned>(side * perSide + j * vx + i); };
    for (int j = 0; j < l.ny; ++j)
        for (int i = 0; i < l.nx; ++i) {
            // Face towards -z, back towards +z (y runs down the grid, so the windings differ).
            const unsigned a = idx(i, j, 0), b = idx(i + 1, j, 0), c = idx(i, j + 1, 0), d = idx(i + 1, j + 1, 0);
            mesh->triangles.insert(mesh->triangles.end(), {a, b, c, b, d, c});
            const unsigned e = idx(i, j, 1), f = idx(i + 1, j, 1), g = idx(i, j + 1, 1), h = idx(i + 1, j + 1, 1);
            mesh->triangles.insert(mesh->triangles.end(), {e, g, f, f, g, h});
        }
    // The side wall joins the face's outline to the back's.
    std::vector<std::pair<int, int>> ring;
    for (int i = 0; i < l.nx; ++i) ring.push_back({i, 0});
    for (int j = 0; j < l.ny; ++j) ring.push_back({l.nx, j});
    for (int i = l.nx; i > 0; --i) ring.push_back({i, l.ny});
    for (int j = l.ny; j > 0; --j) ring.push_back({0, j});
    for (size_t k = 0; k < ring.size(); ++k) {
        const auto [i0, j0] = ring[k];
        const auto [i1, j1] = ring[(k + 1) % ring.size()];
        const unsigned a = idx(i0, j0, 0), b = idx(i1, j1, 0), c = idx(i0, j0, 1), d = idx(i1, j1, 1);
        mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
    }
    return mesh;
}
