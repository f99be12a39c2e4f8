// QZV_Varnel.map.2: manifold pressure of engine 2, inches of mercury. Needle 1
// shows its reading two calls late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API piston_map2_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::manifold_pressure;
constexpr EngineMember member = {
    .gauge_name = "QZV_Varnel.map.2",
    .lag = 2,
    .source = tok_eng2_manifold_pressure,
    .lagged_cb = host_entry<piston_map2_needle_cb>,
};
}  // namespace

#include "instruments/dials/one_needle_records.h"

FLOAT64 GAUGE_API piston_map2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
