// The render model as data. Drawing (the desktop runtime) reads these and changes nothing.
//
// World renderers (SpriteRenderer, LineRenderer, MeshRenderer, SkinnedMeshRenderer, ParticleSystem)
// are drawn by the main camera, in sortingOrder then hierarchy order. UI (Graphic subclasses under
// a Canvas) is drawn over the world, in canvas sortingOrder then hierarchy order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Texture2D.h"

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture2D> mainTexture;
};
using MaterialRef = std::shared_ptr<Material>;

class Renderer : public Behaviour {
public:
    int sortingOrder = 0;
    std::vector<MaterialRef> materials;
    MaterialRef material() const { return materials.empty() ? nullptr : materials[0]; }
};

class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    glm::vec4 color{1.0f};  // tint and alpha
    bool flipX = false, flipY = false;
    glm::vec2 drawSize{0.0f};  // when non-zero: drawn at this world size instead of the sprite's
};

class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    glm::vec4 startColor{1.0f}, endColor{1.0f};
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, glm::vec3 p) { if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p; }
    glm::vec3 GetPosition(int i) const { return positions.at(static_cast<size_t>(i)); }
};

// A triangle mesh with optional blend shapes (per-vertex position deltas).
struct Mesh {
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;  // optional per-vertex colour
    std::vector<unsigned> triangles;
    struct BlendShape {
        std::string name;
        std::vector<glm::vec3> deltaVertices;
        std::vector<glm::vec3> deltaNormals;
    };
    std::vector<BlendShape> blendShapes;
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int GetBlendShapeIndex(const std::string& name) const;
    void RecalculateNormals();
};
using MeshRef = std::shared_ptr<Mesh>;

class MeshRenderer : public Renderer {
public:
    MeshRef mesh;
};

class SkinnedMeshRenderer : public Renderer {
public:
    MeshRef sharedMesh;
    // Weights 0..100 per blend shape (index-parallel to the mesh's shapes).
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    const std::vector<float>& blendShapeWeights() const { return weights_; }

private:
    std::vector<float> weights_;
};

// Particle effects: confetti, star bursts, pea bursts. The runtime simulates and draws them; the
// model keeps only what the game controls.
class ParticleSystem : public Behaviour {
public:
    enum class Style { Confetti, Stars, Peas, Sparkle };
    Style style = Style::Confetti;
    std::vector<glm::vec4> palette;  // empty: the default rainbow
    float duration = 2.0f;
    int burstCount = 60;
    bool loop = false;
    bool playOnAwake = false;
    float scale = 1.0f;  // world size of a particle
    void Play();
    void Stop();
    void Clear();
    // Playing from Play until Stop, or until `duration` seconds have passed for one that does not loop.
    bool isPlaying() const;
    void OnEnable() override;  // plays when playOnAwake
    double playStartTime() const { return playStart_; }  // unscaled time of the last Play
    unsigned playCount() const { return playCount_; }

private:
    bool playing_ = false;
    double playStart_ = 0.0;
    unsigned playCount_ = 0;
};
