// QZV_Varnel.rpm.2: RPM of engine 2. Needle 1 shows its reading two calls
// late.
#include "instruments/dials/dial_members.h"

FLOAT64 GAUGE_API piston_rpm2_needle_cb(MODULE_VAR*);

namespace {
MODULE_VAR eng2_rpm_scaler = {.id = tok_eng2_rpm_scaler};  // looked up, never registered

constexpr auto& design = dial_designs::piston_rpm;
constexpr EngineMember member = {
    .lag = 2,
    .source = tok_eng2_rpm,
    .scaler = &eng2_rpm_scaler,
    .lagged_cb = host_entry<piston_rpm2_needle_cb>,
};

constinit OneNeedleDial<member, design> dial;
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.rpm.2", dial.elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(design.help_id),
    end_parent,
    end_of_list,
};

FLOAT64 GAUGE_API piston_rpm2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(dial.reading); }
