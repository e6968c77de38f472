#include "platform/render/CairoCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <vector>

#include "platform/render/FreshPages.h"
#include "platform/services/BesideWork.h"

CairoCanvas::CairoCanvas(int width, int height) : CairoCanvas(width, height, CAIRO_FORMAT_ARGB32) {}

CairoCanvas::CairoCanvas(int width, int height, cairo_format_t format)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), alphaOnly_(format == CAIRO_FORMAT_A8),
      surface_(cairo_image_surface_create(format, width_, height_)), cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    // Cairo's own pixels start as untouched pages, and drawing reads them before it writes (a
    // third of the logo's painting went to replacing the page of zeros so mapped). Small
    // canvases share pages with other allocations and take few faults anyway.
    constexpr std::size_t kLeastPages = 16;
    BringInWritable(cairo_image_surface_get_data(surface_),
                    static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)) * static_cast<std::size_t>(height_),
                    kLeastPages);
}

namespace {
cairo_surface_t* SurfaceOver(Texture2D& into) {
    // Cairo's ARGB32 rows are whole words, so a picture's tightly packed rows fit it as they are.
    if (into.width() < 1 || into.height() < 1) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    return cairo_image_surface_create_for_data(into.data(), CAIRO_FORMAT_ARGB32, into.width(), into.height(),
                                               into.width() * 4);
}
}  // namespace

CairoCanvas::CairoCanvas(Texture2D& into)
    : width_(std::max(into.width(), 1)), height_(std::max(into.height(), 1)), surface_(SurfaceOver(into)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

std::unique_ptr<CairoCanvas> CairoCanvas::AlphaMask(int width, int height) {
    return std::unique_ptr<CairoCanvas>(new CairoCanvas(width, height, CAIRO_FORMAT_A8));
}

namespace {
// The opacity of pixel x of a row: the byte itself on a coverage-only canvas, else the top byte
// of a colour word.
std::uint32_t OpacityIn(const unsigned char* row, int x, bool alphaOnly) {
    return alphaOnly ? std::uint32_t(row[x]) : reinterpret_cast<const std::uint32_t*>(row)[x] >> 24;
}
}  // namespace

int CairoCanvas::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const unsigned char* row = cairo_image_surface_get_data(surface_) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_);
    return static_cast<int>(OpacityIn(row, x, alphaOnly_));
}

CairoCanvas::~CairoCanvas() {
    // The context holds its own reference to the surface, so the pixels go only once both are
    // released.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void CairoCanvas::Clear() {
    cairo_save(cr_);
    // The operator is set between save and restore so that later drawing keeps its own. untouched_
    // is not raised again, so a canvas drawn on before still takes the blending path in
    // PaintStretched.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

namespace {
// Box passes over one line of `count` pixels `step` words apart; pixels beyond the ends count as clear.
// The four channels go side by side through each pass, as four independent running sums.
struct LineBlur {
    // Kept between calls, so the lines of one surface reuse the same memory.
    std::vector<std::int32_t> chan, out;  // four values a pixel
    void Run(std::uint32_t* line, int count, int step, int r, int passes) {
        bool empty = true;
        for (int i = 0; i < count && empty; ++i) empty = line[i * step] == 0;
        if (empty) return;  // nothing to spread (clear margins are common)
        // A margin of r at each end is enough for three passes: the first spreads at most r
        // outside the line, the second is exact within the margin, and the third reads no further
        // than the margin for pixels of the line. A fourth pass would need a wider one.
        const int n = count + 2 * r;
        chan.assign(static_cast<std::size_t>(n) * 4, 0);
        out.resize(static_cast<std::size_t>(n) * 4);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t px = line[i * step];
            for (int c = 0; c < 4; ++c) chan[static_cast<std::size_t>(i + r) * 4 + c] = std::int32_t((px >> (8 * c)) & 0xFFu);
        }
        // Rounded down, so a full window cannot exceed 255 or overflow: with r = 2, inv is 13107,
        // and five values of 255 give (1275 * 13107 + 32768) >> 16 = 255.
        const std::int32_t inv = 65536 / (2 * r + 1);  // multiply instead of dividing in the inner loop
        std::int32_t* v = chan.data();
        std::int32_t* o = out.data();
        for (int pass = 0; pass < passes; ++pass) {
            std::int32_t sum[4] = {0, 0, 0, 0};
            // Primes the sum with the first r cells. The loop below then adds cell i + r, writes,
            // and drops cell i - r, so each write sees exactly the window from i - r to i + r.
            for (int i = 0; i < r && i < n; ++i)
                for (int c = 0; c < 4; ++c) sum[c] += v[i * 4 + c];
            for (int i = 0; i < n; ++i) {
                if (i + r < n)
                    for (int c = 0; c < 4; ++c) sum[c] += v[(i + r) * 4 + c];
                for (int c = 0; c < 4; ++c) o[i * 4 + c] = (sum[c] * inv + 32768) >> 16;
                if (i - r >= 0)
                    for (int c = 0; c < 4; ++c) sum[c] -= v[(i - r) * 4 + c];
            }
            // The newest result is always behind v, whatever the number of passes, which is why
            // the copy back reads v.
            std::swap(v, o);
        }
        for (int i = 0; i < count; ++i) {
            std::uint32_t px = 0;
            for (int c = 0; c < 4; ++c) px |= std::uint32_t(std::clamp(v[(i + r) * 4 + c], 0, 255)) << (8 * c);
            line[i * step] = px;
        }
    }
};

// Blurs rows, then columns, which together make a two-dimensional blur. Cairo gives the stride in
// bytes; divided by 4 it is the step in words from one row to the next, and so the step down a
// column.
void BoxBlur(cairo_surface_t* surface, int r) {
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    LineBlur blur;
    for (int y = 0; y < h; ++y) blur.Run(data + y * stride, w, 1, r, 3);
    for (int x = 0; x < w; ++x) blur.Run(data + x, h, stride, r, 3);
    cairo_surface_mark_dirty(surface);
}
}  // namespace

void CairoCanvas::Blur(double radius) {
    if (radius < 1.0 || alphaOnly_) return;
    untouched_ = false;
    // Wide blurs run on a smaller copy: the result is smooth anyway, and it costs a fraction.
    int f = 1;
    while (radius / (2 * f) >= 3.0 && f < 8) f *= 2;
    const int r = std::max(1, static_cast<int>(std::lround(radius / f / 1.7)));  // three passes of r widen to about 1.7 r
    if (f == 1) {
        BoxBlur(surface_, r);
        return;
    }
    auto small = Shrunk(f, 0, 0, 1);
    BoxBlur(small->surface_, r);
    StretchFrom(*small, f, 1);
}

namespace {
// Every pixel of a shrunk copy from its block of the original: `block(row, x0, ia, ib, ja, jb)`
// gives the copy's word for the pixels x0+ia..x0+ib of rows y0+ja..y0+jb, `row(y)` pointing at a
// row of the original.
template <class Block>
void ShrinkBlocks(int width, int height, int sw, int sh, int factor, int dx, int dy, int border, std::uint32_t* dst,
                  int dstride, Block&& block) {
    for (int y = border; y < sh - border; ++y) {
        const int y0 = (y - border) * factor - dy;
        const int ja = std::max(0, -y0), jb = std::min(factor, height - y0);
        for (int x = border; x < sw - border; ++x) {
            const int x0 = (x - border) * factor - dx;
            const int ia = std::max(0, -x0), ib = std::min(factor, width - x0);
            dst[y * dstride + x] = block(y0, x0, ia, ib, ja, jb);
        }
    }
}
}  // namespace

std::unique_ptr<CairoCanvas> CairoCanvas::Shrunk(int factor, int dx, int dy, int border) const {
    factor = std::max(factor, 1);
    border = std::max(border, 0);
    const int sw = (width_ + factor - 1) / factor + 2 * border, sh = (height_ + factor - 1) / factor + 2 * border;
    auto small = std::make_unique<CairoCanvas>(sw, sh);
    cairo_surface_flush(surface_);
    auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(small->surface_));
    const int dstride = cairo_image_surface_get_stride(small->surface_) / 4;
    const std::uint32_t area = std::uint32_t(factor * factor);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    const int sstride = cairo_image_surface_get_stride(surface_);
    if (alphaOnly_) {
        // Coverage alone stands for a white shape: every channel of the copy is its average.
        ShrinkBlocks(width_, height_, sw, sh, factor, dx, dy, border, dst, dstride,
                     [&](int y0, int x0, int ia, int ib, int ja, int jb) {
                         std::uint32_t sum = 0;
                         for (int j = ja; j < jb; ++j) {
                             const unsigned char* row = src + (y0 + j) * sstride + x0;
                             for (int i = ia; i < ib; ++i) sum += row[i];
                         }
                         return (sum / area) * 0x01010101u;
                     });
    } else {
        // Two channels per word: a block of at most 8 × 8 pixels sums below 2^16 in each half.
        ShrinkBlocks(width_, height_, sw, sh, factor, dx, dy, border, dst, dstride,
                     [&](int y0, int x0, int ia, int ib, int ja, int jb) {
                         std::uint32_t evens = 0, odds = 0;
                         for (int j = ja; j < jb; ++j) {
                             const auto* row = reinterpret_cast<const std::uint32_t*>(src + (y0 + j) * sstride) + x0;
                             for (int i = ia; i < ib; ++i) {
                                 evens += row[i] & 0x00FF00FFu;
                                 odds += (row[i] >> 8) & 0x00FF00FFu;
                             }
                         }
                         const std::uint32_t c0 = (evens & 0xFFFFu) / area, c2 = (evens >> 16) / area;
                         const std::uint32_t c1 = (odds & 0xFFFFu) / area, c3 = (odds >> 16) / area;
                         return c0 | (c1 << 8) | (c2 << 16) | (c3 << 24);
                     });
    }
    cairo_surface_mark_dirty(small->surface_);
    small->untouched_ = false;
    return small;
}

namespace {
// Bilinear sampling of a shrunk canvas at the pixels of its full-size original (8.8 fixed point).
struct Stretcher {
    // Borrowed from the small surface, which must outlive this object and be flushed before it is
    // made.
    const std::uint32_t* src;
    int sstride, sw, sh;
    int factor, border;
    std::vector<int> colIndex, colFrac;

    // Column positions are the same for every row, so they are worked out once here.
    Stretcher(cairo_surface_t* small, int f, int b, int width)
        : src(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(small))),
          sstride(cairo_image_surface_get_stride(small) / 4), sw(cairo_image_surface_get_width(small)),
          sh(cairo_image_surface_get_height(small)), factor(std::max(f, 1)), border(b),
          colIndex(static_cast<std::size_t>(width)), colFrac(static_cast<std::size_t>(width)) {
        for (int x = 0; x < width; ++x) {
            const int pos = Pos(x);
            colIndex[static_cast<std::size_t>(x)] = std::min(pos >> 8, sw - 1);
            colFrac[static_cast<std::size_t>(x)] = pos & 0xFF;
        }
    }
    // Maps the centre of full-size pixel i to (i + 0.5) / factor - 0.5 + border, in 256ths. With
    // factor 4 and border 1, pixel 0 gives 32 - 128 + 256 = 160: small pixel 0, the border,
    // blended 160/256 towards pixel 1. Without a border the first positions would be negative,
    // hence the lower limit.
    int Pos(int i) const { return std::max(0, ((2 * i + 1) * 256) / (2 * factor) - 128 + border * 256); }
    static std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t t) {  // two channels at a time
        const std::uint32_t u = 256 - t;
        const std::uint32_t evens = (((a & 0x00FF00FFu) * u + (b & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
        // The weights add up to 256, so a lane peaks at 255 * 256 and never carries into its
        // neighbour. The odd channels need no shift back, as their product already lies in the
        // right bytes.
        const std::uint32_t odds = ((((a >> 8) & 0x00FF00FFu) * u + ((b >> 8) & 0x00FF00FFu) * t)) & 0xFF00FF00u;
        return evens | odds;
    }
    // One small row blended across to the full width, as Row blends it before blending down.
    void Across(int sy, int width, std::uint32_t* to) const {
        const std::uint32_t* r = src + sy * sstride;
        for (int x = 0; x < width; ++x) {
            // The last column blends with itself instead of reading past the row.
            const int x0 = colIndex[static_cast<std::size_t>(x)], x1 = std::min(x0 + 1, sw - 1);
            const std::uint32_t a = r[x0], b = r[x1];
            to[x] = (a | b) == 0 ? 0u : Lerp(a, b, std::uint32_t(colFrac[static_cast<std::size_t>(x)]));
        }
    }
    // Rows worked out in order, as by one band: each small row is blended across once for all the
    // full rows it serves (a factor of 4 shares it among about 8), not twice for every one.
    class Rows {
    public:
        Rows(const Stretcher& st, int width)
            : st_(st), width_(width), upper_(static_cast<std::size_t>(width)), lower_(static_cast<std::size_t>(width)) {}
        // Calls out(x, pixel) for every pixel of row y (clear ones as 0).
        template <class Out>
        void Row(int y, Out&& out) {
            const int pos = st_.Pos(y);
            const int y0 = std::min(pos >> 8, st_.sh - 1), y1 = std::min(y0 + 1, st_.sh - 1);
            const std::uint32_t ty = std::uint32_t(pos & 0xFF);
            const std::uint32_t* r0 = Blended(y0);
            // r0 stays valid through this call: swapping vectors moves no pixels, and a new row
            // overwrites the older buffer, not the one holding y0. This holds only while y never
            // decreases.
            const std::uint32_t* r1 = Blended(y1);
            for (int x = 0; x < width_; ++x) {
                const std::uint32_t a = r0[x], b = r1[x];
                out(x, (a | b) == 0 ? 0u : Lerp(a, b, ty));
            }
        }

    private:
        const std::uint32_t* Blended(int sy) {
            if (sy == upperRow_) return upper_.data();
            if (sy == lowerRow_) return lower_.data();
            // Rows only move down: the upper one is no longer wanted.
            std::swap(upper_, lower_);
            upperRow_ = lowerRow_;
            st_.Across(sy, width_, lower_.data());
            lowerRow_ = sy;
            return lower_.data();
        }
        const Stretcher& st_;
        int width_;
        std::vector<std::uint32_t> upper_, lower_;
        // No small row is numbered -1, so the first Row fills both buffers.
        int upperRow_ = -1, lowerRow_ = -1;
    };
};

// Calls rows(y0, y1) over 0..height in bands, those after the first beside the caller when the
// picture is large: every row is worked out as it would be alone.
template <class Rows>
void InBands(int width, int height, Rows&& rows) {
    constexpr long kBandPixels = 128 * 1024;
    const int bands = BesideWork::PiecesFor(static_cast<long long>(width) * height, kBandPixels);
    // Adjacent bands share a bound, so no row is missed or done twice: 10 rows in 3 bands are 0–3,
    // 3–6 and 6–10. The lambda refers to locals and callers mark the surface dirty next, so this
    // relies on InPieces returning only after all bands have ended.
    BesideWork::InPieces(bands, [&rows, height, bands](int b) { rows(height * b / bands, height * (b + 1) / bands); });
}

// x × k / 255 on both 8-bit lanes of 0x00AA00BB words, rounded.
std::uint32_t ScaleLanes(std::uint32_t lanes, std::uint32_t k) {
    // Adding the high byte back turns a division by 256 into one by 255: 200 × 128 gives 25728,
    // then (25728 + 100) >> 8 = 100. The largest lane stays below 65536, so lanes do not mix.
    std::uint32_t t = lanes * k + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}
std::uint32_t Scale(std::uint32_t px, std::uint32_t k) {
    return ScaleLanes(px & 0x00FF00FFu, k) | (ScaleLanes((px >> 8) & 0x00FF00FFu, k) << 8);
}
}  // namespace

void CairoCanvas::StretchFrom(const CairoCanvas& small, int factor, int border) {
    if (alphaOnly_ || small.alphaOnly_) return;
    cairo_surface_flush(small.surface_);
    cairo_surface_flush(surface_);
    auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
    const int dstride = cairo_image_surface_get_stride(surface_) / 4;
    const Stretcher st(small.surface_, factor, border, width_);
    untouched_ = false;
    InBands(width_, height_, [&](int y0, int y1) {
        Stretcher::Rows rows(st, width_);
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* out = dst + y * dstride;
            rows.Row(y, [&](int x, std::uint32_t px) { out[x] = px; });
        }
    });
    cairo_surface_mark_dirty(surface_);
}

void CairoCanvas::PaintStretched(const CairoCanvas& small, int factor, int border, const CairoCanvas* within) {
    if (alphaOnly_ || small.alphaOnly_) return;
    cairo_surface_flush(small.surface_);
    cairo_surface_flush(surface_);
    if (within) cairo_surface_flush(within->surface_);
    auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
    const int dstride = cairo_image_surface_get_stride(surface_) / 4;
    const unsigned char* clip = within ? cairo_image_surface_get_data(within->surface_) : nullptr;
    const int cstride = within ? cairo_image_surface_get_stride(within->surface_) : 0;
    const bool clipAlphaOnly = within && within->alphaOnly_;
    const int cw = within ? within->width_ : 0, ch = within ? within->height_ : 0;
    const Stretcher st(small.surface_, factor, border, width_);
    // Over clear pixels what is drawn is what they become.
    const bool clear = untouched_;
    untouched_ = false;
    // Rows below the clipping picture stay as they are.
    InBands(width_, clip ? std::min(height_, ch) : height_, [&](int y0, int y1) {
        Stretcher::Rows rows(st, width_);
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* out = dst + y * dstride;
            const unsigned char* crow = clip ? clip + static_cast<std::ptrdiff_t>(y) * cstride : nullptr;
            rows.Row(y, [&](int x, std::uint32_t px) {
                if (px == 0) return;
                if (clip) {
                    const std::uint32_t m = x < cw ? OpacityIn(crow, x, clipAlphaOnly) : 0u;
                    if (m == 0) return;
                    if (m != 255) px = Scale(px, m);
                }
                if (clear) {
                    out[x] = px;
                    return;
                }
                const std::uint32_t a = px >> 24;  // premultiplied "over"
                out[x] = a == 255 ? px : px + Scale(out[x], 255 - a);
            });
        }
    });
    cairo_surface_mark_dirty(surface_);
}

void CairoCanvas::Paint(const CairoCanvas& other, double x, double y, double alpha) {
    untouched_ = false;
    cairo_save(cr_);
    // The position follows the context's current transform. Restoring afterwards also lets go of
    // the other canvas's surface, which the context would otherwise keep as its source.
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

std::shared_ptr<Texture2D> CairoCanvas::ToTexture(std::string name) const {
    auto tex = std::make_shared<Texture2D>(width_, height_, std::move(name));
    WriteTo(*tex);
    return tex;
}

void CairoCanvas::WriteTo(Texture2D& tex) const {
    if (tex.width() != width_ || tex.height() != height_ || alphaOnly_) return;
    cairo_surface_flush(surface_);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // For a canvas over the picture's own pixels the two are the same bytes: each pixel is read
    // whole before its four bytes are written back.
    std::uint8_t* dst = tex.data();
    // Un-premultiplying divides by alpha: a table of 16.16 reciprocals keeps division out of the loop.
    static const auto inverse = [] {
        std::array<std::uint32_t, 256> inv{};
        for (std::uint32_t a = 1; a < 256; ++a) inv[a] = (255u * 65536u + a / 2) / a;
        return inv;
    }();
    InBands(width_, height_, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * stride);
            std::uint8_t* d = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
            for (int x = 0; x < width_; ++x, d += 4) {
                const std::uint32_t px = row[x];
                const std::uint32_t a = px >> 24;
                const std::uint32_t r = (px >> 16) & 0xFFu, g = (px >> 8) & 0xFFu, b = px & 0xFFu;
                if (a == 255) {
                    d[0] = std::uint8_t(r), d[1] = std::uint8_t(g), d[2] = std::uint8_t(b), d[3] = 255;
                    continue;
                }
                const std::uint32_t k = inverse[a];
                d[0] = std::uint8_t(std::min<std::uint32_t>(255, (r * k + 32768) >> 16));
                d[1] = std::uint8_t(std::min<std::uint32_t>(255, (g * k + 32768) >> 16));
                d[2] = std::uint8_t(std::min<std::uint32_t>(255, (b * k + 32768) >> 16));
                d[3] = std::uint8_t(a);
            }
        }
    });
    tex.MarkChanged();
}

// Only adds the outline to the path; the caller fills or strokes it. Neither w nor h may be
// negative, as the clamp needs a range in order. A radius of 15 on a 100 × 20 box becomes 10,
// making the ends half circles.
void CairoCanvas::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    const double pi = 3.14159265358979323846;
    // Keeps cairo_arc from drawing a line from an earlier current point. Between the corners that
    // same joining line is wanted: it makes the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// Takes straight colour, not premultiplied; Cairo limits the components to 0–1 and multiplies by
// alpha itself.
void CairoCanvas::SetColour(cairo_t* cr, glm::vec4 rgba) { cairo_set_source_rgba(cr, rgba.r, rgba.g, rgba.b, rgba.a); }
