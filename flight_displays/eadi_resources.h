// The ADI's geometry and GDI objects, made once at initialize from the
// canvas picture's size and deleted at kill.
#pragma once

#include "flight_displays/draw_surface.h"
#include "frame/gauge_records.h"

// The geometry is kept in 32-bit floats.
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

void eadi_create_resources(AdiResources& adi, DrawSurface& surface, const HostImage& canvas_picture);
void eadi_delete_resources(AdiResources& adi, DrawSurface& surface);
