// QZV_Varnel.fuel_qty: fuel quantity of the left tank (left half) and the
// right tank (right half).
#include "instruments/dials/dial_members.h"

// Declared ahead of member, which takes their host entries; each is defined at the end over its
// half's ClampedNeedle from the design.
FLOAT64 GAUGE_API piston_fuel_left_needle_cb(MODULE_VAR* var);
FLOAT64 GAUGE_API piston_fuel_right_needle_cb(MODULE_VAR* var);

namespace {
constexpr auto& design = dial_designs::piston_fuel_quantity;
// Both needles carry fuel_needle_failures, host failure 10, instead of the default
// engine_needle_failures.
constexpr ClampedMember member = {
    .first = {.var = tok_fuel_left, .var_cb = host_entry<piston_fuel_left_needle_cb>, .failures = fuel_needle_failures},
    .second = {.var = tok_fuel_right, .var_cb = host_entry<piston_fuel_right_needle_cb>, .failures = fuel_needle_failures},
};

// constinit fixes the tree's pointers at build: face as root, left needle over it, right needle
// after the left.
constinit ClampedTwoNeedleDial<member, design> dial;
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.fuel_qty", dial.elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(two_needle_dial_help),
        left_half(design.left_help),
        end_parent,
        right_half(design.right_help),
        end_parent,
    end_parent,
    end_of_list,
};

FLOAT64 GAUGE_API piston_fuel_left_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(design.left, var); }
FLOAT64 GAUGE_API piston_fuel_right_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(design.right, var); }
