// The HSI's geometry and GDI objects, made once at initialize from the
// canvas image's size and deleted at kill.
#pragma once

#include <cstdint>

#include "flight_displays/draw_surface.h"
#include "frame/gauge_records.h"

// One line of the glideslope scale, from (x0, y0) to (x1, y1) in surface pixels.
struct GsScaleSegment {
    std::int32_t x0, y0, x1, y1;
};

struct GsScaleSegments {
    std::int32_t count;
    // Slot 0 is the upright line; slots 1 to 5 are the ticks, top to bottom.
    GsScaleSegment segments[6];
};

struct HsiResources {
    double centre_x;
    double centre_y;
    double rose_radius;
    double arc_centre_x;
    double arc_centre_y;
    double arc_radius;
    // Half of the rose radius, truncated: the distance from the centre to the top or bottom tick.
    double gs_half_height;
    // The upright line's x, at 0.95 m right of centre; ticks start at 0.9 m.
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

void ehsi_create_resources(HsiResources& hsi, DrawSurface& surface, const HostImage& canvas_image);
void ehsi_delete_resources(HsiResources& hsi, DrawSurface& surface);
