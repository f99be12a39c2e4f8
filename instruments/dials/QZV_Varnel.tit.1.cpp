// QZV_Varnel.tit.1: turbine inlet temperature of engine 1, degrees F. Needle 1
// shows its reading five calls late.
#include "instruments/dials/dial_members.h"

FLOAT64 GAUGE_API piston_tit1_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& design = dial_designs::piston_tit;
constexpr EngineMember member = {
    .lag = 5,
    .source = tok_eng1_tit,
    .lagged_cb = host_entry<piston_tit1_needle_cb>,
};

constinit OneNeedleDial<member, design> dial;
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.tit.1", dial.elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(design.help_id),
    end_parent,
    end_of_list,
};

FLOAT64 GAUGE_API piston_tit1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(dial.reading); }
