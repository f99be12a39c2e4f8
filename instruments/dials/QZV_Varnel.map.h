// QZV_Varnel.map.1 and QZV_Varnel.map.2: manifold pressure of one engine,
// inches of mercury, on one needle that shows its reading `member.lag` calls
// late.
//
// What both members share: every record but the gauge name, the engine's tokens
// and the needle's callback, which the member's file names in `member` before
// it includes this file, once.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<member.lag> manifold_pressure = {
    .source = {.id = member.source},
    .scaler = nullptr,
    .convert = dial_units::manifold_pressure_inhg,
    .lo = 10.0,
    .hi = 42.0,
    .lag = {},
};

auto manifold_pressure_rows = dial_scales::manifold_pressure;

ELEMENT_NEEDLE manifold_pressure_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = member.lagged_cb,
    .rows = manifold_pressure_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&manifold_pressure_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header(member.gauge_name);

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA021),
    end_area(),
    end_of_list(),
};
