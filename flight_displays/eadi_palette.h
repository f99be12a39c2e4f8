// The electronic ADI's colour table: the HSI's, but for four entries (25,
// 70, 78, 109) a step off their neighbours' colours, so the ADI's orange
// has one exact entry, 110. Its other colours: black 0 (and 10), green
// 107, blue 108, yellow 111, dark grey 112, grey 114, white 117.
#pragma once

#include "flight_displays/ehsi_palette.h"

inline constexpr GaugePalette eadi_palette = [] {
    GaugePalette table = ehsi_palette;
    table[25] = {172, 180, 172};
    table[70] = {255, 131, 0};
    table[78] = {254, 254, 0};
    table[109] = {0, 105, 105};
    return table;
}();
