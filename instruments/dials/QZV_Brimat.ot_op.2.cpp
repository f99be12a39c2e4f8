// QZV_Brimat.ot_op.2: oil temperature (left half, degrees F) and oil pressure
// (right half, psi) of engine 2. Needle 1 shows its reading two calls late.
#include "instruments/engine_dial.h"

FLOAT64 GAUGE_API turboprop_oil_temp2_needle_cb(MODULE_VAR*);

namespace {
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.ot_op.2",
    .lag = 2,
    .source = tok_eng2_oil_temp,
    .second = tok_eng2_oil_pressure,
    .lagged_cb = turboprop_oil_temp2_needle_cb,
};
}  // namespace

#include "instruments/dials/QZV_Brimat.ot_op.h"

FLOAT64 GAUGE_API turboprop_oil_temp2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(oil_temp); }
