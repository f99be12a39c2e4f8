// QZV_Brimat.ff.1 and QZV_Brimat.ff.2: fuel flow of one engine, gallons per
// hour, on one needle that shows its reading `member.lag` calls late.
//
// What both members share: every record but the gauge name, the engine's tokens
// and the needle's callback, which the member's file names in `member` before
// it includes this file, once.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<member.lag> fuel_flow = {
    .source = {.id = member.source},
    .scaler = nullptr,
    .convert = dial_units::as_read,
    .lo = 0.0,
    .hi = 60.0,
    .lag = {},
};

auto fuel_flow_rows = dial_scales::turboprop_fuel_flow;

ELEMENT_NEEDLE fuel_flow_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = member.lagged_cb,
    .rows = fuel_flow_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&fuel_flow_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header(member.gauge_name);

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA031),
    end_area(),
    end_of_list(),
};
