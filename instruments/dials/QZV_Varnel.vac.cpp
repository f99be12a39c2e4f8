// QZV_Varnel.vac: vacuum, read from the engine-1 oil pressure.
#include "instruments/engine_dial.h"

namespace {
const ClampedNeedle vacuum = {.convert = dial_units::as_read, .lo = 0.0, .hi = 7000.0};

auto vacuum_rows = dial_scales::vacuum;
}  // namespace

FLOAT64 GAUGE_API piston_vacuum_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(vacuum, var); }

namespace {
ELEMENT_NEEDLE vacuum_needle = dial_needle({
    .var = tok_eng1_oil_pressure,
    .var_cb = host_entry<piston_vacuum_needle_cb>,
    .rows = vacuum_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&vacuum_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header("QZV_Varnel.vac");

MOUSERECT gauge_mouse_list[] = {
    whole_dial(0),
    end_area(),
    end_of_list(),
};
