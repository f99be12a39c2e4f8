// QZV_Brimat.rpm.2: RPM of engine 2 in percent. Needle 1 shows its reading two
// calls late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API turboprop_rpm2_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::turboprop_rpm;
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.rpm.2",
    .lag = 2,
    .source = tok_eng2_rpm,
    .lagged_cb = host_entry<turboprop_rpm2_needle_cb>,
};
}  // namespace

#include "instruments/dials/one_needle_records.h"

FLOAT64 GAUGE_API turboprop_rpm2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
