// QZV_Brimat.rpm.2: RPM of engine 2 in percent. Needle 1 shows its reading two
// calls late.
#include "instruments/engine_dial.h"

namespace {
LaggedNeedle<2> rpm = {
    .source = {.id = tok_eng2_rpm},
    .scaler = nullptr,
    .convert = dial_units::turboprop_rpm_percent,
    .lo = 0.0,
    .hi = 110.0,
    .lag = {},
};

auto rpm_rows = dial_scales::turboprop_rpm;
}  // namespace

FLOAT64 GAUGE_API turboprop_rpm2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(rpm); }

namespace {
ELEMENT_NEEDLE rpm_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = turboprop_rpm2_needle_cb,
    .rows = rpm_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&rpm_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Brimat.rpm.2");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0xA020),
    end_area(),
    end_of_list(),
};
