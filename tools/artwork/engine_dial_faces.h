// What each engine dial's face shows: per member, its scale or scales (the
// member's own nonlinearity tables from instruments/engine_dial_scales.h),
// the values marked and written out, the captions and the engine or tank.
// The generator paints from this table; the dial tests check the host's
// needles and the painted marks against it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "frame/gauge_records.h"
#include "tools/artwork/canvas.h"

namespace artwork {

struct ScaleFace {
    std::span<const NONLINEARITY> rows;  // the needle's table
    double short_mark_step;              // a short mark every step from the lowest row value
    std::vector<double> numerals;        // values written out, each with a long mark
    double numeral_divisor;              // the numeral shows value / divisor
    const char* name;
    const char* units;
};

struct DialFace {
    const char* file_name;
    std::vector<ScaleFace> scales;  // needle 1's scale, then needle 2's (right half)
    const char* engine;             // engine or tank, "" for none
};

// The colour of the marks and numerals.
inline constexpr Colour dial_marking{236, 236, 236};

std::span<const DialFace> engine_dial_faces();
// The face of the member with this file name; throws when there is none.
const DialFace& engine_dial_face(std::string_view file_name);

}  // namespace artwork
