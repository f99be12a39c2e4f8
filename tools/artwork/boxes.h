// Axis-aligned boxes for the flat panels of the switch and lever gauges.
#pragma once

#include "tools/artwork/canvas.h"

namespace artwork {

struct Box {
    double x, y, w, h;
};

inline Point centre_of(Box b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

inline void fill_box(Canvas& canvas, Box b, Colour c) {
    canvas.set_colour(c);
    cairo_new_path(canvas.cairo());
    cairo_rectangle(canvas.cairo(), b.x, b.y, b.w, b.h);
    cairo_fill(canvas.cairo());
}

// A box filled with `face` inside a rim `rim` pixels wide.
inline void framed_box(Canvas& canvas, Box b, double rim, Colour rim_colour, Colour face) {
    fill_box(canvas, b, rim_colour);
    fill_box(canvas, {b.x + rim, b.y + rim, b.w - 2 * rim, b.h - 2 * rim}, face);
}

}  // namespace artwork
