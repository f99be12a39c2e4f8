// QZV_Brimat.ot_op.2: oil temperature (left half, degrees F) and oil pressure
// (right half, psi) of engine 2. Needle 1 shows its reading two calls late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API turboprop_oil_temp2_needle_cb(MODULE_VAR*);
FLOAT64 GAUGE_API turboprop_oil_press_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::turboprop_oil;
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.ot_op.2",
    .lag = 2,
    .source = tok_eng2_oil_temp,
    .second = tok_eng2_oil_pressure,
    .lagged_cb = host_entry<turboprop_oil_temp2_needle_cb>,
    .second_cb = host_entry<turboprop_oil_press_needle_cb>,
};
}  // namespace

#include "instruments/dials/two_needle_records.h"

FLOAT64 GAUGE_API turboprop_oil_temp2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
FLOAT64 GAUGE_API turboprop_oil_press_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(dial.second, var); }
