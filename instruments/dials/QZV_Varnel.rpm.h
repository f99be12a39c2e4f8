// QZV_Varnel.rpm.1 and QZV_Varnel.rpm.2: RPM of one engine, read with the
// engine's RPM scaler, on one needle that shows its reading `member.lag` calls
// late.
//
// What both members share: every record but the gauge name, the engine's tokens
// and the needle's callback, which the member's file names in `member` before
// it includes this file, once.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<member.lag> rpm = {
    .source = {.id = member.source},
    .scaler = member.scaler,
    .convert = dial_units::piston_rpm,
    .lo = 500.0,
    .hi = 2800.0,
    .lag = {},
};

auto rpm_rows = dial_scales::piston_rpm;

ELEMENT_NEEDLE rpm_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = member.lagged_cb,
    .rows = rpm_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&rpm_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header(member.gauge_name);

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA020),
    end_area(),
    end_of_list(),
};
