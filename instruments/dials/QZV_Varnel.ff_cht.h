// QZV_Varnel.ff_cht.1 and QZV_Varnel.ff_cht.2: fuel flow (left half) and
// cylinder head temperature (right half, degrees F) of one engine. Needle 1
// shows its reading `member.lag` calls late.
//
// What both members share: every record but the gauge name, the engine's tokens
// and needle 1's callback, which the member's file names in `member` before it
// includes this file, once.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<member.lag> fuel_flow = {
    .source = {.id = member.source},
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

FLOAT64 GAUGE_API piston_cht_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(cylinder_head_temp, var); }

namespace {
ELEMENT_NEEDLE cylinder_head_temp_needle = dial_needle({
    .var = member.second,
    .var_cb = piston_cht_needle_cb,
    .rows = cylinder_head_temp_rows,
});
ELEMENT_HEADER* after_fuel_flow_needle[] = {&cylinder_head_temp_needle.header, nullptr};
ELEMENT_NEEDLE fuel_flow_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = member.lagged_cb,
    .rows = fuel_flow_rows,
    .next = after_fuel_flow_needle,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&fuel_flow_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header(member.gauge_name);

MOUSERECT gauge_mouse_list[] = {
    whole_dial(two_needle_dial_help),
        left_half(0xA031),
        end_area(),
        right_half(0xA032),
        end_area(),
    end_area(),
    end_of_list(),
};
