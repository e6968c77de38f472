// Texture2D and Sprite: pictures as data. Pixels are RGBA8, premultiplied alpha is NOT used
// (straight alpha), row 0 is the TOP row. Assets are shared (shared_ptr) and never destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class Texture2D {
public:
    Texture2D(int width, int height, std::string name = {});
    // A picture made when its pixels are first wanted (drawn, read or saved): `make` fills them.
    // A screen holding many pictures it may never show pays only for those it shows.
    using Maker = std::function<void(Texture2D&)>;
    Texture2D(int width, int height, std::string name, Maker make);
    // False while a picture made on demand was not wanted yet (or was let go since).
    bool made() const { return pixels_.size() > 0 || width_ == 0 || height_ == 0 || !make_; }
    // True for a picture made on demand whose pixels nobody changed since: it can let go of them
    // and make the same ones again when next wanted.
    bool CanRemake() const { return make_ && version_ == madeVersion_; }
    // Lets go of the pixels of such a picture (a renderer that keeps its own copy); false when
    // the pixels cannot be made again, and then they stay.
    bool Forget();
    // For a maker: takes the pixels of `other`, a picture of the same size (no copy is made).
    void AdoptPixels(Texture2D& other);
    // For a picture made on demand that is not made now: takes the pixels of `other`, the same
    // picture made elsewhere, as the ones its maker makes (nothing changed: no new version).
    void AdoptMade(Texture2D& other);
    // From now on this picture, as it stands, can be let go of and made again by `make`.
    void SetMaker(Maker make) {
        make_ = std::move(make);
        madeVersion_ = version_;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    // Pixel access; x from the left, y from the top. Colours are 0..1 RGBA.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::vec4 rgba);
    std::uint8_t* data() {
        Make();
        return pixels_.data();
    }
    const std::uint8_t* data() const {
        Make();
        return pixels_.data();
    }
    // Bumped whenever pixels change, so a renderer can re-upload.
    unsigned long version() const { return version_; }
    void MarkChanged() { ++version_; }

    // PNG bytes (zlib where the build has it, else stb_image_write); empty on failure.
    std::vector<std::uint8_t> EncodeToPNG() const;
    bool SavePNG(const std::string& path) const;

private:
    void Make() const {
        if (made()) return;
        if (making_) {
            // A maker writing its pixels: they start clear.
            pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
            return;
        }
        MakeNow();
    }
    void MakeNow() const;
    int width_, height_;
    std::string name_;
    mutable std::vector<std::uint8_t> pixels_;
    Maker make_;  // kept, so a picture let go of can be made again
    unsigned long version_ = 1;
    mutable unsigned long madeVersion_ = 1;
    mutable bool making_ = false;
};

// A picture's rows where they lie in memory, `pitch` bytes apart: four bytes a pixel in RGBA
// order, or with `opaqueArgb` one native 32-bit 0xAARRGGBB word a pixel taken as opaque (a
// renderer's frame). PNGs are written straight from them, with no copy of the picture.
struct PixelRows {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t pitch = 0;
    bool opaqueArgb = false;
};
// Row y of `rows` as four bytes a pixel in RGBA order (an opaque frame's alpha as 255).
void RgbaRow(const PixelRows& rows, int y, std::uint8_t* out);
// PNG bytes of `rows` (empty on failure); SavePng writes them to `path`.
std::vector<std::uint8_t> EncodePng(const PixelRows& rows);
bool SavePng(const PixelRows& rows, const std::string& path);

// A rectangle of a texture with a pivot and a world scale.
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    glm::vec4 rect{0, 0, 0, 0};          // x, y (from the top left), width, height in pixels
    glm::vec2 pivot{0.5f, 0.5f};         // 0..1 within rect, (0,0) bottom left
    float pixelsPerUnit = 100.0f;
    std::string name;
    // 9-slice borders in pixels (left, bottom, right, top) for UI panels; zero for none.
    glm::vec4 border{0, 0, 0, 0};

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> tex, float pixelsPerUnit = 100.0f,
                                               glm::vec2 pivot = {0.5f, 0.5f});
    glm::vec2 sizeInUnits() const { return {rect.z / pixelsPerUnit, rect.w / pixelsPerUnit}; }
};
using SpriteRef = std::shared_ptr<Sprite>;
