// Plans for the GPS tests written as letters: waypoint i of "KLM" has the
// ident "K", "L", "M" and a position made from its letter, so a test can see
// a waypoint's three fields stay together.
#pragma once

#include <string>

#include "gps/plan_slots.h"

namespace gps_test {

inline double latitude_of(char letter) { return letter - 'A' + 0.25; }
inline double longitude_of(char letter) { return -(letter - 'A') - 0.5; }

// Slots 0..size-1 from the letters, the other slots zero; last_index to
// match, the first waypoint active.
inline FlightPlan plan_of(const std::string& letters) {
    FlightPlan plan{.waypoints = {}, .last_index = static_cast<std::int32_t>(letters.size()) - 1, .active_index = 0};
    for (std::size_t i = 0; i < letters.size(); ++i)
        plan.waypoints[i] = {.latitude = latitude_of(letters[i]), .longitude = longitude_of(letters[i]),
                             .ident = {letters[i], '\0'}};
    return plan;
}

// The first letter of the idents of slots 0..count-1.
inline std::string plan_idents(const FlightPlan& plan, std::size_t count) {
    std::string letters;
    for (std::size_t i = 0; i < count; ++i) letters += plan.waypoints[i].ident[0];
    return letters;
}

}  // namespace gps_test
