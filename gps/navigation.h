// The GPS navigator's working core: position, heading and true airspeed
// from the host, great-circle distance, magnetic bearing and time en route
// to the active waypoint, waypoint sequencing and autopilot coupling.
//
// Reads the host variables of gps/host_variables.h.
// Sends: evt_ap_engage and evt_ap_heading_mode_on (0) when coupling;
//   evt_selected_heading_set (whole degrees) on every update while coupled.
#pragma once

#include <cstdint>

#include "frame/angles.h"
#include "gps/message.h"
#include "gps/plan_slots.h"

inline constexpr double earth_diameter_m = 12734615.509405514;
inline constexpr double waypoint_reached_nm = 1.0;
inline constexpr std::int32_t navigation_period_ticks = 18;
inline constexpr std::int32_t coupling_grace_updates = 4;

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

inline constexpr AutopilotCoupling uncoupled = {.coupled = 0, .countdown = 0};

// Looks up the aircraft's position, heading and speed, then the distance and
// bearing to the active waypoint when the plan has one.
void gps_nav_step(NavSolution& nav, const FlightPlan& plan);
// From the aircraft (1) to the waypoint (2), degrees in; nautical miles and
// magnetic degrees out. Not pure maths: it looks up the host's magnetic
// variation, once, after the great-circle part.
void great_circle_with_host_variation(double lat1, double lon1, double lat2, double lon2, double& distance,
                                      double& bearing);
// The true bearing less the host's magnetic variation (looked up here), not
// yet within 0..360.
double apply_magnetic_variation(double bearing);
// Looks up the Mach number, then the outside temperature.
void compute_true_airspeed(NavSolution& nav);
void compute_ete(NavSolution& nav);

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
void couple_autopilot(AutopilotCoupling& coupling, const FlightPlan& plan);

// The update routine's steps 2 to 4: let go of an autopilot switched off
// (after the grace), steer it while coupled, and on every 18th tick navigate
// and sequence.
void watch_autopilot(AutopilotCoupling& coupling);
void steer_autopilot(const AutopilotCoupling& coupling, const NavSolution& nav);
void navigate_on_period(NavSolution& nav, FlightPlan& plan, AutopilotCoupling& coupling, GpsMessage& message);
