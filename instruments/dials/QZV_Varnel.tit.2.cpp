// QZV_Varnel.tit.2: turbine inlet temperature of engine 2, degrees F. Needle 1
// shows its reading two calls late.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<2> turbine_inlet_temp = {
    .source = {.id = tok_eng2_tit},
    .scaler = nullptr,
    .convert = dial_units::turbine_inlet_temp_deg_f,
    .lo = 0.0,
    .hi = 1800.0,
    .lag = {},
};

auto turbine_inlet_temp_rows = dial_scales::turbine_inlet_temp;
}  // namespace

FLOAT64 GAUGE_API piston_tit2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(turbine_inlet_temp); }

namespace {
ELEMENT_NEEDLE turbine_inlet_temp_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = piston_tit2_needle_cb,
    .rows = turbine_inlet_temp_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&turbine_inlet_temp_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.tit.2");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0),
    end_area(),
    end_of_list(),
};
