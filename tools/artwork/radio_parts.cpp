/*
 * Each part is drawn by layering fills: an outer colour first, then the inner colour inset on top,
 * so only a border of the first shows.
 */
#include "tools/artwork/radio_parts.h"

#include <cmath>

namespace artwork::radio {

void draw_window_frame(Canvas& canvas, Rect box) {
    // Grows the box by 3 pixels on every side; the glass fill after it leaves that margin as the
    // rim.
    canvas.fill_rect({box.x - 3, box.y - 3, box.w + 6, box.h + 6}, window_rim);
    canvas.fill_rect(box, window_glass);
}

void draw_button(Canvas& canvas, Rect r) {
    canvas.fill_rect(r, button_rim);
    canvas.fill_rect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, button_face);
}

void draw_step_mark(Canvas& canvas, Point c, bool up, Colour colour) {
    // With d = -1 the base lies 2.5 pixels below c and the tip 2.5 above, so the triangle points
    // up.
    const double d = up ? -1 : 1;
    const Point tip[] = {{c.x - 4, c.y - 2.5 * d}, {c.x + 4, c.y - 2.5 * d}, {c.x, c.y + 2.5 * d}};
    canvas.fill_polygon(tip, 3, colour);
}

void draw_ridged_knob(Canvas& canvas, Point c, double radius, double ring) {
    canvas.fill_circle(c, radius, knob_ring);
    canvas.fill_circle(c, radius - ring, knob_face);
    for (int k = 0; k < 12; ++k) {
        // k × π/6 puts the twelve ridges 30 degrees apart, each cut in the face colour across the
        // ring's width.
        const double a = k * 3.141592653589793 / 6;
        canvas.line({c.x + (radius - ring) * std::cos(a), c.y + (radius - ring) * std::sin(a)},
                    {c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, 2, knob_face);
    }
}

}  // namespace artwork::radio
