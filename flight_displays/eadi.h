// The electronic ADI (QZV_brimat.eadi): what its records, its resources and
// its redraw share.
#pragma once

#include <cstdint>

#include "flight_displays/draw_surface.h"
#include "frame/gauge_records.h"

// Geometry (32-bit floats, from the canvas picture's size) and the GDI
// objects, made once at initialize.
struct AdiResources {
    float centre_x;
    float centre_y;
    float radius;
    float unit;  // k: 30 degrees of pitch span this many pixels
    HFONT box_font;
    HFONT label_font;
    HPEN white_pen;
    HPEN white_wide_pen;
    HPEN dark_grey_pen;
    HPEN grey_pen;
    HPEN yellow_pen;
    HPEN blue_pen;
    HPEN black_pen;
    HBRUSH dark_grey_brush;
    HBRUSH yellow_brush;
    HBRUSH orange_brush;
    HBRUSH blue_brush;
    HBRUSH white_brush;
    HBRUSH green_brush;
    HBRUSH black_brush;
};

extern AdiResources adi;

// The canvas icon: its picture 0 is the surface's size.
extern ELEMENT_ICON adi_canvas;

// The host values the redraw reads; each is looked up right before its read.
extern MODULE_VAR adi_heading_var;
extern MODULE_VAR adi_pitch_var;
extern MODULE_VAR adi_altitude_var;
extern MODULE_VAR adi_airspeed_var;
extern MODULE_VAR adi_mach_var;
extern MODULE_VAR adi_bank_var;
extern MODULE_VAR adi_altimeter_setting_var;
extern MODULE_VAR adi_nav1_cdi_var;
extern MODULE_VAR adi_nav1_glideslope_var;
extern MODULE_VAR adi_nav1_obs_var;
extern MODULE_VAR adi_nav1_to_from_var;
extern MODULE_VAR adi_nav1_gs_flag_var;

// How many redraws are running: a canvas callback that comes during one
// only flips the picture index.
extern std::int32_t redraw_depth;

void eadi_create_resources();
void eadi_delete_resources();
void eadi_redraw();
