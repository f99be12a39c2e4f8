// QZV_Brimat.fuel.left: fuel quantity of the left tank. Needle 1 shows its
// reading five calls late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API turboprop_fuel_left_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::turboprop_fuel_left;
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.fuel.left",
    .lag = 5,
    .source = tok_fuel_left,
    .lagged_cb = host_entry<turboprop_fuel_left_needle_cb>,
};
}  // namespace

#include "instruments/dials/one_needle_records.h"

FLOAT64 GAUGE_API turboprop_fuel_left_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
