// What every flight plan the GPS can hold satisfies, for the fuzz targets:
// last_index within -1..31, the active waypoint within the plan, finite
// coordinates, NUL-ended idents. Each check aborts (a fuzz finding) when it
// fails.
#pragma once

#include "gps/plan_slots.h"

namespace gps_fuzz {

void check_plan(const FlightPlan& plan);
// The plan's slots 0..last_index, the last index and the brightness agree.
void check_same_plan(const FlightPlan& a, std::int32_t brightness_a, const FlightPlan& b, std::int32_t brightness_b);
[[noreturn]] void fail(const char* what);

}  // namespace gps_fuzz
