// QZV_Varnel.rpm.2: RPM of engine 2. Needle 1 shows its reading two calls
// late.
#include "instruments/engine_dial.h"

namespace {
MODULE_VAR eng2_rpm_scaler = {.id = tok_eng2_rpm_scaler};  // looked up, never registered

LaggedNeedle<2> rpm = {
    .source = {.id = tok_eng2_rpm},
    .scaler = &eng2_rpm_scaler,
    .convert = dial_units::piston_rpm,
    .lo = 500.0,
    .hi = 2800.0,
    .lag = {},
};

auto rpm_rows = dial_scales::piston_rpm;
}  // namespace

FLOAT64 GAUGE_API piston_rpm2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(rpm); }

namespace {
ELEMENT_NEEDLE rpm_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = piston_rpm2_needle_cb,
    .rows = rpm_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&rpm_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.rpm.2");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA020),
    end_area(),
    end_of_list(),
};
