// The GPS navigator's flight plan: 32 waypoint slots, the index of the last
// waypoint and of the one being flown to, and the four operations that
// rearrange the slots. A waypoint's latitude, longitude and ident move
// together; the caller adjusts last_index and active_index.
#pragma once

#include <cstdint>

inline constexpr std::int32_t plan_slot_count = 32;
inline constexpr std::int32_t last_slot = plan_slot_count - 1;
inline constexpr std::int32_t ident_size = 7;

struct Waypoint {
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive
    char ident[ident_size];  // NUL-terminated
};

struct FlightPlan {
    Waypoint waypoints[plan_slot_count];
    std::int32_t last_index;    // -1: empty plan
    std::int32_t active_index;  // 0..last_index; 0 when empty
};

inline constexpr FlightPlan empty_plan = {.waypoints = {}, .last_index = -1, .active_index = 0};

void plan_shift_right(FlightPlan& plan, std::int32_t index);
void plan_shift_left(FlightPlan& plan, std::int32_t index);
void plan_clear_positions(FlightPlan& plan);
void plan_reverse(FlightPlan& plan);
