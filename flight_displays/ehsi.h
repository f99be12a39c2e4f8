// The electronic HSI (QZV_brimat.ehsi): what its redraw steps share.
//
// The face is drawn in sixteen steps, always in this order: the card's
// steps (ehsi_card.cpp) and, between them, the steps of the pointers and
// readouts (ehsi_pointers.cpp). The device context carries its selections
// and text settings from one step to the next.
#pragma once

#include <cstdint>

#include "flight_displays/draw_surface.h"
#include "frame/gauge_records.h"

enum class HsiDisplayMode : std::int32_t {
    FullRose = 1,
    Arc = 2,
};

// Arc at library load; changed only by a click, never saved.
extern HsiDisplayMode hsi_display_mode;

struct GsScaleSegment {
    std::int32_t x0, y0, x1, y1;
};

struct GsScaleSegments {
    std::int32_t count;
    GsScaleSegment segments[6];
};

// Geometry and GDI objects, made once at initialize from the canvas size.
struct HsiResources {
    double centre_x;
    double centre_y;
    double rose_radius;
    double arc_centre_x;
    double arc_centre_y;
    double arc_radius;
    double gs_half_height;
    std::int32_t gs_scale_x;
    std::int32_t gs_tick_x;
    GsScaleSegments gs_scale_segments;
    HFONT large_font;
    HFONT small_font;
    HPEN white_pen;
    HPEN green_pen;
    HPEN red_pen;
    HPEN grey_pen;
    HPEN yellow_pen;
    HPEN light_blue_pen;
    HPEN black_pen;
    HBRUSH yellow_brush;
    HBRUSH dark_red_brush;
    HBRUSH black_brush;
};

extern HsiResources hsi;

// The host values the redraw reads; each is looked up right before its read.
extern MODULE_VAR heading_var;
extern MODULE_VAR selected_heading_var;
extern MODULE_VAR nav2_radial_var;
extern MODULE_VAR nav1_obs_var;
extern MODULE_VAR nav1_cdi_var;
extern MODULE_VAR adf_bearing_var;
extern MODULE_VAR nav1_glideslope_var;
extern MODULE_VAR adf_signal_var;
extern MODULE_VAR nav2_flags_var;
extern MODULE_VAR nav1_flags_var;
extern MODULE_VAR nav1_gs_flag_var;
extern MODULE_VAR dme1_distance_var;
extern MODULE_VAR dme1_speed_var;
extern MODULE_VAR nav1_to_from_var;
extern MODULE_VAR marker_beacon_var;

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

// Every text of the redraw is formatted here.
inline constexpr int hsi_text_size = 20;
extern char hsi_text[hsi_text_size];

void ehsi_create_resources();
void ehsi_delete_resources();
void ehsi_redraw();

// A line as every step draws one: MoveToEx to its first end, LineTo its second.
void hsi_line(POINT from, POINT to);

// The pointer and readout steps between the card's. The course pointer
// answers whether NAV1 is flagged (bit 3 of its flags, read once there),
// which the DME readouts obey too.
void draw_adf_pointer(const HsiReadings& readings, const HsiCard& card);
void draw_nav2_pointer(const HsiReadings& readings, const HsiCard& card);
bool draw_course_pointer(const HsiReadings& readings, const HsiCard& card);
void draw_glideslope(const HsiReadings& readings);
void draw_dme_readouts(bool nav1_flagged);
void draw_to_from();
void draw_marker_letter();
