// The electronic HSI (QZV_brimat.ehsi): everything its library changes
// after load, in one place. The library holds one `HsiState`, in ehsi.cpp,
// and hands its parts to the routines that use them.
#pragma once

#include "flight_displays/ehsi_redraw.h"
#include "flight_displays/ehsi_resources.h"
#include "flight_displays/glass_gauge.h"

struct HsiState {
    // Arc at library load; changed only by a click, never saved.
    HsiDisplayMode display_mode;
    HsiVars vars;
    GlassDisplay glass;
    HsiResources resources;
    char text[hsi_text_size];
};
