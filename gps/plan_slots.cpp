// The four operations that rearrange the flight plan's slots.
#include "gps/plan_slots.h"

#include <algorithm>
#include <utility>

// Opens slot `index` for an insertion; what slot 31 held is lost.
void plan_shift_right(FlightPlan& plan, std::int32_t index) {
    for (std::int32_t i = last_slot; i > std::max(index, 0); --i) plan.waypoints[i] = plan.waypoints[i - 1];
}

// Closes slot `index`; slot 31 keeps its content.
void plan_shift_left(FlightPlan& plan, std::int32_t index) {
    for (std::int32_t i = std::max(index, 0); i < last_slot; ++i) plan.waypoints[i] = plan.waypoints[i + 1];
}

// The idents stay; the caller empties the plan.
void plan_clear_positions(FlightPlan& plan) {
    for (Waypoint& w : plan.waypoints) {
        w.latitude = 0.0;
        w.longitude = 0.0;
    }
}

void plan_reverse(FlightPlan& plan) {
    const std::int32_t last = plan.last_index;
    if (last == 0) return;
    for (std::int32_t i = 0; i < (last + 1) / 2; ++i) std::swap(plan.waypoints[i], plan.waypoints[last - i]);
}
