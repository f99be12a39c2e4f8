// QZV_Brimat.fuel.left: fuel quantity of the left tank. Needle 1 shows its
// reading five calls late.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<5> left_tank = {
    .source = {.id = tok_fuel_left},
    .scaler = nullptr,
    .convert = dial_units::as_read,
    .lo = 0.0,
    .hi = 170.0,
    .lag = {},
};

auto left_tank_rows = dial_scales::turboprop_fuel_left;
}  // namespace

FLOAT64 GAUGE_API turboprop_fuel_left_needle_cb(MODULE_VAR*) { return lagged_needle_cb(left_tank); }

namespace {
ELEMENT_NEEDLE left_tank_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = turboprop_fuel_left_needle_cb,
    .rows = left_tank_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&left_tank_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Brimat.fuel.left");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA608),
    end_area(),
    end_of_list(),
};
