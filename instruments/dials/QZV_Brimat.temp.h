// QZV_Brimat.temp.1 and QZV_Brimat.temp.2: turbine temperature of one engine,
// degrees F, on one needle that shows its reading `member.lag` calls late.
//
// What both members share: every record but the gauge name, the engine's tokens
// and the needle's callback, which the member's file names in `member` before
// it includes this file, once.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<member.lag> turbine_temp = {
    .source = {.id = member.source},
    .scaler = nullptr,
    .convert = dial_units::turbine_temp_deg_f,
    .lo = 0.0,
    .hi = 1200.0,
    .lag = {},
};

auto turbine_temp_rows = dial_scales::turbine_temp;

ELEMENT_NEEDLE turbine_temp_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = member.lagged_cb,
    .rows = turbine_temp_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&turbine_temp_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header(member.gauge_name);

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA608),
    end_area(),
    end_of_list(),
};
