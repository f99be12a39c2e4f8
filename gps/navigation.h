// The GPS navigator's working core: position, heading and true airspeed
// from the host, great-circle distance, magnetic bearing and time en route
// to the active waypoint, waypoint sequencing and autopilot coupling, and
// the one message the display shows over its pages.
//
// Reads (one record each, looked up right before each read):
//   tok_tick_counter 1 (ticks, truncated), tok_latitude 71 (5000875 units per
//   45 degrees), tok_longitude 72 (turn fraction x 1e8 x 2814750),
//   tok_heading 81 (degrees), tok_magnetic_variation 82 (degrees 0..360,
//   above 180 meaning value - 360), tok_mach 64 (Mach x 20480),
//   tok_outside_temp 341 (degrees Celsius), tok_ap_engaged 103 and
//   tok_ap_heading_mode 106 (0.0 when off).
// Sends: evt_ap_engage and evt_ap_heading_mode_on (0) when coupling;
//   evt_selected_heading_set (whole degrees) on every update while coupled.
#pragma once

#include <cstdint>

#include "frame/gauge_records.h"

// Degrees to radians as the navigator computes it: 3.1415946536 / 180, not
// pi / 180; dividing by it turns radians back into degrees.
inline constexpr double DEG_TO_RAD = 0.01745330363111111;
inline constexpr double earth_diameter_m = 12734615.509405514;
inline constexpr double WAYPOINT_REACHED_NM = 1.0;
inline constexpr std::int32_t navigation_period_ticks = 18;
inline constexpr std::int32_t coupling_grace_updates = 4;
inline constexpr std::int32_t message_updates = 18;

struct NavSolution {
    double aircraft_latitude;
    double aircraft_longitude;  // -180..180
    double heading;
    double true_airspeed;  // knots
    double ete_hours;      // -1.0 when the speed is too low
    double distance_nm;    // 1000.0 until the first computation
    double bearing;        // magnetic, 0..360
};

// Everything 0 but the distance, until the first step.
inline constexpr NavSolution nav_solution_at_load = {.aircraft_latitude = 0.0,
                                                     .aircraft_longitude = 0.0,
                                                     .heading = 0.0,
                                                     .true_airspeed = 0.0,
                                                     .ete_hours = 0.0,
                                                     .distance_nm = 1000.0,
                                                     .bearing = 0.0};

struct AutopilotCoupling {
    std::int32_t coupled;
    std::int32_t countdown;  // updates left before the autopilot is watched
};

struct GpsMessage {
    char text[20];
    std::int32_t timer;  // updates the message still shows
};

extern NavSolution nav_solution;
extern AutopilotCoupling coupling;
extern GpsMessage gps_message;

// The host variables, in the order initialize registers them.
extern MODULE_VAR tick_counter_var;
extern MODULE_VAR magnetic_variation_var;
extern MODULE_VAR latitude_var;
extern MODULE_VAR longitude_var;
extern MODULE_VAR ap_engaged_var;
extern MODULE_VAR ap_heading_mode_var;
extern MODULE_VAR heading_var;
extern MODULE_VAR mach_var;
extern MODULE_VAR outside_temp_var;

// Shows the text (cut to 19 characters) for the next 18 updates.
void gps_show_message(const char* text);

void gps_nav_step();
// From the aircraft (1) to the waypoint (2), degrees in; nautical miles and
// magnetic degrees out.
void great_circle_distance_bearing(double lat1, double lon1, double lat2, double lon2, double& distance,
                                   double& bearing);
// The true bearing less the host's magnetic variation, not yet within 0..360.
double apply_magnetic_variation(double bearing);
void compute_true_airspeed();
void compute_ete();

// A coordinate as hemisphere letter, degrees, minutes and hundredths of a
// minute, each step truncated toward zero.
struct SplitCoordinate {
    char hemisphere;
    std::int32_t degrees;
    std::int32_t minutes;
    std::int32_t hundredths;
};
SplitCoordinate split_latitude(double x);
SplitCoordinate split_longitude(double x);

// The CPL button's coupling: only with a waypoint in the plan.
void couple_autopilot();

// The update routine's steps 2 to 4: let go of an autopilot switched off
// (after the grace), steer it while coupled, and on every 18th tick navigate
// and sequence.
void watch_autopilot();
void steer_autopilot();
void navigate_on_period();
