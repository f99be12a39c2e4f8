// QZV_Varnel.vac: vacuum, read from the engine-1 oil pressure.
#include "instruments/dials/dial_members.h"

FLOAT64 GAUGE_API piston_vacuum_needle_cb(MODULE_VAR* var);

namespace {
constexpr auto& design = dial_designs::piston_vacuum;
// Vacuum shows the engine-1 oil pressure variable directly, with no lag; the member leaves
// failures at the DialNeedle default, engine_needle_failures.
constexpr ClampedMember member = {
    .first = {.var = tok_eng1_oil_pressure, .var_cb = host_entry<piston_vacuum_needle_cb>},
};

constinit ClampedOneNeedleDial<member, design> dial;
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.vac", dial.elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(design.help_id),
    end_parent,
    end_of_list,
};

// Converts with as_read and clamps to design.needle's 0 to 7000.
FLOAT64 GAUGE_API piston_vacuum_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(design.needle, var); }
