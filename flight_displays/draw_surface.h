// The glass displays' off-screen GDI surface: made from the canvas element's
// host image, drawn on through its memory device context, copied back into
// the canvas image at the end of every redraw, released at kill.
//
// One source, two configurations. The HSI's canvas is a static image; the
// ADI's is a two-picture icon that receives every drawing in both pictures,
// clears to another byte, asks for fixed-pitch fonts and puts the stock null
// pen and brush back when it deletes its own. The library's colour table
// comes with the creation; the surface keeps no state outside itself.
//
// Also the drawing helpers both displays' redraws share: a path, a line, a
// point rounded from floating point, a host value as a 32-bit float.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>

#include "flight_displays/gauge_palette.h"
#include "frame/angles.h"
#include "frame/gauge_records.h"
#include "frame/numbers.h"
#include "platform/win32_subset.h"

struct DrawSurface {
    HDC dc;
    HBITMAP dib_section;
    HGDIOBJ previous_bitmap;
    HGDIOBJ previous_font;
    HGDIOBJ previous_pen;
    HGDIOBJ previous_brush;
    BITMAPINFO* bitmap_info;
    std::uint8_t* dib_pixels;
    std::int32_t row_stride;
    std::int32_t byte_size;
    ELEMENT_HEADER* canvas;
    // The DIB's size: present copies no more than the DIB holds, whatever
    // size the canvas image has grown to since.
    std::int32_t dib_width;
    std::int32_t dib_height;
    // 1 while the canvas image is not an 8-bit image; set by creation, read
    // by present.
    std::int32_t sixteen_bit_canvas;
};

// HSI configuration. `palette` is the colour table of an 8-bit surface.
void surface_create(DrawSurface& surface, ELEMENT_HEADER* canvas, const GaugePalette& palette);
void surface_present(DrawSurface& surface);
HFONT surface_create_font(std::int32_t height, std::int32_t weight, const char* face);
HGDIOBJ surface_select_font(DrawSurface& surface, HFONT font);
void surface_delete_font(DrawSurface& surface, HFONT font);
HPEN surface_create_pen(DrawSurface& surface, COLORREF colour, std::int32_t width);
HGDIOBJ surface_select_pen(DrawSurface& surface, HPEN pen);
void surface_delete_pen(DrawSurface& surface, HPEN pen);
HBRUSH surface_create_brush(DrawSurface& surface, COLORREF colour);
HGDIOBJ surface_select_brush(DrawSurface& surface, HBRUSH brush);
void surface_delete_brush(DrawSurface& surface, HBRUSH brush);
void surface_release(DrawSurface& surface);

// ADI configuration, in place of the operations of the same role above.
void surface_create_from_icon(DrawSurface& surface, ELEMENT_HEADER* canvas, const GaugePalette& palette);
void surface_present_to_icon(DrawSurface& surface);
HFONT surface_create_fixed_font(std::int32_t height, std::int32_t weight, const char* face);
void surface_delete_pen_to_null(DrawSurface& surface, HPEN pen);
void surface_delete_brush_to_null(DrawSurface& surface, HBRUSH brush);

// stride x |height| as the bytes to clear; false when the stride or height
// is empty or the product does not fit an int32.
inline bool dib_byte_size(std::int32_t row_stride, std::int32_t height, std::int32_t& byte_size) {
    const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    const std::int64_t bytes = static_cast<std::int64_t>(row_stride) * rows;
    if (row_stride <= 0 || rows == 0 || bytes > std::numeric_limits<std::int32_t>::max()) return false;
    byte_size = static_cast<std::int32_t>(bytes);
    return true;
}

// Whether the canvas element has an image with pixels to draw for: a static
// image's host image, or an icon's picture 0.
bool canvas_image_ready(const ELEMENT_HEADER* canvas);
bool icon_canvas_image_ready(const ELEMENT_HEADER* canvas);

// A path of joined segments as both displays draw one: MoveToEx to its
// first point, then LineTo each next; a line is a path of two points.
void surface_path(DrawSurface& surface, std::initializer_list<POINT> points);
void surface_line(DrawSurface& surface, POINT from, POINT to);

// A point computed in floating point, as it reaches GDI.
inline POINT nearest_point(double x, double y) { return {nearest_int(x), nearest_int(y)}; }

// A host value looked up right before its read, kept as a 32-bit float.
float looked_up_float(MODULE_VAR& var);
