// QZV_Brimat.ot_op.1 and QZV_Brimat.ot_op.2: oil temperature (left half,
// degrees F) and oil pressure (right half, psi) of one engine. Needle 1 shows
// its reading `member.lag` calls late.
//
// What both members share: every record but the gauge name, the engine's tokens
// and needle 1's callback, which the member's file names in `member` before it
// includes this file, once.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<member.lag> oil_temp = {
    .source = {.id = member.source},
    .scaler = nullptr,
    .convert = dial_units::turboprop_oil_temp_deg_f,
    .lo = 0.0,
    .hi = 260.0,
    .lag = {},
};
const ClampedNeedle oil_pressure = {.convert = dial_units::turboprop_oil_pressure_psi, .lo = 0.0, .hi = 1200.0};

auto oil_temp_rows = dial_scales::oil_temp;
auto oil_pressure_rows = dial_scales::oil_pressure;
}  // namespace

FLOAT64 GAUGE_API turboprop_oil_press_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(oil_pressure, var); }

namespace {
ELEMENT_NEEDLE oil_pressure_needle = dial_needle({
    .var = member.second,
    .var_cb = turboprop_oil_press_needle_cb,
    .rows = oil_pressure_rows,
});
ELEMENT_HEADER* after_oil_temp_needle[] = {&oil_pressure_needle.header, nullptr};
ELEMENT_NEEDLE oil_temp_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = member.lagged_cb,
    .rows = oil_temp_rows,
    .next = after_oil_temp_needle,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&oil_temp_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header(member.gauge_name);

MOUSERECT gauge_mouse_list[] = {
    whole_dial(two_needle_dial_help),
        left_half(0xA022),
        end_area(),
        right_half(0xA023),
        end_area(),
    end_area(),
    end_of_list(),
};
