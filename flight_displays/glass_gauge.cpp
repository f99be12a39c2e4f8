// Initialize and kill of the glass displays, counting live appearances.
#include "flight_displays/glass_gauge.h"

#include "frame/gauge_library.h"

DrawSurface glass_surface{};

namespace {
int live_appearances = 0;
}  // namespace

void GAUGE_API glass_gauge_initialize() {
    const GlassGaugeOperations& gauge = glass_gauge_operations;
    frame::standard_initialize();
    ++live_appearances;
    if (glass_surface_live() || !gauge.canvas_ready(gauge.canvas)) return;
    gauge.create_resources();
    gauge.create_surface(glass_surface, gauge.canvas);
}

void GAUGE_API glass_gauge_kill() {
    const GlassGaugeOperations& gauge = glass_gauge_operations;
    if (live_appearances > 0) --live_appearances;
    if (live_appearances == 0 && glass_surface_live()) {
        gauge.delete_resources();
        surface_release(glass_surface);
    }
    frame::standard_kill();
}
