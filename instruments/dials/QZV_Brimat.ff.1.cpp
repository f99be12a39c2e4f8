// QZV_Brimat.ff.1: fuel flow of engine 1. Needle 1 shows its reading five
// calls late.
#include "instruments/engine_dial.h"

FLOAT64 GAUGE_API turboprop_fuel_flow1_needle_cb(MODULE_VAR*);

namespace {
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.ff.1",
    .lag = 5,
    .source = tok_eng1_fuel_flow,
    .lagged_cb = turboprop_fuel_flow1_needle_cb,
};
}  // namespace

#include "instruments/dials/QZV_Brimat.ff.h"

FLOAT64 GAUGE_API turboprop_fuel_flow1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(fuel_flow); }
