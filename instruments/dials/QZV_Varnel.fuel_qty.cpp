// QZV_Varnel.fuel_qty: fuel quantity of the left tank (left half) and the
// right tank (right half).
#include "instruments/engine_dial.h"

namespace {
const ClampedNeedle left_tank = {.convert = dial_units::as_read, .lo = 0.0, .hi = 60.0};
const ClampedNeedle right_tank = {.convert = dial_units::as_read, .lo = 0.0, .hi = 60.0};

auto left_tank_rows = dial_scales::piston_fuel_left;
auto right_tank_rows = dial_scales::piston_fuel_right;
}  // namespace

FLOAT64 GAUGE_API piston_fuel_left_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(left_tank, var); }
FLOAT64 GAUGE_API piston_fuel_right_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(right_tank, var); }

namespace {
ELEMENT_NEEDLE right_tank_needle = dial_needle({
    .var = tok_fuel_right,
    .var_cb = host_entry<piston_fuel_right_needle_cb>,
    .rows = right_tank_rows,
    .failures = fuel_needle_failures,
});
ELEMENT_HEADER* after_left_tank_needle[] = {&right_tank_needle.header, nullptr};
ELEMENT_NEEDLE left_tank_needle = dial_needle({
    .var = tok_fuel_left,
    .var_cb = host_entry<piston_fuel_left_needle_cb>,
    .rows = left_tank_rows,
    .failures = fuel_needle_failures,
    .next = after_left_tank_needle,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&left_tank_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.fuel_qty");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(two_needle_dial_help),
        left_half(0xA029),
        end_area(),
        right_half(0xA02A),
        end_area(),
    end_area(),
    end_of_list(),
};
