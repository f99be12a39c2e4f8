// Initialize and kill of the glass displays, counting live appearances.
#include "flight_displays/glass_gauge.h"

#include "frame/gauge_library.h"

void glass_gauge_initialize(const GlassGauge& gauge) {
    GlassDisplay& display = gauge.display;
    frame::standard_initialize();
    // Counted even when no surface gets made.
    ++display.live_appearances;
    // A later appearance can still make the surface if an earlier one found no canvas image.
    if (glass_surface_live(display) || !gauge.canvas_ready(gauge.canvas)) return;
    // Resources come before the surface; kill frees them in the same order.
    gauge.create_resources(display.surface);
    gauge.create_surface(display.surface, gauge.canvas, gauge.palette);
}

void glass_gauge_kill(const GlassGauge& gauge) {
    GlassDisplay& display = gauge.display;
    // Keeps an unmatched kill from driving the count below zero.
    if (display.live_appearances > 0) --display.live_appearances;
    if (display.live_appearances == 0 && glass_surface_live(display)) {
        gauge.delete_resources(display.surface);
        surface_release(display.surface);
    }
    frame::standard_kill();
}
