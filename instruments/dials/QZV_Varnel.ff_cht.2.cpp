// QZV_Varnel.ff_cht.2: fuel flow (left half) and cylinder head temperature
// (right half, degrees F) of engine 2. Needle 1 shows its reading two calls
// late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API piston_fuel_flow2_needle_cb(MODULE_VAR*);
FLOAT64 GAUGE_API piston_cht_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::piston_fuel_flow_cht;
constexpr EngineMember member = {
    .gauge_name = "QZV_Varnel.ff_cht.2",
    .lag = 2,
    .source = tok_eng2_fuel_flow,
    .second = tok_eng2_cht,
    .lagged_cb = host_entry<piston_fuel_flow2_needle_cb>,
    .second_cb = host_entry<piston_cht_needle_cb>,
};
}  // namespace

#include "instruments/dials/two_needle_records.h"

FLOAT64 GAUGE_API piston_fuel_flow2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
FLOAT64 GAUGE_API piston_cht_needle_cb(MODULE_VAR* var) { return clamped_needle_cb(dial.second, var); }
