// QZV_Brimat.ff.1: fuel flow of engine 1. Needle 1 shows its reading five
// calls late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API turboprop_fuel_flow1_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::turboprop_fuel_flow;
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.ff.1",
    .lag = 5,
    .source = tok_eng1_fuel_flow,
    .lagged_cb = host_entry<turboprop_fuel_flow1_needle_cb>,
};
}  // namespace

#include "instruments/dials/one_needle_records.h"

FLOAT64 GAUGE_API turboprop_fuel_flow1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
