#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#ifdef KELVARO_PNG_ZLIB
#include <atomic>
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
// A frame is opaque, so it is written without its alpha: a quarter less to filter and deflate.
constexpr long long kPiecePixels = 128 * 1024;
constexpr int kPiecesPerHand = 4;
// Rows are filtered a few at a time into one small buffer that deflate reads from: a filtered
// copy of the whole picture would cost a fresh page of memory every 4 kB.
constexpr std::size_t kBatchBytes = 64 * 1024;

// A piece of the deflate stream. Its buffer is as large as zlib may need, but only the bytes it
// writes are ever touched (a large buffer cleared first would cost a fresh page at every 4 kB).
struct Piece {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    uLong sum = 0;  // adler32 of the filtered rows it holds
    uLong crc = 0;  // crc32 of its deflated bytes
};

// Bytes a pixel takes in the PNG: red, green, blue (and alpha unless the picture is opaque).
int PngChannels(const PixelRows& rows) { return rows.opaqueArgb ? 3 : 4; }

// Row y of the picture as its "up" filter byte and its differences from the row above.
void FilterRow(const PixelRows& rows, int y, unsigned char* o) {
    const std::size_t line = static_cast<std::size_t>(rows.width) * 4;
    const std::uint8_t* row = rows.pixels + static_cast<std::ptrdiff_t>(y) * rows.pitch;
    *o++ = 2;
    if (!rows.opaqueArgb) {
        if (y == 0) {
            std::memcpy(o, row, line);
        } else {
            const std::uint8_t* above = row - rows.pitch;
            for (std::size_t i = 0; i < line; ++i) o[i] = static_cast<unsigned char>(row[i] - above[i]);
        }
        return;
    }
    // Opaque 0xAARRGGBB words: red, green, blue.
    std::uint32_t px = 0, up = 0;
    for (int x = 0; x < rows.width; ++x, o += 3) {
        std::memcpy(&px, row + static_cast<std::size_t>(x) * 4, 4);
        if (y > 0) std::memcpy(&up, row - rows.pitch + static_cast<std::size_t>(x) * 4, 4);
        o[0] = static_cast<unsigned char>((px >> 16) - (up >> 16)), o[1] = static_cast<unsigned char>((px >> 8) - (up >> 8));
        o[2] = static_cast<unsigned char>(px - up);
    }
}

// Rows y0..y1, filtered and deflated raw; only the last piece ends the stream.
bool DeflateRows(const PixelRows& rows, int y0, int y1, bool last, Piece& out) {
    const std::size_t line = static_cast<std::size_t>(rows.width) * static_cast<std::size_t>(PngChannels(rows)) + 1;
    const std::size_t length = static_cast<std::size_t>(y1 - y0) * line;
    const int batch = static_cast<int>(std::max<std::size_t>(1, kBatchBytes / line));
    const std::unique_ptr<unsigned char[]> filtered(new unsigned char[static_cast<std::size_t>(batch) * line]);
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    const std::size_t bound = deflateBound(&z, static_cast<uLong>(length)) + 16;
    out.bytes.reset(new unsigned char[bound]);
    z.next_out = out.bytes.get();
    z.avail_out = static_cast<uInt>(bound);
    out.sum = adler32(0L, Z_NULL, 0);
    bool ok = true;
    for (int y = y0; y < y1 && ok; y += batch) {
        const int n = std::min(batch, y1 - y);
        for (int k = 0; k < n; ++k) FilterRow(rows, y + k, filtered.get() + static_cast<std::size_t>(k) * line);
        const auto size = static_cast<uInt>(static_cast<std::size_t>(n) * line);
        out.sum = adler32(out.sum, filtered.get(), size);
        z.next_in = filtered.get();
        z.avail_in = size;
        ok = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    }
    if (ok) {
        const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_out > 0;
    }
    out.size = z.total_out;
    deflateEnd(&z);
    out.crc = crc32(0L, out.bytes.get(), static_cast<uInt>(out.size));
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

// The PNG of `rows`, handed to `put` in order: the bytes before the deflated pieces, each piece
// as zlib wrote it (no copy), then the bytes after them. False (and nothing put) on failure.
bool WritePng(const PixelRows& rows, const std::function<bool(const std::uint8_t*, std::size_t)>& put) {
    const int width = rows.width, height = rows.height;
    const int channels = PngChannels(rows);
    const std::size_t line = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels) + 1;
    // Pieces deflate at different speeds (a busy logo takes twice a calm gradient): many small
    // ones, taken in turn by the few hands that share the work, keep every hand busy to the end.
    const int hands = BesideWork::PiecesFor(static_cast<long long>(width) * height, kPiecePixels);
    const int count = hands == 1 ? 1 : std::min(height, hands * kPiecesPerHand);
    std::vector<Piece> pieces(static_cast<std::size_t>(count));
    auto span = [&](int k) { return std::pair{height * k / count, height * (k + 1) / count}; };
    std::vector<char> done(static_cast<std::size_t>(count), 0);
    std::atomic<int> next{0};
    BesideWork::InPieces(hands, [&](int) {
        for (int k = next++; k < count; k = next++) {
            const auto [y0, y1] = span(k);
            done[static_cast<std::size_t>(k)] = DeflateRows(rows, y0, y1, k + 1 == count, pieces[static_cast<std::size_t>(k)]);
        }
    });
    const bool ok = std::all_of(done.begin(), done.end(), [](char d) { return d != 0; });
    if (!ok) return false;
    const unsigned char zlibHead[2] = {0x78, 0x01};  // deflate, 32 kB window, fastest level
    uLong sum = pieces[0].sum;
    uLong crc = crc32(crc32(0L, reinterpret_cast<const Bytef*>("IDAT"), 4), zlibHead, sizeof zlibHead);
    std::size_t deflated = 0;
    for (int k = 0; k < count; ++k) {
        const Piece& p = pieces[static_cast<std::size_t>(k)];
        deflated += p.size;
        crc = crc32_combine(crc, p.crc, static_cast<z_off_t>(p.size));
        if (k == 0) continue;
        const auto [y0, y1] = span(k);
        sum = adler32_combine(sum, p.sum, static_cast<z_off_t>(static_cast<std::size_t>(y1 - y0) * line));
    }
    const unsigned char zlibTail[4] = {static_cast<unsigned char>(sum >> 24), static_cast<unsigned char>(sum >> 16),
                                       static_cast<unsigned char>(sum >> 8), static_cast<unsigned char>(sum)};
    crc = crc32(crc, zlibTail, sizeof zlibTail);
    const unsigned char header[13] = {static_cast<unsigned char>(width >> 24), static_cast<unsigned char>(width >> 16),
                                      static_cast<unsigned char>(width >> 8),  static_cast<unsigned char>(width),
                                      static_cast<unsigned char>(height >> 24), static_cast<unsigned char>(height >> 16),
                                      static_cast<unsigned char>(height >> 8),  static_cast<unsigned char>(height),
                                      8, static_cast<unsigned char>(channels == 3 ? 2 : 6),  // 8 bits, RGB or RGBA
                                      0, 0, 0};  // deflate, adaptive filters, no interlace
    std::vector<std::uint8_t> head{137, 80, 78, 71, 13, 10, 26, 10};
    PutChunk(head, "IHDR", {{header, sizeof header}});
    // The stream's pieces go into one chunk as they are, with the stream's own head and tail.
    PutWord(head, static_cast<std::uint32_t>(sizeof zlibHead + deflated + sizeof zlibTail));
    head.insert(head.end(), {'I', 'D', 'A', 'T'});
    head.insert(head.end(), zlibHead, zlibHead + sizeof zlibHead);
    std::vector<std::uint8_t> tail(zlibTail, zlibTail + sizeof zlibTail);
    PutWord(tail, static_cast<std::uint32_t>(crc));
    PutChunk(tail, "IEND", {});
    if (!put(head.data(), head.size())) return false;
    for (const auto& p : pieces)
        if (!put(p.bytes.get(), p.size)) return false;
    return put(tail.data(), tail.size());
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

#ifndef KELVARO_PNG_ZLIB
namespace {
// stb writes four-byte RGBA rows: a frame's words are turned into them first.
bool WritePng(const PixelRows& rows, const std::function<bool(const std::uint8_t*, std::size_t)>& put) {
    const std::size_t line = static_cast<std::size_t>(rows.width) * 4;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* pixels = rows.pixels;
    int stride = static_cast<int>(rows.pitch);
    if (rows.opaqueArgb) {
        rgba.resize(line * static_cast<std::size_t>(rows.height));
        for (int y = 0; y < rows.height; ++y) RgbaRow(rows, y, rgba.data() + static_cast<std::size_t>(y) * line);
        pixels = rgba.data();
        stride = static_cast<int>(line);
    }
    std::vector<std::uint8_t> out;
    auto sink = [](void* ctx, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(ctx)->insert(static_cast<std::vector<std::uint8_t>*>(ctx)->end(),
                                                             bytes, bytes + size);
    };
    // Each row is filtered against the one above it (stb would try all five filters on every
    // row, which cost more than deflating the result).
    stbi_write_force_png_filter = 2;
    if (!stbi_write_png_to_func(sink, &out, rows.width, rows.height, 4, pixels, stride)) return false;
    return put(out.data(), out.size());
}
}  // namespace
#endif

void RgbaRow(const PixelRows& rows, int y, std::uint8_t* out) {
    const std::uint8_t* row = rows.pixels + static_cast<std::ptrdiff_t>(y) * rows.pitch;
    if (!rows.opaqueArgb) {
        std::memcpy(out, row, static_cast<std::size_t>(rows.width) * 4);
        return;
    }
    for (int x = 0; x < rows.width; ++x, out += 4) {
        std::uint32_t px = 0;
        std::memcpy(&px, row + static_cast<std::size_t>(x) * 4, 4);
        out[0] = static_cast<std::uint8_t>(px >> 16), out[1] = static_cast<std::uint8_t>(px >> 8);
        out[2] = static_cast<std::uint8_t>(px), out[3] = 255;
    }
}

std::vector<std::uint8_t> EncodePng(const PixelRows& rows) {
    std::vector<std::uint8_t> png;
    if (!rows.pixels || rows.width <= 0 || rows.height <= 0) return png;
    const bool ok = WritePng(rows, [&png](const std::uint8_t* bytes, std::size_t size) {
        png.insert(png.end(), bytes, bytes + size);
        return true;
    });
    if (!ok) png.clear();
    return png;
}

bool SavePng(const PixelRows& rows, const std::string& path) {
    if (!rows.pixels || rows.width <= 0 || rows.height <= 0) return false;
    // A picture that is there already (a script run again into the same folder) is written over
    // and then cut to its new length: truncating it first hands its blocks back to the disk,
    // which a disk that discards freed blocks makes wait on the device.
    std::error_code ec;
    const bool over = std::filesystem::is_regular_file(path, ec);
    ec.clear();
    std::fstream file(path, std::ios::binary | std::ios::out | (over ? std::ios::in : std::ios::trunc));
    if (!file) return false;
    std::uintmax_t written = 0;
    // The pieces go to the file as they are: no copy of the whole picture's bytes is made.
    const bool ok = WritePng(rows, [&file, &written](const std::uint8_t* bytes, std::size_t size) {
        file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        written += size;
        return static_cast<bool>(file);
    });
    file.close();
    if (ok && !file.fail() && over) std::filesystem::resize_file(path, written, ec);
    if (ok && !file.fail() && !ec) return true;
    std::remove(path.c_str());  // no half-written picture is left behind
    return false;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (width_ <= 0 || height_ <= 0) return {};
    return EncodePng({data(), width_, height_, static_cast<std::ptrdiff_t>(width_) * 4, false});
}

bool Texture2D::SavePNG(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) return false;
    return SavePng({data(), width_, height_, static_cast<std::ptrdiff_t>(width_) * 4, false}, path);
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
