// Rasterizing for the GDI stand-in: shapes, lines and text written into a
// DIB's own pixels. Nothing here knows device contexts or handles: every
// call gets its target, its clip, its pixel value and its geometry.
//
// Coordinates are GDI's: (x, y) names the pixel whose top-left corner is
// at (x, y), so a fill's edges run along pixel corners and a thin line
// runs through pixel centres. They may be anything an int32 holds: shapes
// are cut to the clip in double before cairo's fixed point sees them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform::gdi {

// The pixels of a DIB section, rows in memory order top-down or bottom-up.
struct Target {
    unsigned char* pixels = nullptr;  // nullptr: nothing to draw into
    int width = 0;
    int height = 0;
    int row_stride = 0;
    int bits = 8;  // 8 (colour-table index) or 16 (5-5-5)
    bool top_down = true;
};

// Where drawing may land: a rectangle within the target, and inside it an
// optional mask (one byte a pixel, row by row, non-zero: drawable).
struct Clip {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<std::uint8_t> mask;

    bool empty() const { return right <= left || bottom <= top; }
    bool allows(int x, int y) const;
};

struct Point {
    double x, y;
};

// What a pen draws with: a pixel value, and a width (1 or less: a thin line,
// one pixel a step along its major axis).
struct Stroke {
    std::uint16_t pixel;
    int width;
};

// A font ready to draw: its face, its em size in pixels and its cell.
struct TextFace {
    cairo_font_face_t* face = nullptr;
    double em = 0;
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below it
};

struct TextPlacement {
    int x, y;
    unsigned align;                  // TA_ flags
    bool opaque_cell;                // fill the text cell first
    std::uint16_t cell_pixel;        // ... with this value
};

// A clip region: a box between pixel corners, with rounded corners when
// both corner sizes are not 0 (the width and height of each corner's
// ellipse).
struct RegionShape {
    int left, top, right, bottom;
    int corner_width, corner_height;
};

// The clip that the region leaves of a target `width` x `height`: its box
// cut to the target, and for rounded corners a mask of the outline in it.
Clip region_clip(int width, int height, const RegionShape& region);

// Fills the polygon whose vertices lie on pixel corners (alternate rule).
void fill_polygon(const Target& target, const Clip& clip, std::uint16_t pixel, std::span<const Point> corners);

// Lines through pixel centres, each leaving out its end point; closed joins
// the last point to the first.
void stroke_polyline(const Target& target, const Clip& clip, const Stroke& stroke, std::span<const Point> centres,
                     bool closed);

// Points of the ellipse inscribed in the box between two pixel-corner
// points, from angle `from` counter-clockwise on screen to angle `to`
// (radians, 0 to the right), close enough to the curve wherever it can meet
// the clip and sparse elsewhere.
std::vector<Point> ellipse_points(double left, double top, double right, double bottom, double from, double to,
                                  const Clip& clip);

// The text's cell width in pixels, as its placement measures it.
int text_advance(const TextFace& font, std::string_view text);

void draw_text(const Target& target, const Clip& clip, const TextFace& font, std::uint16_t pixel,
               const TextPlacement& placement, std::string_view text);

}  // namespace platform::gdi
