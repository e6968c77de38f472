#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#ifdef KELVARO_PNG_ZLIB
#include <cstdlib>
#include <cstring>
#include <future>
#include <vector>

#include <zlib.h>

#include "platform/services/BesideWork.h"

namespace {
// PNG pictures are deflated by zlib at its fastest level: stb's own deflate took a third of a
// scripted start's time for one screenshot. A large picture is deflated in pieces side by side,
// each ending on a byte boundary, joined into one stream (as pigz does): the same pixels come
// out when read, in a few more bytes.
constexpr int kPieceBytes = 512 * 1024;

// Raw deflate of one piece; only the last piece ends the stream.
bool DeflatePiece(const unsigned char* data, std::size_t length, bool last, std::vector<unsigned char>& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&z, static_cast<uLong>(length)) + 16);
    z.next_in = const_cast<unsigned char*>(data);
    z.avail_in = static_cast<uInt>(length);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    out.resize(z.total_out);
    deflateEnd(&z);
    return ok;
}

unsigned char* ZlibCompress(const unsigned char* data, int length, int* outLength, int /*quality*/) {
    const std::size_t total = static_cast<std::size_t>(std::max(length, 0));
    const std::size_t pieces = BesideWork::HasThreads() ? std::clamp<std::size_t>(total / kPieceBytes, 1, 4) : 1;
    std::vector<std::vector<unsigned char>> parts(pieces);
    std::vector<uLong> sums(pieces, adler32(0L, Z_NULL, 0));
    auto piece = [&](std::size_t k) {
        const std::size_t from = total * k / pieces, to = total * (k + 1) / pieces;
        sums[k] = adler32(sums[k], data + from, static_cast<uInt>(to - from));
        return DeflatePiece(data + from, to - from, k + 1 == pieces, parts[k]);
    };
    std::vector<std::future<bool>> beside;
    for (std::size_t k = 1; k < pieces; ++k) beside.push_back(BesideWork::Start<bool>([&piece, k] { return piece(k); }));
    bool ok = piece(0);
    for (auto& f : beside) ok = f.get() && ok;
    if (!ok) return nullptr;
    uLong sum = sums[0];
    std::size_t size = 2 + 4;
    for (std::size_t k = 0; k < pieces; ++k) size += parts[k].size();
    for (std::size_t k = 1; k < pieces; ++k)
        sum = adler32_combine(sum, sums[k], static_cast<z_off_t>(total * (k + 1) / pieces - total * k / pieces));
    auto* out = static_cast<unsigned char*>(std::malloc(size));  // stb frees it
    if (!out) return nullptr;
    unsigned char* o = out;
    *o++ = 0x78;  // deflate, 32 kB window, fastest level
    *o++ = 0x01;
    for (const auto& part : parts) {
        std::memcpy(o, part.data(), part.size());
        o += part.size();
    }
    for (int shift = 24; shift >= 0; shift -= 8) *o++ = static_cast<unsigned char>((sum >> shift) & 0xFF);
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
    // Each row is filtered against the one above it (stb would try all five filters on every
    // row, which cost more than deflating the result).
    stbi_write_force_png_filter = 2;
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
