// QZV_Brimat.temp.2: turbine temperature of engine 2, degrees F. Needle 1
// shows its reading two calls late.
#include "instruments/engine_dial.h"

FLOAT64 GAUGE_API turboprop_temp2_needle_cb(MODULE_VAR*);

namespace {
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.temp.2",
    .lag = 2,
    .source = tok_eng2_tit,
    .lagged_cb = turboprop_temp2_needle_cb,
};
}  // namespace

#include "instruments/dials/QZV_Brimat.temp.h"

FLOAT64 GAUGE_API turboprop_temp2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(turbine_temp); }
