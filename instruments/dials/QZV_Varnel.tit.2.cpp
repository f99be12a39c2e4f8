// QZV_Varnel.tit.2: turbine inlet temperature of engine 2, degrees F. Needle 1
// shows its reading two calls late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API piston_tit2_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::piston_tit;
constexpr EngineMember member = {
    .gauge_name = "QZV_Varnel.tit.2",
    .lag = 2,
    .source = tok_eng2_tit,
    .lagged_cb = host_entry<piston_tit2_needle_cb>,
};
}  // namespace

#include "instruments/dials/one_needle_records.h"

FLOAT64 GAUGE_API piston_tit2_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
