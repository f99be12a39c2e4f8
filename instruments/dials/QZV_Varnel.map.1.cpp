// QZV_Varnel.map.1: manifold pressure of engine 1, inches of mercury. Needle 1
// shows its reading five calls late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API piston_map1_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::manifold_pressure;
constexpr EngineMember member = {
    .gauge_name = "QZV_Varnel.map.1",
    .lag = 5,
    .source = tok_eng1_manifold_pressure,
    .lagged_cb = host_entry<piston_map1_needle_cb>,
};
}  // namespace

#include "instruments/dials/one_needle_records.h"

FLOAT64 GAUGE_API piston_map1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
