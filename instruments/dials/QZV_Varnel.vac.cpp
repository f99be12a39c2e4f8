// QZV_Varnel.vac: vacuum, read from the engine-1 oil pressure.
#include "instruments/engine_dial.h"

namespace {
const ClampedNeedle vacuum = {.convert = dial_units::as_read, .lo = 0.0, .hi = 7000.0};
}  // namespace

FLOAT64 GAUGE_API piston_vacuum_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(vacuum, var); }

namespace {
constinit OneNeedleElements elements({.var = tok_eng1_oil_pressure, .var_cb = host_entry<piston_vacuum_needle_cb>},
                                     dial_scales::vacuum);
}  // namespace

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.vac", elements.root);

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    end_parent,
    end_of_list,
};
