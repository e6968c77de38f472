// The render model's few behaviours: mesh normals and blend shapes, blend-shape weights, and the
// play state of particle effects (the runtime simulates and draws the particles themselves).
#include "platform/render/Renderers.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/services/Debug.h"

// Names are compared in index order, so of two shapes with the same name the first wins. The -1
// for no match reads as weight 0 in GetBlendShapeWeight and is refused with an error by
// SetBlendShapeWeight.
int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::RecalculateNormals() {
    // Area-weighted face normals summed at each vertex (the cross product's length is the weight).
    normals.assign(vertices.size(), glm::vec3(0.0f));
    // Leftover indices that form no full triangle are ignored: of 7, only the first 6 are read.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const unsigned a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex in no valid triangle, or whose face normals cancel out, has length 0; +z avoids
        // dividing by it.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 0.0f, 1.0f);
    }
}

// weights_ stays empty until the first successful set, so a valid shape may have no entry yet and
// reads as 0.
float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    const int count = sharedMesh ? sharedMesh->blendShapeCount() : 0;
    if (index < 0 || index >= count) {
        Debug::LogError("SkinnedMeshRenderer::SetBlendShapeWeight: index " + std::to_string(index) +
                        " is out of range (the mesh has " + std::to_string(count) + " blend shapes)");
        return;
    }
    // Grows to the whole shape count at once, keeping earlier weights; it never shrinks, even if
    // sharedMesh later has fewer shapes.
    if (weights_.size() < static_cast<std::size_t>(count)) weights_.resize(static_cast<std::size_t>(count), 0.0f);
    weights_[static_cast<std::size_t>(index)] = weight;
}

void ParticleSystem::Play() {
    playing_ = true;
    playStart_ = Time::unscaledTime();
    ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { playing_ = false; }

// playing_ stays true after a one-shot effect runs out; the clock decides. Started at 10 with
// duration 2, it plays at 11.9 but not at 12.
bool ParticleSystem::isPlaying() const {
    return playing_ && (loop || Time::unscaledTime() - playStart_ < static_cast<double>(duration));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}
