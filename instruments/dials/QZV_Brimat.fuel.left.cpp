// QZV_Brimat.fuel.left: fuel quantity of the left tank. Needle 1 shows its
// reading five calls late.
#include "instruments/dials/dial_members.h"

FLOAT64 GAUGE_API turboprop_fuel_left_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& design = dial_designs::turboprop_fuel_left;
constexpr EngineMember member = {
    .lag = 5,
    .source = tok_fuel_left,
    .lagged_cb = host_entry<turboprop_fuel_left_needle_cb>,
};

constinit OneNeedleDial<member, design> dial;
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Brimat.fuel.left", dial.elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(design.help_id),
    end_parent,
    end_of_list,
};

FLOAT64 GAUGE_API turboprop_fuel_left_needle_cb(MODULE_VAR*) { return lagged_needle_cb(dial.reading); }
