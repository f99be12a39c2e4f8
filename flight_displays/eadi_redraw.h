// The ADI's redraw steps and what they share: the host values they read,
// the float copies taken first, the attitude worked out from them, and the
// redraw under way, which every step receives. Their order is the gauge's
// (eadi.cpp).
#pragma once

#include <cstdint>

#include "flight_displays/draw_surface.h"
#include "flight_displays/eadi_resources.h"
#include "frame/gauge_records.h"

// The host values the redraw reads; each is looked up right before its read.
struct AdiVars {
    MODULE_VAR heading;
    MODULE_VAR pitch;
    MODULE_VAR altitude;
    MODULE_VAR airspeed;
    MODULE_VAR mach;
    MODULE_VAR bank;
    MODULE_VAR altimeter_setting;
    MODULE_VAR nav1_cdi;
    MODULE_VAR nav1_glideslope;
    MODULE_VAR nav1_obs;
    MODULE_VAR nav1_to_from;
    MODULE_VAR nav1_gs_flag;
};

// The 32-bit float copies taken at the start of each redraw.
struct AdiReadings {
    float heading, pitch, altitude, airspeed, mach, bank, cdi, glideslope, course;
};

struct Vec {
    double x, y;
};

constexpr Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec operator*(double s, Vec v) { return {s * v.x, s * v.y}; }

// The face's directions at the current bank: along the horizon and toward
// the sky, and the horizon's centre at the current pitch.
struct Attitude {
    Vec along;
    Vec up;
    Vec horizon;
};

// The size of the redraw's text buffer, into which every text is formatted.
inline constexpr int adi_text_size = 20;

// One redraw under way: what its steps draw on and with, and what one step
// hands on to later ones.
struct AdiRedraw {
    DrawSurface& surface;
    const AdiResources& adi;
    AdiVars& vars;
    char (&text)[adi_text_size];
    // The canvas icon: its picture 0 is the face's size.
    const ELEMENT_ICON& canvas;
    // How many redraws are running: the first step counts this one in, the
    // last counts it out.
    std::int32_t& depth;
    // Taken by the first step.
    AdiReadings readings;
    Attitude attitude;
    // The clip regions, made by the two clip steps and deleted by the next.
    HRGN frame_region;
    HRGN face_region;
};

using AdiRedrawStep = void (*)(AdiRedraw& redraw);

namespace adi_step {

void enter_and_read(AdiRedraw& redraw);
void draw_background(AdiRedraw& redraw);
// The steps up to clip_to_face draw inside the rounded frame.
void clip_to_frame(AdiRedraw& redraw);
void draw_sky_and_ground(AdiRedraw& redraw);
void draw_ladder(AdiRedraw& redraw);
void draw_ladder_labels(AdiRedraw& redraw);
void draw_roll_pointer(AdiRedraw& redraw);
void draw_flight_director(AdiRedraw& redraw);
// The frame's region goes, the whole face becomes the clip.
void clip_to_face(AdiRedraw& redraw);
void draw_bank_scale(AdiRedraw& redraw);
void draw_data_boxes(AdiRedraw& redraw);
void draw_aircraft_symbol(AdiRedraw& redraw);
void hand_over(AdiRedraw& redraw);

}  // namespace adi_step
