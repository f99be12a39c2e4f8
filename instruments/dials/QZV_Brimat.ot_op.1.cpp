// QZV_Brimat.ot_op.1: oil temperature (left half, degrees F) and oil pressure
// (right half, psi) of engine 1. Needle 1 shows its reading five calls late.
#include "instruments/engine_dial.h"

FLOAT64 GAUGE_API turboprop_oil_temp1_needle_cb(MODULE_VAR*);

namespace {
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.ot_op.1",
    .lag = 5,
    .source = tok_eng1_oil_temp,
    .second = tok_eng1_oil_pressure,
    .lagged_cb = turboprop_oil_temp1_needle_cb,
};
}  // namespace

#include "instruments/dials/QZV_Brimat.ot_op.h"

FLOAT64 GAUGE_API turboprop_oil_temp1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(oil_temp); }
