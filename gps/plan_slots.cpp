// The flight plan and the four operations that rearrange its slots.
#include <algorithm>
#include <utility>

#include "gps/plan_store.h"

FlightPlan flight_plan = {.waypoints = {}, .last_index = -1, .active_index = 0};
std::int32_t brightness = 0;

// Opens slot `index` for an insertion; what slot 31 held is lost.
void plan_shift_right(std::int32_t index) {
    for (std::int32_t i = last_slot; i > std::max(index, 0); --i) flight_plan.waypoints[i] = flight_plan.waypoints[i - 1];
}

// Closes slot `index`; slot 31 keeps its content.
void plan_shift_left(std::int32_t index) {
    for (std::int32_t i = std::max(index, 0); i < last_slot; ++i) flight_plan.waypoints[i] = flight_plan.waypoints[i + 1];
}

// The idents stay; the caller empties the plan.
void plan_clear_positions() {
    for (Waypoint& w : flight_plan.waypoints) {
        w.latitude = 0.0;
        w.longitude = 0.0;
    }
}

void plan_reverse() {
    const std::int32_t last = flight_plan.last_index;
    if (last == 0) return;
    for (std::int32_t i = 0; i < (last + 1) / 2; ++i) std::swap(flight_plan.waypoints[i], flight_plan.waypoints[last - i]);
}
