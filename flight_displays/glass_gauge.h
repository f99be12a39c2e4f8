// The initialize and kill routines both glass displays share. Each display
// binds its own canvas element and operations as data in
// `glass_gauge_operations`; the routines run them in the same order.
//
// The library's static state is shared by every appearance of the gauge on
// a panel, and so is its one surface: the first appearance to initialize
// with a canvas image makes the surface and the display's objects, the last
// appearance's kill frees them. A canvas without an image or pixels at
// initialize leaves the gauge without a surface, and its redraws draw
// nothing.
#pragma once

#include "flight_displays/draw_surface.h"
#include "frame/gauge_records.h"

struct GlassGaugeOperations {
    ELEMENT_HEADER* canvas;
    bool (*canvas_ready)(const ELEMENT_HEADER* canvas);
    void (*create_resources)();
    void (*delete_resources)();
    void (*create_surface)(DrawSurface& surface, ELEMENT_HEADER* canvas);
};

extern const GlassGaugeOperations glass_gauge_operations;

// The library's one drawing surface.
extern DrawSurface glass_surface;

// Whether the surface and the display's objects exist (a redraw may draw).
inline bool glass_surface_live() { return glass_surface.canvas != nullptr; }

void GAUGE_API glass_gauge_initialize();
void GAUGE_API glass_gauge_kill();
