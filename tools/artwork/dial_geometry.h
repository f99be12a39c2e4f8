// Where a value lies on an engine dial's face: the direction from the pivot
// in which the host turns the needle for that value.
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

inline constexpr double pivot_x = dial_scales::pivot.x;
inline constexpr double pivot_y = dial_scales::pivot.y;

// Radii on the 283 x 284 face, in pixels from the pivot. The needle is 79
// pixels long, so its tip reaches the inner end of the long marks.
inline constexpr double long_mark_inner = 80.0;
inline constexpr double short_mark_inner = 86.0;
inline constexpr double mark_outer = 96.0;
inline constexpr double numeral_radius = 111.0;
inline constexpr double face_radius = 138.0;

// Radians, measured on the screen (y down): 0 points right, positive turns
// clockwise.
inline double row_angle(const NONLINEARITY& row) { return std::atan2(row.point.y - pivot_y, row.point.x - pivot_x); }

// The clockwise turn from angle a to angle b, in 0 .. 2 pi.
inline double clockwise_turn(double a, double b) {
    const double turn = std::fmod(b - a, 2.0 * std::numbers::pi);
    return turn < 0.0 ? turn + 2.0 * std::numbers::pi : turn;
}

// The angle of `value` on the scale of `rows`; a value beyond the first or
// last row takes that row's angle.
inline double value_angle(std::span<const NONLINEARITY> rows, double value) {
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const double v0 = rows[i].value, v1 = rows[i + 1].value;
        if ((value - v0) * (value - v1) > 0.0) continue;
        const double a0 = row_angle(rows[i]);
        return a0 + clockwise_turn(a0, row_angle(rows[i + 1])) * (value - v0) / (v1 - v0);
    }
    const bool below_first = (value < rows.front().value) == (rows.front().value < rows.back().value);
    return row_angle(below_first ? rows.front() : rows.back());
}

}  // namespace dial_geometry
