// QZV_Brimat.ff.2: fuel flow of engine 2. Needle 1 shows its reading two calls
// late.
#include "instruments/dials/dial_members.h"

// Declared ahead because `member` takes this callback's entry before `dial` exists, and the body
// below needs `dial`.
FLOAT64 GAUGE_API turboprop_fuel_flow2_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& design = dial_designs::turboprop_fuel_flow;
constexpr EngineMember member = {
    .lag = 2,
    .source = tok_eng2_fuel_flow,
    .lagged_cb = host_entry<turboprop_fuel_flow2_needle_cb>,
};

// One needle over the turboprop fuel flow design, built at compile time from `member` and
// `design`.
constinit OneNeedleDial<member, design> dial;
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Brimat.ff.2", dial.elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(design.help_id),
    end_parent,
    end_of_list,
};

// Needle 1's callback reads through `dial.reading`, which `member.lag` (2) delays.
FLOAT64 GAUGE_API turboprop_fuel_flow2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(dial.reading); }
