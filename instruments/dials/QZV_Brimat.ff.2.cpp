// QZV_Brimat.ff.2: fuel flow of engine 2. Needle 1 shows its reading two calls
// late.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<2> fuel_flow = {
    .source = {.id = tok_eng2_fuel_flow},
    .scaler = nullptr,
    .convert = dial_units::as_read,
    .lo = 0.0,
    .hi = 60.0,
    .lag = {},
};

auto fuel_flow_rows = dial_scales::turboprop_fuel_flow;
}  // namespace

FLOAT64 GAUGE_API turboprop_fuel_flow2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(fuel_flow); }

namespace {
ELEMENT_NEEDLE fuel_flow_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = turboprop_fuel_flow2_needle_cb,
    .rows = fuel_flow_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&fuel_flow_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Brimat.ff.2");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA031),
    end_area(),
    end_of_list(),
};
