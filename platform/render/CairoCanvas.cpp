#include "platform/render/CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

CairoCanvas::CairoCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)), cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

CairoCanvas::~CairoCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void CairoCanvas::Clear() {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

namespace {
// One running-sum box pass along a line of `count` pixels `step` words apart, all four channels.
void BoxLine(std::uint32_t* line, int count, int step, int r, std::vector<std::uint32_t>& tmp) {
    tmp.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) tmp[static_cast<std::size_t>(i)] = line[i * step];
    const int window = 2 * r + 1;
    std::uint32_t sum[4] = {0, 0, 0, 0};
    auto add = [&](int i, int sign) {
        if (i < 0 || i >= count) return;
        const std::uint32_t px = tmp[static_cast<std::size_t>(i)];
        for (int c = 0; c < 4; ++c) sum[c] += static_cast<std::uint32_t>(sign) * ((px >> (8 * c)) & 0xFFu);
    };
    for (int i = -r; i <= r; ++i) add(i, 1);
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= ((sum[c] + window / 2) / window & 0xFFu) << (8 * c);
        line[i * step] = out;
        add(i + r + 1, 1);
        add(i - r, -1);
    }
}
}  // namespace

void CairoCanvas::Blur(double radius) {
    const int r = static_cast<int>(std::lround(radius / 1.7));  // three passes of r widen to about 1.7 r
    if (r < 1) return;
    cairo_surface_flush(surface_);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
    const int stride = cairo_image_surface_get_stride(surface_) / 4;
    std::vector<std::uint32_t> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y) BoxLine(data + y * stride, width_, 1, r, tmp);
        for (int x = 0; x < width_; ++x) BoxLine(data + x, height_, stride, r, tmp);
    }
    cairo_surface_mark_dirty(surface_);
}

void CairoCanvas::Paint(const CairoCanvas& other, double x, double y, double alpha) {
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

std::shared_ptr<Texture2D> CairoCanvas::ToTexture(std::string name) const {
    auto tex = std::make_shared<Texture2D>(width_, height_, std::move(name));
    cairo_surface_flush(surface_);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::uint8_t* dst = tex->data();
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x, dst += 4) {
            const std::uint32_t px = row[x];
            const std::uint32_t a = px >> 24;
            if (a == 0) {
                dst[0] = dst[1] = dst[2] = dst[3] = 0;
                continue;
            }
            const std::uint32_t rgb[3] = {(px >> 16) & 0xFFu, (px >> 8) & 0xFFu, px & 0xFFu};
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (rgb[c] * 255 + a / 2) / a));
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
    tex->MarkChanged();
    return tex;
}

void CairoCanvas::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    const double pi = 3.14159265358979323846;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void CairoCanvas::SetColour(cairo_t* cr, glm::vec4 rgba) { cairo_set_source_rgba(cr, rgba.r, rgba.g, rgba.b, rgba.a); }
