// QZV_Varnel.ff_cht.1: fuel flow (left half) and cylinder head temperature
// (right half, degrees F) of engine 1. Needle 1 shows its reading five calls
// late.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<5> fuel_flow = {
    .source = {.id = tok_eng1_fuel_flow},
    .scaler = nullptr,
    .convert = dial_units::as_read,
    .lo = 0.0,
    .hi = 30.0,
    .lag = {},
};
const ClampedNeedle cylinder_head_temp = {.convert = dial_units::as_read, .lo = 0.0, .hi = 500.0};

auto fuel_flow_rows = dial_scales::piston_fuel_flow;
auto cylinder_head_temp_rows = dial_scales::cylinder_head_temp;
}  // namespace

FLOAT64 GAUGE_API piston_fuel_flow1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(fuel_flow); }
FLOAT64 GAUGE_API piston_cht_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(cylinder_head_temp, var); }

namespace {
ELEMENT_NEEDLE cylinder_head_temp_needle = dial_needle({
    .var = tok_eng1_cht,
    .var_cb = piston_cht_needle_cb,
    .rows = cylinder_head_temp_rows,
});
ELEMENT_HEADER* after_fuel_flow_needle[] = {&cylinder_head_temp_needle.header, nullptr};
ELEMENT_NEEDLE fuel_flow_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = piston_fuel_flow1_needle_cb,
    .rows = fuel_flow_rows,
    .next = after_fuel_flow_needle,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&fuel_flow_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.ff_cht.1");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(two_needle_dial_help),
        left_half(0xA031),
        end_area(),
        right_half(0xA032),
        end_area(),
    end_area(),
    end_of_list(),
};
