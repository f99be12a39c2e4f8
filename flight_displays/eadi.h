// The electronic ADI (QZV_brimat.eadi): everything its library changes
// after load, in one place. The library holds one `AdiState`, in eadi.cpp,
// and hands its parts to the routines that use them.
#pragma once

#include <cstdint>

#include "flight_displays/eadi_redraw.h"
#include "flight_displays/eadi_resources.h"
#include "flight_displays/glass_gauge.h"

struct AdiState {
    AdiVars vars;
    GlassDisplay glass;
    AdiResources resources;
    // The picture the canvas callback answered last.
    std::int32_t picture_index;
    // How many redraws are running: a canvas callback that comes during one
    // only flips the picture index.
    std::int32_t redraw_depth;
    char text[adi_text_size];
};
