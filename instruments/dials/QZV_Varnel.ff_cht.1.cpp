// QZV_Varnel.ff_cht.1: fuel flow (left half) and cylinder head temperature
// (right half, degrees F) of engine 1. Needle 1 shows its reading five calls
// late.
#include "instruments/engine_dial.h"

FLOAT64 GAUGE_API piston_fuel_flow1_needle_cb(MODULE_VAR*);

namespace {
constexpr EngineMember member = {
    .gauge_name = "QZV_Varnel.ff_cht.1",
    .lag = 5,
    .source = tok_eng1_fuel_flow,
    .second = tok_eng1_cht,
    .lagged_cb = piston_fuel_flow1_needle_cb,
};
}  // namespace

#include "instruments/dials/QZV_Varnel.ff_cht.h"

FLOAT64 GAUGE_API piston_fuel_flow1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(fuel_flow); }
