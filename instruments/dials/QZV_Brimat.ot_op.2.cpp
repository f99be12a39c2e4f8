// QZV_Brimat.ot_op.2: oil temperature (left half, degrees F) and oil pressure
// (right half, psi) of engine 2. Needle 1 shows its reading two calls late.
#include "instruments/dials/dial_members.h"

FLOAT64 GAUGE_API turboprop_oil_temp2_needle_cb(MODULE_VAR*);
FLOAT64 GAUGE_API turboprop_oil_press_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& design = dial_designs::turboprop_oil;
constexpr EngineMember member = {
    .lag = 2,
    .source = tok_eng2_oil_temp,
    .second = tok_eng2_oil_pressure,
    .lagged_cb = host_entry<turboprop_oil_temp2_needle_cb>,
    .second_cb = host_entry<turboprop_oil_press_needle_cb>,
};

constinit TwoNeedleDial<member, design> dial;
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Brimat.ot_op.2", dial.elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(two_needle_dial_help),
        left_half(design.left_help),
        end_parent,
        right_half(design.right_help),
        end_parent,
    end_parent,
    end_of_list,
};

FLOAT64 GAUGE_API turboprop_oil_temp2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(dial.reading); }
FLOAT64 GAUGE_API turboprop_oil_press_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(design.second, var); }
