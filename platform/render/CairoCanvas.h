// CairoCanvas: an off-screen cairo image surface to draw pictures on, turned into a Texture2D when done.
#pragma once

#include <memory>
#include <string>

#include <cairo.h>
#include <glm/glm.hpp>

#include "platform/render/Texture2D.h"

class CairoCanvas {
public:
    CairoCanvas(int width, int height);
    // A canvas that paints straight into the pixels of `into` (which start clear, as a maker's
    // do): WriteTo(into) then turns them into straight RGBA where they lie, so a large picture
    // never needs a second copy of itself.
    explicit CairoCanvas(Texture2D& into);
    // A canvas of coverage alone (a shape's outline filled), a quarter of a colour canvas's bytes.
    // It serves as a mask: a cairo source or mask, Shrunk's source (the copy is a colour canvas,
    // as of a white shape), PaintStretched's `within`, AlphaAt. It is never blurred or written out.
    static std::unique_ptr<CairoCanvas> AlphaMask(int width, int height);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const {
        untouched_ = false;
        return cr_;
    }
    cairo_surface_t* surface() const {
        untouched_ = false;
        return surface_;
    }

    bool alphaOnly() const { return alphaOnly_; }
    // The opacity of one pixel (0..255); 0 outside the canvas.
    int AlphaAt(int x, int y) const;

    // Makes every pixel transparent.
    void Clear();
    // Softens the whole picture (three box passes, close to a gaussian of the given radius in pixels).
    void Blur(double radius);
    // A copy shrunk by a whole `factor` (block averages), its content moved by (dx, dy) full-size pixels
    // and framed by `border` clear pixels: the cheap first step of wide soft effects.
    std::unique_ptr<CairoCanvas> Shrunk(int factor, int dx = 0, int dy = 0, int border = 0) const;
    // Replaces this canvas's pixels by `small` stretched back up (bilinear), undoing Shrunk's geometry.
    void StretchFrom(const CairoCanvas& small, int factor, int border = 0);
    // Draws `small` stretched back up (as StretchFrom) over this canvas, kept inside `within`'s
    // opaque area when given; no full-size copy is made.
    void PaintStretched(const CairoCanvas& small, int factor, int border = 0, const CairoCanvas* within = nullptr);
    // Draws another canvas onto this one with its top left at (x, y).
    void Paint(const CairoCanvas& other, double x = 0, double y = 0, double alpha = 1.0);
    // Straight-alpha RGBA copy (cairo keeps premultiplied BGRA words).
    std::shared_ptr<Texture2D> ToTexture(std::string name = {}) const;
    // The same pixels into a texture of this canvas's size (nothing happens for another size).
    void WriteTo(Texture2D& tex) const;

    // Path and colour helpers for callers drawing with cairo.
    static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void SetColour(cairo_t* cr, glm::vec4 rgba);

private:
    CairoCanvas(int width, int height, cairo_format_t format);
    int width_, height_;
    bool alphaOnly_ = false;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    // True until anything may have drawn on the canvas: its pixels are all clear, so what is
    // drawn over them can be written without reading them first (a fresh page read before it is
    // written costs a second fault).
    mutable bool untouched_ = true;
};
