// SceneDrawer: draws the current engine's scene: the world through the main camera (sprites,
// lines, meshes in sorting order, then particle effects), then every canvas in sorting order
// (images, texts, pressed and disabled controls, canvas-group fades, and particle effects placed on
// the canvas, in hierarchy order like its pictures). Reads the scene, changes nothing in it.
#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/desktop/MeshDrawer.h"
#include "platform/desktop/Painter.h"
#include "platform/desktop/ParticleDrawer.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/WorldView.h"

class Image;
class Text;
class Canvas;

class SceneDrawer {
public:
    explicit SceneDrawer(SDL_Renderer* renderer);

    // Draws into the renderer's current viewport (the canvas), `width` × `height` pixels.
    void Draw(int width, int height);
    Painter& painter() { return painter_; }
    // Grows whenever a picture's pixels went up to the renderer again.
    unsigned long uploads() const { return textures_.uploads(); }
    // After a frame is drawn: paints what it left out while the frame leaves time (see
    // TextureCache::PaintHeld).
    void PaintHeld(Uint64 frameBegan) { textures_.PaintHeld(frameBegan); }
    // True when the frame just drawn left pictures to paint in the frames after it.
    bool TakeHeldBack() { return textures_.TakeHeldBack(); }
    // Draw the next frame at full quality at once (it is drawn only once, for a picture).
    void SetEager(bool eager) { textures_.SetEager(eager); }
    // Call once a frame after drawing: drops caches of pictures and texts no longer used.
    void EndFrame();
    // A scene closed: the next frame drawn keeps only the pictures and texts it draws.
    void SceneChanged() {
        textures_.SceneChanged();
        texts_.SceneChanged();
    }
    // Drops every picture uploaded to the renderer (they go up again when next drawn).
    void LetGoOfUploads() { textures_.Clear(); }
    // After the frame to draw was signed, before it is drawn: uploads of what it no longer
    // draws go, but for the most lately drawn kKeepUndrawnBytes of them.
    void LetGoOfUndrawn() { textures_.LetGoUnwanted(kKeepUndrawnBytes); }
    static constexpr std::size_t kKeepUndrawnBytes = 512 * 1024;

private:
    void DrawWorld();
    void DrawCanvas(const Canvas& canvas, float scale);
    void DrawCanvasParticles(const ParticleSystem& ps, float scale);
    void DrawImage(const Image& img, const glm::vec2 corners[4], glm::vec4 colour, float scale);
    void DrawText(const Text& text, const glm::vec2 corners[4], glm::vec4 colour, float scale);
    void DrawSprite(const class SpriteRenderer& sr, const WorldView& view);
    void DrawLine(const class LineRenderer& lr, const WorldView& view);

    TextureCache textures_;
    TextCache texts_;
    Painter painter_;
    MeshDrawer meshes_;
    ParticleDrawer particles_;
    std::vector<SDL_Vertex> scratch_;
};
