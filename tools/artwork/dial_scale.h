// A round dial's scale as painted: marks and numerals placed from the
// needle's own nonlinearity table, so the host's needle points at the value
// written under it.
#pragma once

#include <span>
#include <vector>

#include "frame/gauge_records.h"
#include "tools/artwork/canvas.h"
#include "tools/artwork/dial_geometry.h"

namespace artwork {

struct ScaleFace {
    std::span<const NONLINEARITY> rows;  // the needle's table
    double short_mark_step;              // a short mark every step from the lowest row value
    std::vector<double> numerals;        // values written out, each with a long mark
    double numeral_divisor;              // the numeral shows value / divisor
    const char* name;
    const char* units;
};

// The colour of the marks and numerals.
inline constexpr Colour dial_marking{236, 236, 236};

// Short marks, then the long marks and their numerals of `numeral_size`.
void draw_scale(Canvas& canvas, const dial_geometry::Dial& dial, const ScaleFace& scale, double numeral_size = 15);

}  // namespace artwork
