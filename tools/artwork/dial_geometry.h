// Where a value lies on a round dial's face: the direction from the dial's
// pivot in which the host turns the needle for that value, and the radii at
// which the face carries its marks and numerals.
//
// Each nonlinearity row's point gives an angle seen from the pivot; a value
// between two neighbouring rows takes the angle interpolated linearly by
// value, turning clockwise from one row's angle to the next. The
// generator paints every mark and numeral on that ray, and the dial tests
// check the host's needle against it.
#pragma once

#include <cmath>
#include <numbers>
#include <span>

#include "frame/gauge_records.h"
#include "instruments/engine_dial_scales.h"

namespace dial_geometry {

// A dial: its needles' pivot on the face, and radii in pixels from it.
// The long marks begin where the needle's tip ends.
struct Dial {
    double pivot_x, pivot_y;
    double long_mark_inner;
    double short_mark_inner;
    double mark_outer;
    double numeral_radius;
    double face_radius;
};

// The engine dials' 283 x 284 face; the needle is 79 pixels long.
inline constexpr Dial engine_dial = {
    .pivot_x = dial_scales::pivot.x,
    .pivot_y = dial_scales::pivot.y,
    .long_mark_inner = 80.0,
    .short_mark_inner = 86.0,
    .mark_outer = 96.0,
    .numeral_radius = 111.0,
    .face_radius = 138.0,
};

// Halfway along a long mark: a pixel every numeral's mark covers.
inline constexpr double long_mark_middle(const Dial& dial) { return (dial.long_mark_inner + dial.mark_outer) / 2; }

// Radians, measured on the screen (y down): 0 points right, positive turns
// clockwise.
inline double row_angle(const Dial& dial, const NONLINEARITY& row) {
    return std::atan2(row.point.y - dial.pivot_y, row.point.x - dial.pivot_x);
}

// The clockwise turn from angle a to angle b, in 0 .. 2 pi.
inline double clockwise_turn(double a, double b) {
    const double turn = std::fmod(b - a, 2.0 * std::numbers::pi);
    return turn < 0.0 ? turn + 2.0 * std::numbers::pi : turn;
}

// The angle of `value` on the scale of `rows`; a value beyond the first or
// last row takes that row's angle.
inline double value_angle(const Dial& dial, std::span<const NONLINEARITY> rows, double value) {
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const double v0 = rows[i].value, v1 = rows[i + 1].value;
        if ((value - v0) * (value - v1) > 0.0) continue;
        const double a0 = row_angle(dial, rows[i]);
        return a0 + clockwise_turn(a0, row_angle(dial, rows[i + 1])) * (value - v0) / (v1 - v0);
    }
    const bool below_first = (value < rows.front().value) == (rows.front().value < rows.back().value);
    return row_angle(dial, below_first ? rows.front() : rows.back());
}

// The point `radius` pixels from the pivot at `angle`.
struct Spot {
    double x, y;
};
inline Spot from_pivot(const Dial& dial, double angle, double radius) {
    return {dial.pivot_x + radius * std::cos(angle), dial.pivot_y + radius * std::sin(angle)};
}

}  // namespace dial_geometry
