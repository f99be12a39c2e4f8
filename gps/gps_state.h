// The GPS navigator's whole mutable state in one struct: the plan and the
// brightness the registry keeps, the pages and the waypoint editor, the
// navigation solution, the autopilot coupling, the message, and the lines
// ready for the display. The gauge's own file holds the one instance and
// passes it, or the parts a function needs, by reference.
#pragma once

#include <cstdint>

#include "gps/message.h"
#include "gps/navigation.h"
#include "gps/pages.h"
#include "gps/plan_registry.h"
#include "gps/plan_slots.h"

// Each line is formatted whole into its buffer; its element shows the first
// 17 characters.
inline constexpr int display_line_count = 3;
inline constexpr int display_line_size = 32;
using DisplayLines = char[display_line_count][display_line_size];

struct GpsState {
    FlightPlan flight_plan;
    std::int32_t brightness;  // 1 bright, 0 dim
    GpsControls controls;
    NavSolution nav_solution;
    AutopilotCoupling coupling;
    GpsMessage message;
    DisplayLines display_lines;
    // The plan is loaded at the first initialize and saved at every kill
    // after it; a kill before any initialize has no plan to keep, and none
    // writes over a stored plan that the load could not read.
    bool plan_loaded;
    StoredPlan stored_plan;
};

inline constexpr GpsState gps_state_at_load = {.flight_plan = empty_plan,
                                               .brightness = 0,
                                               .controls = controls_at_load,
                                               .nav_solution = nav_solution_at_load,
                                               .coupling = uncoupled,
                                               .message = no_message,
                                               .display_lines = {},
                                               .plan_loaded = false,
                                               .stored_plan = StoredPlan::readable};
