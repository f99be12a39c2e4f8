// Navigation, sequencing and coupling.
#include "gps/navigation.h"

#include <cmath>

#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/maths.h"
#include "frame/numbers.h"
#include "gps/host_variables.h"

namespace {

using frame::looked_up_value;

constexpr double metres_per_nm = 1.852;

// What the host's latitude and longitude units are in degrees. A latitude
// past the double's range over 45 is an infinity in both builds.
double latitude_degrees(double value) { return as_stored_double(host_quantity(value) * 45) / 5000875; }

double longitude_degrees(double value) {
    double degrees = host_quantity(value) / 1e8 / 2814750 * 360;
    if (degrees < -180) degrees += 360;
    if (degrees > 180) degrees -= 360;
    return degrees;
}

// NaN stays NaN, for the caller to see.
double held_to_unit_range(double h) {
    if (h < 0.0) return 0.0;
    if (h > 1.0) return 1.0;
    return h;
}

bool usable_bearing(double bearing) { return std::isfinite(bearing) && bearing >= 0.0 && bearing <= 360.0; }

// Truncating, with the sign taken off at the end; a negated or absolute
// value that int32 cannot hold stays at its limit.
std::int32_t magnitude(std::int32_t value) {
    if (value == INT32_MIN) return INT32_MAX;
    return value < 0 ? -value : value;
}

SplitCoordinate split(double x, char positive, char negative) {
    const std::int32_t d = truncate_to_int32(x);
    const double minutes = (x - d) * 60;
    const std::int32_t m = truncate_to_int32(minutes);
    const std::int32_t u = truncate_to_int32((minutes - m) * 100);
    return {.hemisphere = x < 0 ? negative : positive,
            .degrees = x < 0 ? magnitude(d) : d,
            .minutes = magnitude(m),
            .hundredths = magnitude(u)};
}

}  // namespace

// A temperature or speed whose product passes the double's range is an
// infinity in both builds, however the rest of the formula would scale it.
void compute_true_airspeed(NavSolution& nav) {
    const double mach = host_quantity(looked_up_value(mach_var)) / 65536 * 3.2;
    const double fahrenheit = as_stored_double(looked_up_value(outside_temp_var) * 9) / 5 + 32;
    nav.true_airspeed = as_stored_double((0.754 * fahrenheit + 607) * mach);
}

void compute_ete(NavSolution& nav) {
    nav.ete_hours = nav.true_airspeed < 10 ? -1.0 : nav.distance_nm / nav.true_airspeed;
}

double apply_magnetic_variation(double bearing) {
    double variation = looked_up_value(magnetic_variation_var);
    if (variation > 180) variation -= 360;
    return bearing - variation;
}

// Haversine distance; rounding can take h just outside 0..1 near the poles
// and antipodes, where sqrt and asin have no answer. The host's variation is
// looked up after the great-circle maths: a navigation step's last host read.
void great_circle_with_host_variation(double lat1, double lon1, double lat2, double lon2, double& distance,
                                      double& bearing) {
    // Two host longitudes far apart differ by more than the double range.
    const double dlon = as_stored_double(lon2 - lon1) * degrees_to_radians;
    const double phi1 = lat1 * degrees_to_radians;
    const double phi2 = lat2 * degrees_to_radians;
    const double a = frame::sin((phi2 - phi1) / 2);
    const double b = frame::sin(dlon / 2);
    const double h = held_to_unit_range(frame::cos(phi2) * frame::cos(phi1) * b * b + a * a);
    distance = earth_diameter_m * frame::asin(frame::sqrt(h));
    distance = distance / metres_per_nm / 1000;
    bearing = frame::atan2(frame::sin(dlon), frame::cos(phi1) * frame::tan(phi2) - frame::sin(phi1) * frame::cos(dlon)) /
              degrees_to_radians;
    bearing = apply_magnetic_variation(bearing);
    if (bearing > 360) bearing -= 360;
    if (bearing < 0) bearing += 360;
}

// A step whose answer is no distance or bearing at all keeps the last one.
void gps_nav_step(NavSolution& nav, const FlightPlan& plan) {
    nav.aircraft_latitude = latitude_degrees(looked_up_value(latitude_var));
    nav.aircraft_longitude = longitude_degrees(looked_up_value(longitude_var));
    nav.heading = looked_up_value(heading_var);
    compute_true_airspeed(nav);
    if (plan.last_index < 0) return;
    compute_ete(nav);
    const Waypoint& target = plan.waypoints[plan.active_index];
    double distance = 0.0, bearing = 0.0;
    great_circle_with_host_variation(nav.aircraft_latitude, nav.aircraft_longitude, target.latitude, target.longitude,
                                     distance, bearing);
    if (!std::isfinite(distance) || !usable_bearing(bearing)) return;
    nav.distance_nm = distance;
    nav.bearing = bearing;
}

SplitCoordinate split_latitude(double x) { return split(x, 'N', 'S'); }
SplitCoordinate split_longitude(double x) { return split(x, 'E', 'W'); }

void couple_autopilot(AutopilotCoupling& coupling, const FlightPlan& plan) {
    if (plan.last_index < 0) return;
    coupling.coupled = 1;
    coupling.countdown = coupling_grace_updates;
    frame::trigger_key_event(evt_ap_engage, 0);
    frame::trigger_key_event(evt_ap_heading_mode_on, 0);
}

// Letting go sends nothing: the autopilot keeps the last selected heading.
void watch_autopilot(AutopilotCoupling& coupling) {
    if (coupling.countdown > 0) {
        --coupling.countdown;
        return;
    }
    if (looked_up_value(ap_engaged_var) == 0.0 && coupling.coupled) coupling.coupled = 0;
    if (looked_up_value(ap_heading_mode_var) == 0.0 && coupling.coupled) coupling.coupled = 0;
}

// Whole degrees: an exact half rounds down (90.5 sends 90).
void steer_autopilot(const AutopilotCoupling& coupling, const NavSolution& nav) {
    if (!coupling.coupled) return;
    std::int32_t heading = truncate_to_int32(nav.bearing);
    if (nav.bearing - heading > 0.5) ++heading;
    frame::trigger_key_event(evt_selected_heading_set, static_cast<std::uint32_t>(heading));
}

// Sequencing waits for a fresh distance: between steps the old one would
// pass waypoint after waypoint.
void navigate_on_period(NavSolution& nav, FlightPlan& plan, AutopilotCoupling& coupling, GpsMessage& message) {
    if (truncate_to_int32(looked_up_value(tick_counter_var)) % navigation_period_ticks != 0) return;
    gps_nav_step(nav, plan);
    if (!coupling.coupled || nav.distance_nm > waypoint_reached_nm) return;
    if (++plan.active_index > plan.last_index) {
        plan.active_index = 0;
        coupling.coupled = 0;
        gps_show_message(message, "LAST WPT RCHED");
    }
}
