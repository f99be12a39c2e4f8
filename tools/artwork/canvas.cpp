/*
 * Wraps a cairo RGB24 image and its drawing context with antialiasing and font hinting off, so
 * shapes and text come out only in the colours asked for. Each fill helper sets the source colour,
 * starts a fresh path and fills it. pixel reads the surface memory back for the bitmap writer.
 */
#include "tools/artwork/canvas.h"

#include <string>

namespace artwork {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    // A new canvas starts painted pure black, the transparent colour.
    set_colour(transparent);
    cairo_paint(cr_);
}

Canvas::~Canvas() {
    // The context is released before the surface it draws on.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::set_colour(Colour c) { cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void Canvas::fill_circle(Point centre, double radius, Colour c) {
    set_colour(c);
    cairo_new_path(cr_);
    // A full turn of 2 pi gives a whole circle.
    cairo_arc(cr_, centre.x, centre.y, radius, 0.0, 6.283185307179586);
    cairo_fill(cr_);
}

void Canvas::fill_polygon(const Point* points, int count, Colour c) {
    set_colour(c);
    cairo_new_path(cr_);
    // With no current point, the first line_to acts as a move_to, so the outline starts at
    // points[0].
    for (int i = 0; i < count; ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    cairo_close_path(cr_);
    cairo_fill(cr_);
}

void Canvas::fill_rect(Rect r, Colour c) {
    const Point corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    fill_polygon(corners, 4, c);
}

void Canvas::line(Point from, Point to, double width, Colour c) {
    set_colour(c);
    cairo_new_path(cr_);
    cairo_set_line_width(cr_, width);
    // Butt caps end the stroke exactly at its endpoints rather than past them.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    cairo_stroke(cr_);
}

void Canvas::text(std::string_view utf8, Point centre, double size, Colour c, bool bold) {
    const std::string s(utf8);
    cairo_select_font_face(cr_, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr_, s.c_str(), &ink);
    set_colour(c);
    // Offsets by the ink box rather than the advance, so the glyphs themselves are centred: with
    // x_bearing 1 and width 20 at centre.x 100, the pen starts at 89.
    cairo_move_to(cr_, centre.x - ink.x_bearing - ink.width / 2, centre.y - ink.y_bearing - ink.height / 2);
    cairo_show_text(cr_, s.c_str());
    // Drops the current point that show_text leaves, so it cannot join the next path.
    cairo_new_path(cr_);
}

Colour Canvas::pixel(int x, int y) {
    // Flushing makes pending drawing visible in the raw data before it is read.
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    // RGB24 keeps each pixel in a native 32-bit word with red in bits 16 to 23 and the top byte
    // unused.
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
}

}  // namespace artwork
