// Painter: the drawing primitives the runtime's drawers share, over one SDL_Renderer whose
// viewport is the canvas. Pixel coordinates are the canvas's, origin top left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/desktop/TextCache.h"
#include "platform/desktop/TextureCache.h"
#include "platform/render/Texture2D.h"

SDL_Color ToSdlColor(glm::vec4 c);

class Painter {
public:
    Painter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
        : renderer_(renderer), textures_(textures), texts_(texts) {}

    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    int width() const { return w_; }
    int height() const { return h_; }
    void SetSize(int w, int h) { w_ = w; h_ = h; }

    // A sprite (or any rectangle of a texture, uv in 0..1 from the top left) on a quad given by
    // its corners top-left, top-right, bottom-right, bottom-left in pixels. Axis-aligned quads
    // take the fast copy path; others become two textured triangles.
    void TexturedQuad(SDL_Texture* tex, const glm::vec2 corners[4], glm::vec4 uv, glm::vec4 colour);
    // The same for a picture of the game (steady sizes get resampled copies, opaque ones no blending).
    void PictureQuad(const std::shared_ptr<Texture2D>& tex, const glm::vec2 corners[4], glm::vec4 uv, glm::vec4 colour);
    void SpriteQuad(const Sprite& sprite, const glm::vec2 corners[4], glm::vec4 colour);
    // A 9-slice sprite stretched over the axis-aligned rectangle (x, y, w, h), borders scaled by
    // `borderScale` pixels per sprite pixel.
    void SlicedSprite(const Sprite& sprite, glm::vec4 rect, float borderScale, glm::vec4 colour);
    // Solid shapes.
    void FillRect(glm::vec4 rect, glm::vec4 colour);
    void FillRoundedRect(glm::vec4 rect, float radius, glm::vec4 colour);
    void FillCircle(glm::vec2 centre, float radius, glm::vec4 colour, int segments = 24);
    void FillTriangles(const std::vector<SDL_Vertex>& vertices);
    // Text centred vertically in `rect`, aligned across it; wraps when wider than the rect.
    void DrawText(const std::string& text, glm::vec4 rect, float px, bool bold, TextCache::Align align,
                  glm::vec4 colour, glm::vec4 outline = {0, 0, 0, 0});

    // One line of text shrunk (down to a readable minimum) until it fits the rect's width; for
    // labels on buttons whose words the painter does not choose.
    void DrawLabel(const std::string& text, glm::vec4 rect, float px, bool bold, glm::vec4 colour);

    // Textured triangles (a radial fill), drawn untinted.
    void TexturedTriangles(SDL_Texture* tex, const std::vector<SDL_Vertex>& vertices);

    // The sprite's uv rectangle in its texture.
    static glm::vec4 SpriteUV(const Sprite& sprite);

    // Signing: between Begin and End nothing reaches the renderer and no cache changes; each
    // primitive mixes what it would draw (pictures by identity and version, texts by their words)
    // into one number, so two frames that would show the same picture sign the same.
    void BeginSignature();
    // While signing, also gather the texts the frame will draw (until the signature ends): they
    // are then made on workers while the new screen's pictures are still painting and drawing.
    void WarmTexts() { warming_ = true; }
    std::uint64_t EndSignature();
    bool signing() const { return signing_; }
    template <class T>
    void Sign(const T& value) { SignBytes(&value, sizeof value); }
    void SignBytes(const void* data, std::size_t size);
    void SignText(const std::string& text) {
        Sign(text.size());
        SignBytes(text.data(), text.size());
    }
    void SignPicture(const std::shared_ptr<Texture2D>& pic) {
        textures_.Want(pic.get());
        Sign(pic.get());
        Sign(pic ? pic->version() : 0UL);
    }

private:
    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& texts_;
    int w_ = 0, h_ = 0;
    bool signing_ = false;
    bool warming_ = false;
    std::vector<TextCache::Wanted> wanted_;  // the texts a warming signature met
    std::uint64_t signature_ = 0;
};
