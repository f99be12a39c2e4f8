// A round dial's face and scale as painted: marks and numerals placed from the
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

// The round dials' paint around their scales.
namespace dial_paint {
inline constexpr Colour bezel{72, 72, 76};
inline constexpr Colour bezel_rim{120, 120, 126};
inline constexpr Colour face{16, 16, 16};
inline constexpr Colour caption{200, 200, 160};
inline constexpr Colour hub{96, 96, 100};
inline constexpr Colour needle_paint{244, 244, 244};
inline constexpr Colour needle_edge{160, 160, 160};
}  // namespace dial_paint

// A dark round face inside a bezel, out to the dial's face radius.
void draw_dial_face(Canvas& canvas, const dial_geometry::Dial& dial);

// Short marks, then the long marks and their numerals of `numeral_size`.
void draw_scale(Canvas& canvas, const dial_geometry::Dial& dial, const ScaleFace& scale, double numeral_size = 15);

}  // namespace artwork
