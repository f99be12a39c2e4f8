// QZV_Brimat.temp.1: turbine temperature of engine 1, degrees F. Needle 1
// shows its reading five calls late.
#include "instruments/engine_dial.h"

FLOAT64 GAUGE_API turboprop_temp1_needle_cb(MODULE_VAR*);

namespace {
constexpr EngineMember member = {
    .gauge_name = "QZV_Brimat.temp.1",
    .lag = 5,
    .source = tok_eng1_tit,
    .lagged_cb = turboprop_temp1_needle_cb,
};
}  // namespace

#include "instruments/dials/QZV_Brimat.temp.h"

FLOAT64 GAUGE_API turboprop_temp1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(turbine_temp); }
