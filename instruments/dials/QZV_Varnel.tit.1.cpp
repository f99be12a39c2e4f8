// QZV_Varnel.tit.1: turbine inlet temperature of engine 1, degrees F. Needle 1
// shows its reading five calls late.
#include "instruments/dials/dial_pairs.h"

FLOAT64 GAUGE_API piston_tit1_needle_cb(MODULE_VAR*);

namespace {
constexpr auto& dial = dial_pairs::piston_tit;
constexpr EngineMember member = {
    .gauge_name = "QZV_Varnel.tit.1",
    .lag = 5,
    .source = tok_eng1_tit,
    .lagged_cb = host_entry<piston_tit1_needle_cb>,
};
}  // namespace

#include "instruments/dials/one_needle_records.h"

FLOAT64 GAUGE_API piston_tit1_needle_cb(MODULE_VAR*) { return lagged_needle_cb(reading); }
