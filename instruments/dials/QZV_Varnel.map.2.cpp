// QZV_Varnel.map.2: manifold pressure of engine 2, inches of mercury. Needle 1
// shows its reading two calls late.
#include "instruments/engine_dial.h"

FLOAT64 GAUGE_API piston_map2_needle_cb(MODULE_VAR*);

namespace {
constexpr EngineMember member = {
    .gauge_name = "QZV_Varnel.map.2",
    .lag = 2,
    .source = tok_eng2_manifold_pressure,
    .lagged_cb = piston_map2_needle_cb,
};
}  // namespace

#include "instruments/dials/QZV_Varnel.map.h"

FLOAT64 GAUGE_API piston_map2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(manifold_pressure); }
