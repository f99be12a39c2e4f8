// The initialize and kill routines both glass displays share. Each display
// binds its canvas element, its colour table, its surface configuration and
// its resource operations as data in a `GlassGauge`; the routines run them
// in the same order for both.
//
// The library's static state is shared by every appearance of the gauge on
// a panel, and so is its one surface: the first appearance to initialize
// with a canvas image makes the surface and the display's objects, the last
// appearance's kill frees them. A canvas without an image or pixels at
// initialize leaves the gauge without a surface, and its redraws draw
// nothing.
#pragma once

#include <cstdint>

#include "flight_displays/draw_surface.h"
#include "flight_displays/gauge_palette.h"
#include "frame/gauge_records.h"

// A glass display library's one surface and its appearances alive.
struct GlassDisplay {
    DrawSurface surface;
    std::int32_t live_appearances;
};

// Whether the surface and the display's objects exist (a redraw may draw).
inline bool glass_surface_live(const GlassDisplay& display) { return display.surface.canvas != nullptr; }

// What one display binds to the shared routines: its surface state, its
// canvas element and colour table, and its own operations.
struct GlassGauge {
    GlassDisplay& display;
    ELEMENT_HEADER* canvas;
    const GaugePalette& palette;
    bool (*canvas_ready)(const ELEMENT_HEADER* canvas);
    void (*create_surface)(DrawSurface& surface, ELEMENT_HEADER* canvas, const GaugePalette& palette);
    void (*create_resources)(DrawSurface& surface);
    void (*delete_resources)(DrawSurface& surface);
};

void glass_gauge_initialize(const GlassGauge& gauge);
void glass_gauge_kill(const GlassGauge& gauge);

// The initialize and kill routines the host calls, of the library whose
// display `gauge` binds.
template <const GlassGauge& gauge>
void GAUGE_API glass_gauge_initialize() {
    glass_gauge_initialize(gauge);
}

template <const GlassGauge& gauge>
void GAUGE_API glass_gauge_kill() {
    glass_gauge_kill(gauge);
}
