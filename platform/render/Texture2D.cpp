#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#ifdef KELVARO_PNG_ZLIB
#include <cstdlib>
#include <cstring>
#include <future>
#include <initializer_list>
#include <memory>
#include <utility>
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

// A piece of the deflate stream. Its buffer is as large as zlib may need, but only the bytes it
// writes are ever touched (a large buffer cleared first would cost a fresh page at every 4 kB).
struct Piece {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    uLong sum = 0;  // adler32 of the rows it holds
};

// Rows y0..y1 of an RGBA picture, each as its "up" filter byte and its differences from the row
// above, deflated raw; only the last piece ends the stream.
bool DeflateRows(const std::uint8_t* pixels, int width, int y0, int y1, bool last, Piece& out) {
    const std::size_t line = static_cast<std::size_t>(width) * 4;
    const std::size_t length = static_cast<std::size_t>(y1 - y0) * (line + 1);
    const std::unique_ptr<unsigned char[]> rows(new unsigned char[length]);  // every byte written below
    for (int y = y0; y < y1; ++y) {
        unsigned char* o = rows.get() + static_cast<std::size_t>(y - y0) * (line + 1);
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * line;
        *o++ = 2;
        if (y == 0) {
            std::memcpy(o, row, line);
        } else {
            const std::uint8_t* above = row - line;
            for (std::size_t i = 0; i < line; ++i) o[i] = static_cast<unsigned char>(row[i] - above[i]);
        }
    }
    out.sum = adler32(adler32(0L, Z_NULL, 0), rows.get(), static_cast<uInt>(length));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    const std::size_t bound = deflateBound(&z, static_cast<uLong>(length)) + 16;
    out.bytes.reset(new unsigned char[bound]);
    z.next_in = rows.get();
    z.avail_in = static_cast<uInt>(length);
    z.next_out = out.bytes.get();
    z.avail_out = static_cast<uInt>(bound);
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    out.size = z.total_out;
    deflateEnd(&z);
    return ok;
}

void PutWord(std::vector<std::uint8_t>& png, std::uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>((word >> shift) & 0xFF));
}

// A chunk of `parts` (pointer, length) in a row: its length, type, data and checksum.
void PutChunk(std::vector<std::uint8_t>& png, const char* type,
              std::initializer_list<std::pair<const unsigned char*, std::size_t>> parts) {
    std::size_t length = 0;
    for (const auto& part : parts) length += part.second;
    PutWord(png, static_cast<std::uint32_t>(length));
    const std::size_t at = png.size();
    png.insert(png.end(), type, type + 4);
    for (const auto& part : parts) png.insert(png.end(), part.first, part.first + part.second);
    PutWord(png, static_cast<std::uint32_t>(crc32(0L, png.data() + at, static_cast<uInt>(length + 4))));
}

std::vector<std::uint8_t> EncodePng(const std::uint8_t* pixels, int width, int height) {
    const std::size_t line = static_cast<std::size_t>(width) * 4 + 1;
    const std::size_t bytes = static_cast<std::size_t>(height) * line;
    const int count = BesideWork::PiecesFor(static_cast<long long>(bytes), static_cast<long long>(kPieceBytes));
    std::vector<Piece> pieces(static_cast<std::size_t>(count));
    auto rows = [&](int k) { return std::pair{height * k / count, height * (k + 1) / count}; };
    std::vector<char> done(static_cast<std::size_t>(count), 0);
    BesideWork::InPieces(count, [&](int k) {
        const auto [y0, y1] = rows(k);
        done[static_cast<std::size_t>(k)] = DeflateRows(pixels, width, y0, y1, k + 1 == count, pieces[static_cast<std::size_t>(k)]);
    });
    const bool ok = std::all_of(done.begin(), done.end(), [](char d) { return d != 0; });
    if (!ok) return {};
    uLong sum = pieces[0].sum;
    std::size_t deflated = 0;
    for (int k = 0; k < count; ++k) {
        deflated += pieces[static_cast<std::size_t>(k)].size;
        if (k == 0) continue;
        const auto [y0, y1] = rows(k);
        sum = adler32_combine(sum, pieces[static_cast<std::size_t>(k)].sum, static_cast<z_off_t>(static_cast<std::size_t>(y1 - y0) * line));
    }
    const unsigned char zlibHead[2] = {0x78, 0x01};  // deflate, 32 kB window, fastest level
    const unsigned char zlibTail[4] = {static_cast<unsigned char>(sum >> 24), static_cast<unsigned char>(sum >> 16),
                                       static_cast<unsigned char>(sum >> 8), static_cast<unsigned char>(sum)};
    const unsigned char header[13] = {static_cast<unsigned char>(width >> 24), static_cast<unsigned char>(width >> 16),
                                      static_cast<unsigned char>(width >> 8),  static_cast<unsigned char>(width),
                                      static_cast<unsigned char>(height >> 24), static_cast<unsigned char>(height >> 16),
                                      static_cast<unsigned char>(height >> 8),  static_cast<unsigned char>(height),
                                      8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    std::vector<std::uint8_t> png{137, 80, 78, 71, 13, 10, 26, 10};
    png.reserve(8 + 25 + 12 + sizeof zlibHead + deflated + sizeof zlibTail + 12);
    PutChunk(png, "IHDR", {{header, sizeof header}});
    // The stream's pieces go into one chunk as they are, with the stream's own head and tail.
    PutWord(png, static_cast<std::uint32_t>(sizeof zlibHead + deflated + sizeof zlibTail));
    const std::size_t at = png.size();
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    png.insert(png.end(), zlibHead, zlibHead + sizeof zlibHead);
    for (const auto& p : pieces) png.insert(png.end(), p.bytes.get(), p.bytes.get() + p.size);
    png.insert(png.end(), zlibTail, zlibTail + sizeof zlibTail);
    PutWord(png, static_cast<std::uint32_t>(crc32(0L, png.data() + at, static_cast<uInt>(png.size() - at))));
    PutChunk(png, "IEND", {});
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
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {}

Texture2D::Texture2D(int width, int height, std::string name, Pixels pixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), name_(std::move(name)), pixels_(std::move(pixels)) {
    if (pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
        Pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4).swap(pixels_);
}

void Texture2D::TakePixels(Pixels&& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) return;
    pixels_.swap(pixels);
    Pixels().swap(pixels);
    MarkChanged();
}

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
    Pixels().swap(other.pixels_);
    MarkChanged();
}

void Texture2D::AdoptMade(Texture2D& other) {
    if (made() || other.width_ != width_ || other.height_ != height_ || !other.made()) return;
    pixels_.swap(other.pixels_);
    Pixels().swap(other.pixels_);
    version_ = madeVersion_;
}

bool Texture2D::Forget() {
    if (!CanRemake()) return false;
    Pixels().swap(pixels_);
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
