/*
 * Lights and projects meshes on the CPU and draws them as flat 2D triangles. Begin empties the
 * batch, Add appends one mesh at a time to verts_ and tris_, and Flush sorts the triangles of the
 * whole batch, hands them to the painter and starts the next batch. There is no depth buffer, so
 * drawing order alone decides what hides what. The working buffers are members so their memory is
 * reused, and the closed_ cache outlives the batches.
 */
#include "platform/desktop/MeshDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

void MeshDrawer::Begin() {
    verts_.clear();
    tris_.clear();
    opaque_ = true;
}

bool MeshDrawer::Closed(const MeshRef& mesh) {
    auto& c = closed_[mesh.get()];
    // The map is keyed by address, which a new mesh may reuse after the old one dies; the weak
    // pointer tells the two apart. The counts catch a mesh that has grown or shrunk since, while
    // an edit that keeps both counts keeps the cached answer.
    if (c.mesh.lock() == mesh && c.triangles == mesh->triangles.size() && c.vertices == mesh->vertices.size())
        return c.closed;
    std::map<std::pair<unsigned, unsigned>, int> edges;
    const auto& t = mesh->triangles;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            unsigned a = t[i + static_cast<size_t>(k)], b = t[i + static_cast<size_t>((k + 1) % 3)];
            // Neighbouring triangles usually run along their common edge in opposite directions,
            // so the ends are ordered to count both under one key. A cube with 8 shared corners
            // has 12 triangles and 36 edge uses, which make 18 edges used twice: closed. With
            // separate corners for each face, the edges between faces count once and it is open.
            if (a > b) std::swap(a, b);
            ++edges[{a, b}];
        }
    bool closed = !edges.empty();
    for (auto& [e, n] : edges)
        if (n != 2) {
            closed = false;
            break;
        }
    c = Closure{mesh, t.size(), mesh->vertices.size(), closed};
    return closed;
}

void MeshDrawer::Add(const Renderer& r, const WorldView& view) {
    MeshRef meshRef;
    const std::vector<float>* weights = nullptr;
    if (auto* mr = dynamic_cast<const MeshRenderer*>(&r)) meshRef = mr->mesh;
    if (auto* sr = dynamic_cast<const SkinnedMeshRenderer*>(&r)) {
        meshRef = sr->sharedMesh;
        weights = &sr->blendShapeWeights();
    }
    const Mesh* mesh = meshRef.get();
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return;
    const size_t n = mesh->vertices.size();
    // Blend shapes are added to copies, since the mesh itself may be shared by several renderers.
    pos_.assign(mesh->vertices.begin(), mesh->vertices.end());
    const bool haveNormals = mesh->normals.size() == n;
    if (haveNormals) nrm_.assign(mesh->normals.begin(), mesh->normals.end());
    else nrm_.assign(n, glm::vec3(0.0f));
    // Blend shapes: weights are 0..100.
    if (weights) {
        for (size_t s = 0; s < mesh->blendShapes.size() && s < weights->size(); ++s) {
            const float w = (*weights)[s] / 100.0f;
            if (std::fabs(w) < 1e-4f) continue;
            const auto& shape = mesh->blendShapes[s];
            for (size_t i = 0; i < n && i < shape.deltaVertices.size(); ++i) pos_[i] += w * shape.deltaVertices[i];
            if (haveNormals)
                for (size_t i = 0; i < n && i < shape.deltaNormals.size(); ++i) nrm_[i] += w * shape.deltaNormals[i];
        }
    }
    // Moved vertices without their own normal deltas get normals from their faces.
    const bool faceNormals = !haveNormals ||
                             (weights && std::any_of(mesh->blendShapes.begin(), mesh->blendShapes.end(),
                                                     [](const Mesh::BlendShape& b) { return b.deltaNormals.empty(); }));
    // One shape without normal deltas is enough to come here, whatever its weight, and the mesh's
    // own normals are then replaced. The cross product is left at its full length, twice the
    // triangle's area, so large faces pull a shared vertex's normal harder than small ones.
    if (faceNormals) {
        std::fill(nrm_.begin(), nrm_.end(), glm::vec3(0.0f));
        for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
            const unsigned a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            const glm::vec3 fn = glm::cross(pos_[b] - pos_[a], pos_[c] - pos_[a]);
            nrm_[a] += fn;
            nrm_[b] += fn;
            nrm_[c] += fn;
        }
    }
    const glm::mat4 m = r.transform()->localToWorldMatrix();
    // Under uneven scale the plain matrix would tilt normals off their surface; the inverse
    // transpose keeps them perpendicular to it.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    glm::vec4 base{1.0f};
    if (auto mat = r.material()) base = mat->color;
    const bool vcol = mesh->colors.size() == n;

    // One key light from the upper left, in front; a dim fill from behind keeps back sides readable.
    const glm::vec3 key = glm::normalize(-view.cameraForward * 0.9f + view.cameraUp * 0.8f - view.cameraRight * 0.5f);
    const glm::vec3 fill = glm::normalize(view.cameraForward * 0.3f - view.cameraUp * 0.5f + view.cameraRight * 0.6f);
    // Earlier meshes of the batch already sit in verts_, so this mesh's index 0 is at first, and
    // its triangle indices are offset by that.
    const size_t first = verts_.size();
    const bool cull = Closed(meshRef);
    world_.resize(n);
    std::vector<glm::vec2> px(n);
    std::vector<float> depth(n);
    std::vector<char> ok(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 wp = glm::vec3(m * glm::vec4(pos_[i], 1.0f));
        world_[i] = wp;
        glm::vec3 wn = nm * nrm_[i];
        const float len = glm::length(wn);
        // A normal with no length, as on a vertex that no triangle uses, is turned towards the
        // camera, because dividing by zero would spoil the colour.
        wn = len > 1e-8f ? wn / len : -view.cameraForward;
        const glm::vec3 toEye = view.orthographic ? -view.cameraForward : glm::normalize(view.cameraPos - wp);
        if (glm::dot(wn, toEye) < 0.0f) wn = -wn;  // two-sided: light the side we see
        // A vertex that fails to project still gets its entry in verts_, so the indices stay
        // aligned; the triangles that use it are dropped below.
        ok[i] = view.Project(wp, px[i], depth[i]);
        const float lambert = std::max(0.0f, glm::dot(wn, key));
        const float back = std::max(0.0f, glm::dot(wn, fill));
        const glm::vec3 h = glm::normalize(key + toEye);
        // Powers by multiplication: x^28 = x^16 x^8 x^4, and the rim's cube (every vertex, every frame).
        const float s1 = std::max(0.0f, glm::dot(wn, h)), s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4;
        const float specular = s8 * s8 * s8 * s4;
        const float r1 = 1.0f - std::max(0.0f, glm::dot(wn, toEye));
        const float rim = r1 * r1 * r1;
        glm::vec4 c = base * (vcol ? mesh->colors[i] : glm::vec4(1.0f));
        // One translucent vertex makes Flush blend the whole batch.
        if (c.a < 0.999f) opaque_ = false;
        // Facing the key light squarely gives 0.58 + 0.5 = 1.08 of the base colour, which the
        // clamp then limits. Highlight and rim are added without the base colour, so they shine
        // white on a mesh of any colour.
        glm::vec3 lit = glm::vec3(c) * (0.58f + 0.5f * lambert + 0.1f * back) + glm::vec3(0.35f * specular + 0.08f * rim);
        lit = glm::clamp(lit, 0.0f, 1.0f);
        verts_.push_back(SDL_Vertex{{px[i].x, px[i].y}, ToSdlColor(glm::vec4(lit, c.a)), {0, 0}});
    }
    // Triangles refer to this mesh's vertices; copy out per triangle when sorted.
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        const unsigned a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
        if (a >= n || b >= n || c >= n || !ok[a] || !ok[b] || !ok[c]) continue;
        // Skip triangles seen edge-on or of no size.
        const glm::vec2 e1 = px[b] - px[a], e2 = px[c] - px[a];
        // This is twice the area in pixels, so triangles under 0.025 square pixels are dropped.
        if (std::fabs(e1.x * e2.y - e1.y * e2.x) < 0.05f) continue;
        if (cull) {
            const glm::vec3 fn = glm::cross(world_[b] - world_[a], world_[c] - world_[a]);
            const glm::vec3 toEye = view.orthographic ? -view.cameraForward : view.cameraPos - world_[a];
            if (glm::dot(fn, toEye) <= 0.0f) continue;
        }
        // The index is read before the three copies are pushed, so it points at the first of them.
        // The shared vertices before them serve only as a source; the copies are what Flush draws,
        // which lets one triangle be evened out without changing its neighbours.
        tris_.push_back({(depth[a] + depth[b] + depth[c]) / 3.0f, static_cast<int>(verts_.size())});
        SDL_Vertex va = verts_[first + a], vb = verts_[first + b], vc = verts_[first + c];
        // Nearly even shading is drawn even: the software renderer fills one-colour triangles
        // far faster than it blends three colours, and a step of a few levels cannot be seen.
        auto near = [](SDL_Color x, SDL_Color y) {
            return std::abs(x.r - y.r) <= 4 && std::abs(x.g - y.g) <= 4 && std::abs(x.b - y.b) <= 4 && x.a == y.a;
        };
        // All three pairs are compared because nearness does not carry over: reds of 0, 4 and 8
        // pass the first two tests, but the ends differ by 8.
        if (near(va.color, vb.color) && near(vb.color, vc.color) && near(va.color, vc.color)) {
            const SDL_Color even{static_cast<Uint8>((va.color.r + vb.color.r + vc.color.r) / 3),
                                 static_cast<Uint8>((va.color.g + vb.color.g + vc.color.g) / 3),
                                 static_cast<Uint8>((va.color.b + vb.color.b + vc.color.b) / 3), va.color.a};
            va.color = vb.color = vc.color = even;
        }
        verts_.push_back(va);
        verts_.push_back(vb);
        verts_.push_back(vc);
    }
}

void MeshDrawer::Flush(Painter& painter) {
    if (tris_.empty()) return;
    // Depths are averages over three corners. The stable sort keeps triangles of equal depth in
    // the order they were added, so they do not flicker between frames.
    std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
    sorted_.clear();
    sorted_.reserve(tris_.size() * 3);
    for (const Tri& t : tris_) {
        sorted_.push_back(verts_[static_cast<size_t>(t.first)]);
        sorted_.push_back(verts_[static_cast<size_t>(t.first) + 1]);
        sorted_.push_back(verts_[static_cast<size_t>(t.first) + 2]);
    }
    // Opaque meshes need no blending, which the software renderer does per pixel.
    if (opaque_) SDL_SetRenderDrawBlendMode(painter.renderer(), SDL_BLENDMODE_NONE);
    painter.FillTriangles(sorted_);
    // Blending is the mode that the painter's own fills leave behind, so it is put back for the
    // draws that follow.
    if (opaque_) SDL_SetRenderDrawBlendMode(painter.renderer(), SDL_BLENDMODE_BLEND);
    // Empties the batch and sets opaque_ again, so a translucent mesh does not slow the next one.
    Begin();
}
