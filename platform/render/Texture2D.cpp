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
// PNG pictures are written by zlib at its fastest level: stb's own deflate took a third of a
// scripted start's time for one screenshot. Each row is filtered against the one above it (stb
// would try all five filters on every row, which cost more than deflating the result), and a
// large picture is filtered and deflated in pieces side by side, each ending on a byte boundary,
// joined into one stream (as pigz does): the same pixels come out when read, in a few more bytes.
constexpr std::size_t kPieceBytes = 512 * 1024;

// Rows y0..y1 of an RGBA picture, each as its "up" filter byte and its differences from the row
// above, deflated raw; only the last piece ends the stream.
bool DeflateRows(const std::uint8_t* pixels, int width, int y0, int y1, bool last, std::vector<unsigned char>& out, uLong& sum) {
    const std::size_t line = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> rows(static_cast<std::size_t>(y1 - y0) * (line + 1));
    for (int y = y0; y < y1; ++y) {
        unsigned char* o = rows.data() + static_cast<std::size_t>(y - y0) * (line + 1);
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * line;
        *o++ = 2;
        if (y == 0) {
            std::memcpy(o, row, line);
        } else {
            const std::uint8_t* above = row - line;
            for (std::size_t i = 0; i < line; ++i) o[i] = static_cast<unsigned char>(row[i] - above[i]);
        }
    }
    sum = adler32(adler32(0L, Z_NULL, 0), rows.data(), static_cast<uInt>(rows.size()));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&z, static_cast<uLong>(rows.size())) + 16);
    z.next_in = rows.data();
    z.avail_in = static_cast<uInt>(rows.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    out.resize(z.total_out);
    deflateEnd(&z);
    return ok;
}

void PutChunk(std::vector<std::uint8_t>& png, const char* type, const unsigned char* data, std::size_t length) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>((length >> shift) & 0xFF));
    const std::size_t at = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data, data + length);
    const uLong crc = crc32(0L, png.data() + at, static_cast<uInt>(length + 4));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>((crc >> shift) & 0xFF));
}

std::vector<std::uint8_t> EncodePng(const std::uint8_t* pixels, int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 4 + 1);
    const int pieces = BesideWork::HasThreads() ? static_cast<int>(std::clamp<std::size_t>(bytes / kPieceBytes, 1, 4)) : 1;
    std::vector<std::vector<unsigned char>> parts(static_cast<std::size_t>(pieces));
    std::vector<uLong> sums(static_cast<std::size_t>(pieces));
    auto piece = [&](int k) {
        const int y0 = height * k / pieces, y1 = height * (k + 1) / pieces;
        return DeflateRows(pixels, width, y0, y1, k + 1 == pieces, parts[static_cast<std::size_t>(k)], sums[static_cast<std::size_t>(k)]);
    };
    std::vector<std::future<bool>> beside;
    for (int k = 1; k < pieces; ++k) beside.push_back(BesideWork::Start<bool>([&piece, k] { return piece(k); }));
    bool ok = piece(0);
    for (auto& f : beside) ok = f.get() && ok;
    if (!ok) return {};
    std::vector<unsigned char> stream{0x78, 0x01};  // deflate, 32 kB window, fastest level
    uLong sum = sums[0];
    for (int k = 0; k < pieces; ++k) {
        const auto& part = parts[static_cast<std::size_t>(k)];
        stream.insert(stream.end(), part.begin(), part.end());
        if (k > 0) {
            const int y0 = height * k / pieces, y1 = height * (k + 1) / pieces;
            sum = adler32_combine(sum, sums[static_cast<std::size_t>(k)],
                                  static_cast<z_off_t>(static_cast<std::size_t>(y1 - y0) * (static_cast<std::size_t>(width) * 4 + 1)));
        }
    }
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<unsigned char>((sum >> shift) & 0xFF));
    std::vector<std::uint8_t> png{137, 80, 78, 71, 13, 10, 26, 10};
    png.reserve(stream.size() + 64);
    const unsigned char header[13] = {static_cast<unsigned char>(width >> 24), static_cast<unsigned char>(width >> 16),
                                      static_cast<unsigned char>(width >> 8),  static_cast<unsigned char>(width),
                                      static_cast<unsigned char>(height >> 24), static_cast<unsigned char>(height >> 16),
                                      static_cast<unsigned char>(height >> 8),  static_cast<unsigned char>(height),
                                      8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header, sizeof header);
    PutChunk(png, "IDAT", stream.data(), stream.size());
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}
}  // namespace
#else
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
    if (width_ <= 0 || height_ <= 0) return {};
#ifdef KELVARO_PNG_ZLIB
    return EncodePng(data(), width_, height_);
#else
    std::vector<std::uint8_t> out;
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
#endif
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
