// QZV_Brimat.ff.2: fuel flow of engine 2. Needle 1 shows its reading two calls
// late.
#include "instruments/engine_dial.h"

FLOAT64 GAUGE_API turboprop_fuel_flow2_needle_cb(MODULE_VAR*);

namespace {
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.ff.2",
    .lag = 2,
    .source = tok_eng2_fuel_flow,
    .lagged_cb = turboprop_fuel_flow2_needle_cb,
};
}  // namespace

#include "instruments/dials/QZV_Brimat.ff.h"

FLOAT64 GAUGE_API turboprop_fuel_flow2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(fuel_flow); }
