// QZV_Brimat.temp.2: turbine temperature of engine 2, degrees F. Needle 1
// shows its reading two calls late.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<2> turbine_temp = {
    .source = {.id = tok_eng2_tit},
    .scaler = nullptr,
    .convert = dial_units::turbine_temp_deg_f,
    .lo = 0.0,
    .hi = 1200.0,
    .lag = {},
};

auto turbine_temp_rows = dial_scales::turbine_temp;
}  // namespace

FLOAT64 GAUGE_API turboprop_temp2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(turbine_temp); }

namespace {
ELEMENT_NEEDLE turbine_temp_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = turboprop_temp2_needle_cb,
    .rows = turbine_temp_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&turbine_temp_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Brimat.temp.2");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA608),
    end_area(),
    end_of_list(),
};
