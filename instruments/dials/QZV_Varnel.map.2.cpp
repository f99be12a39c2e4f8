// QZV_Varnel.map.2: manifold pressure of engine 2, inches of mercury. Needle 1
// shows its reading two calls late.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<2> manifold_pressure = {
    .source = {.id = tok_eng2_manifold_pressure},
    .scaler = nullptr,
    .convert = dial_units::manifold_pressure_inhg,
    .lo = 10.0,
    .hi = 42.0,
    .lag = {},
};

auto manifold_pressure_rows = dial_scales::manifold_pressure;
}  // namespace

FLOAT64 GAUGE_API piston_map2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(manifold_pressure); }

namespace {
ELEMENT_NEEDLE manifold_pressure_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = piston_map2_needle_cb,
    .rows = manifold_pressure_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&manifold_pressure_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.map.2");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA021),
    end_area(),
    end_of_list(),
};
