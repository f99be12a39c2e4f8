// QZV_Varnel.fuel_qty: fuel quantity of the left tank (left half) and the
// right tank (right half).
#include "instruments/engine_dial.h"

namespace {
const ClampedNeedle left_tank = {.convert = dial_units::as_read, .lo = 0.0, .hi = 60.0};
const ClampedNeedle right_tank = {.convert = dial_units::as_read, .lo = 0.0, .hi = 60.0};
}  // namespace

FLOAT64 GAUGE_API piston_fuel_left_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(left_tank, var); }
FLOAT64 GAUGE_API piston_fuel_right_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(right_tank, var); }

namespace {
constinit TwoNeedleElements elements(
    {.var = tok_fuel_left, .var_cb = host_entry<piston_fuel_left_needle_cb>, .failures = fuel_needle_failures},
    dial_scales::piston_fuel_left,
    {.var = tok_fuel_right, .var_cb = host_entry<piston_fuel_right_needle_cb>, .failures = fuel_needle_failures},
    dial_scales::piston_fuel_right);
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.fuel_qty", elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(two_needle_dial_help),
        left_half(0xA029),
        end_parent,
        right_half(0xA02A),
        end_parent,
    end_parent,
    end_of_list,
};
