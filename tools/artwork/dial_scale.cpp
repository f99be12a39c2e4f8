/*
 * Paints a round dial's bezel and face, then scale marks and numerals at the angles dial_geometry
 * gives for each value. The marks therefore follow the needle's own nonlinearity table.
 */
#include "tools/artwork/dial_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace artwork {
namespace {

Point at(const dial_geometry::Dial& dial, double angle, double radius) {
    const dial_geometry::Spot spot = dial_geometry::from_pivot(dial, angle, radius);
    return {spot.x, spot.y};
}

// Numerals show value over divisor, rounded: 1200 with divisor 100 prints 12.
std::string numeral(double value, double divisor) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value / divisor)));
    return text;
}

}  // namespace

void draw_dial_face(Canvas& canvas, const dial_geometry::Dial& dial) {
    const Point centre{dial.pivot_x, dial.pivot_y};
    canvas.fill_circle(centre, dial.face_radius, dial_paint::bezel_rim);
    // Three concentric fills give a 2-pixel rim, a 7-pixel bezel and then the face; with radius
    // 138 the face reaches 129.
    canvas.fill_circle(centre, dial.face_radius - 2, dial_paint::bezel);
    canvas.fill_circle(centre, dial.face_radius - 9, dial_paint::face);
}

void draw_scale(Canvas& canvas, const dial_geometry::Dial& dial, const ScaleFace& scale, double numeral_size) {
    // minmax lets a table that runs from high to low values still be stepped upward from its lower
    // end.
    const auto [low, high] = std::minmax(scale.rows.front().value, scale.rows.back().value);
    for (double v = low; v <= high; v += scale.short_mark_step) {
        const double a = dial_geometry::value_angle(dial, scale.rows, v);
        canvas.line(at(dial, a, dial.short_mark_inner), at(dial, a, dial.mark_outer), 2, dial_marking);
    }
    // Long marks and numerals come after the short marks, so they cover any short mark at the same
    // value.
    for (double v : scale.numerals) {
        const double a = dial_geometry::value_angle(dial, scale.rows, v);
        canvas.line(at(dial, a, dial.long_mark_inner), at(dial, a, dial.mark_outer), 3, dial_marking);
        canvas.text(numeral(v, scale.numeral_divisor), at(dial, a, dial.numeral_radius), numeral_size, dial_marking);
    }
}

}  // namespace artwork
