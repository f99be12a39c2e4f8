// What the steps of one HSI redraw share: the host values they read, the
// float copies taken first, the card of the display mode, and the redraw
// under way, which every step receives. The steps themselves are the card's
// (ehsi_card.h) and the pointers' and readouts' (ehsi_pointers.h); their
// order is the gauge's (ehsi.cpp).
//
// The device context carries its selections and text settings from one
// step to the next.
#pragma once

#include <cstdint>

#include "flight_displays/draw_surface.h"
#include "flight_displays/ehsi_resources.h"
#include "frame/gauge_records.h"

enum class HsiDisplayMode : std::int32_t {
    FullRose = 1,
    Arc = 2,
};

// The host values the redraw reads; each is looked up right before its read.
struct HsiVars {
    MODULE_VAR heading;
    MODULE_VAR selected_heading;
    MODULE_VAR nav2_radial;
    MODULE_VAR nav1_obs;
    MODULE_VAR nav1_cdi;
    MODULE_VAR adf_bearing;
    MODULE_VAR nav1_glideslope;
    MODULE_VAR adf_signal;
    MODULE_VAR nav2_flags;
    MODULE_VAR nav1_flags;
    MODULE_VAR nav1_gs_flag;
    MODULE_VAR dme1_distance;
    MODULE_VAR dme1_speed;
    MODULE_VAR nav1_to_from;
    MODULE_VAR marker_beacon;
};

// The 32-bit float copies taken at the start of each redraw.
struct HsiReadings {
    float heading;
    float selected_heading;
    float nav2_radial;
    float nav1_obs;
    float nav1_cdi;
    float adf_bearing;
    float nav1_glideslope;
};

// The card of the current display mode: its centre and radius.
struct HsiCard {
    double x;
    double y;
    double radius;
};

inline HsiCard card_of(HsiDisplayMode mode, const HsiResources& hsi) {
    if (mode == HsiDisplayMode::FullRose) return {hsi.centre_x, hsi.centre_y, hsi.rose_radius};
    return {hsi.arc_centre_x, hsi.arc_centre_y, hsi.arc_radius};
}

// The size of the redraw's text buffer, into which every text is formatted.
inline constexpr int hsi_text_size = 20;

// One redraw under way: what its steps draw on and with, and what one step
// hands on to later ones.
struct HsiRedraw {
    DrawSurface& surface;
    const HsiResources& hsi;
    HsiVars& vars;
    char (&text)[hsi_text_size];
    const HsiDisplayMode mode;
    const HsiCard card;
    // Taken by the first step.
    HsiReadings readings;
    // Whether NAV1 is flagged (bit 3 of its flags), read once by the course
    // pointer; the DME readouts obey it too.
    bool nav1_flagged;
};

using HsiRedrawStep = void (*)(HsiRedraw& redraw);
