// A drawing surface for the artwork generator: a cairo image with
// antialiasing off, so every pixel holds exactly one of the colours drawn and
// the 8-bit palette needs no quantizing.
//
// Pure black is the host's transparent colour: a new canvas is all black, and
// anything opaque is drawn in other colours (a near-black for dark faces).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>

namespace artwork {

struct Colour {
    std::uint8_t r, g, b;
    friend bool operator==(Colour, Colour) = default;
};

inline constexpr Colour transparent{0, 0, 0};

struct Point {
    double x, y;
};

struct Rect {
    double x, y, w, h;
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // For drawing beyond the helpers below; antialiasing is already off.
    cairo_t* cairo() { return cr_; }
    void set_colour(Colour c);

    void fill_circle(Point centre, double radius, Colour c);
    void fill_polygon(const Point* points, int count, Colour c);
    void fill_rect(Rect r, Colour c);
    void line(Point from, Point to, double width, Colour c);
    // Text in Liberation Sans, its ink box centred on `centre`.
    void text(std::string_view utf8, Point centre, double size, Colour c, bool bold = true);

    Colour pixel(int x, int y);

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace artwork
