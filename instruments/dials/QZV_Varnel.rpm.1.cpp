// QZV_Varnel.rpm.1: RPM of engine 1. Needle 1 shows its reading five calls
// late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API piston_rpm1_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::piston_rpm;
constexpr EngineMember member = {
    .gauge_name = "QZV_Varnel.rpm.1",
    .lag = 5,
    .source = tok_eng1_rpm,
    .scaler = &eng1_rpm_scaler,
    .lagged_cb = host_entry<piston_rpm1_needle_cb>,
};
}  // namespace

#include "instruments/dials/one_needle_records.h"

FLOAT64 GAUGE_API piston_rpm1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
