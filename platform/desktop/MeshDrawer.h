// MeshDrawer: meshes and skinned meshes (blend-shape weights applied on the CPU), lit with one
// soft key light, ambient and a glossy highlight, drawn as depth-sorted triangles. Triangles of
// every mesh handed to one batch are sorted together, far to near.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/desktop/Painter.h"
#include "platform/desktop/WorldView.h"
#include "platform/render/Renderers.h"

class MeshDrawer {
public:
    void Begin();
    void Add(const Renderer& renderer, const WorldView& view);
    void Flush(Painter& painter);

private:
    // Whether every edge of the mesh is shared by exactly two triangles: the back faces of a
    // closed mesh are always hidden, so they need not be drawn.
    bool Closed(const MeshRef& mesh);
    struct Closure {
        std::weak_ptr<Mesh> mesh;
        size_t triangles = 0, vertices = 0;
        bool closed = false;
    };
    std::map<const Mesh*, Closure> closed_;
    std::vector<glm::vec3> world_;
    bool opaque_ = true;
    struct Tri {
        float depth;
        int first;  // index of its first vertex in verts_
    };
    std::vector<SDL_Vertex> verts_;
    std::vector<Tri> tris_;
    std::vector<glm::vec3> pos_, nrm_;
    std::vector<SDL_Vertex> sorted_;
};
