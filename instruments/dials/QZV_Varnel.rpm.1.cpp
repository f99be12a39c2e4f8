// QZV_Varnel.rpm.1: RPM of engine 1. Needle 1 shows its reading five calls
// late.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<5> rpm = {
    .source = {.id = tok_eng1_rpm},
    .scaler = &eng1_rpm_scaler,
    .convert = dial_units::piston_rpm,
    .lo = 500.0,
    .hi = 2800.0,
    .lag = {},
};

auto rpm_rows = dial_scales::piston_rpm;
}  // namespace

FLOAT64 GAUGE_API piston_rpm1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(rpm); }

namespace {
ELEMENT_NEEDLE rpm_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = piston_rpm1_needle_cb,
    .rows = rpm_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&rpm_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.rpm.1");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA020),
    end_area(),
    end_of_list(),
};
