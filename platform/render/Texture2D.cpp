#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#ifdef KELVARO_PNG_ZLIB
#include <cstdlib>

#include <zlib.h>

namespace {
// PNG pictures are deflated by zlib at its fastest level: stb's own deflate took a third of a
// scripted start's time for one screenshot; zlib writes the same pixels in a sixth of that, and
// smaller.
unsigned char* ZlibCompress(const unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));  // stb frees it
    if (!out) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS ZlibCompress
#endif

// Kept static so another file of the program may bring its own stb implementation.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Texture2D::Texture2D(int width, int height, std::string name, Maker make)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), name_(std::move(name)), make_(std::move(make)) {}

void Texture2D::MakeNow() const {
    auto& self = const_cast<Texture2D&>(*this);
    making_ = true;
    make_(self);
    making_ = false;
    Make();  // a maker that wrote nothing leaves a clear picture
    // Making is not a change: the picture is the one it stands for.
    self.version_ = madeVersion_;
}

void Texture2D::AdoptPixels(Texture2D& other) {
    if (other.width_ != width_ || other.height_ != height_) return;
    other.Make();
    pixels_.swap(other.pixels_);
    std::vector<std::uint8_t>().swap(other.pixels_);
    MarkChanged();
}

void Texture2D::AdoptMade(Texture2D& other) {
    if (made() || other.width_ != width_ || other.height_ != height_ || !other.made()) return;
    pixels_.swap(other.pixels_);
    std::vector<std::uint8_t>().swap(other.pixels_);
    version_ = madeVersion_;
}

bool Texture2D::Forget() {
    if (!CanRemake()) return false;
    std::vector<std::uint8_t>().swap(pixels_);
    return true;
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    Make();
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, glm::vec4 rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Make();
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(rgba.r);
    p[1] = ToByte(rgba.g);
    p[2] = ToByte(rgba.b);
    p[3] = ToByte(rgba.a);
    MarkChanged();
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (width_ <= 0 || height_ <= 0) return out;
    auto sink = [](void* ctx, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(ctx)->insert(static_cast<std::vector<std::uint8_t>*>(ctx)->end(),
                                                             bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(sink, &out, width_, height_, 4, data(), width_ * 4)) out.clear();
    return out;
}

bool Texture2D::SavePNG(const std::string& path) const {
    const std::vector<std::uint8_t> png = EncodeToPNG();
    if (png.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> tex, float pixelsPerUnit, glm::vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    if (tex) {
        sprite->rect = {0.0f, 0.0f, float(tex->width()), float(tex->height())};
        sprite->name = tex->name();
    }
    sprite->texture = std::move(tex);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}
