// Navigation and state.coupling as plain functions over a recording service
// table: the maths, the splits, the 18-tick period, sequencing and the
// state.coupling grace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/tokens.h"
#include "gps/navigation.h"
#include "gps/gps_gauge.h"
#include "gps/plan_registry.h"
#include "tests/gps/plan_builder.h"
#include "tests/gps/recording_services.h"
#include "tests/support/case_printing.h"

namespace {

// The gauge's own state, which the update routine works on too.
GpsState& state = gps_state();

using gauge_test::PrintTo;
using gps_test::RecordedEvent;

// Quiet NaN and infinity feed the rows where host values or coordinates are unusable; NaN compares
// unequal to everything, including zero, and several rows below depend on that.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Base fixture: SetUp resets the gauge's shared state before each test, so a plan, coupling or
// message timer set by one test never reaches the next. Each test also gets a fresh recording
// table, whose values the code under test reads and whose lookups and events the tests then check.
class Navigation : public testing::Test {
protected:
    void SetUp() override { gps_test::reset_gps_state(); }

    // The host's units for a position in degrees.
    void place_aircraft(double latitude, double longitude) {
        services.values[tok_latitude] = latitude * 5000875 / 45;
        services.values[tok_longitude] = longitude / 360 * 2814750 * 1e8;
    }
    // Writes straight into the shared plan's slot, so a test moves a waypoint without touching its
    // ident or the plan's last_index.
    void place_waypoint(std::int32_t slot, double latitude, double longitude) {
        state.flight_plan.waypoints[slot].latitude = latitude;
        state.flight_plan.waypoints[slot].longitude = longitude;
    }
    // Counts how often the code under test asked the host for one token; the period tests use a
    // single latitude lookup as the sign that a navigation step ran.
    long count_lookups(GAUGE_TOKEN token) const {
        return std::count(services.lookups.begin(), services.lookups.end(), token);
    }

    gps_test::RecordingServices services;
};

// --- Distance and bearing -----------------------------------------------------

struct PointCase {
    std::string description;
    double lat1, lon1, lat2, lon2;
    double variation;
    double distance_nm, bearing;
};

// Each row holds a pair of points in degrees, the host's variation, and the expected distance in
// NM and bearing in degrees. One degree of arc gives 60.005699544036474 NM, not 60. In the
// variation rows a value above 180 is read as value minus 360 and then subtracted, and the result
// is folded into 0..360. For example, 350 reads as -10, so north 0 becomes 10; 10 turns 0 into
// -10, which folds to 350.
std::vector<PointCase> point_cases() {
    return {
        {"one degree east on the equator", 0, 0, 0, 1, 0, 60.005699544036474, 89.99994270396456},
        {"one degree north", 0, 0, 1, 0, 0, 60.005699544036474, 0.0},
        {"one degree west folds into 0..360", 0, 0, 0, -1, 0, 60.005699544036474, 270.00005729603544},
        {"Seattle area southward", 47.5, -122.25, 45.5, -122.6, 0, 120.87862936854803, 186.99630291704838},
        {"London to New York", 51.5, -0.1, 40.7, -74.0, 0, 3007.3301393580123, 288.3361386099974},
        {"variation 350 reads as -10 and adds 10", 0, 0, 1, 0, 350, 60.005699544036474, 10.0},
        {"variation 10 subtracts 10, folded", 0, 0, 1, 0, 10, 60.005699544036474, 350.0},
        {"variation 190 reads as -170", 0, 0, 1, 0, 190, 60.005699544036474, 170.0},
    };
}

class DistanceBearing : public Navigation, public testing::WithParamInterface<PointCase> {};

// The tolerance of 1e-9 pins the maths to the digit, and the exact lookup list shows that
// variation is the only host value the routine reads.
TEST_P(DistanceBearing, FromAircraftToWaypoint) {
    const PointCase& c = GetParam();
    services.values[tok_magnetic_variation] = c.variation;
    double distance = 0, bearing = 0;
    great_circle_with_host_variation(c.lat1, c.lon1, c.lat2, c.lon2, distance, bearing);
    EXPECT_NEAR(distance, c.distance_nm, 1e-9);
    EXPECT_NEAR(bearing, c.bearing, 1e-9);
    EXPECT_EQ(services.lookups, std::vector<GAUGE_TOKEN>{tok_magnetic_variation});
}

INSTANTIATE_TEST_SUITE_P(Points, DistanceBearing, testing::ValuesIn(point_cases()));

// Applying variation alone leaves the sum unfolded: -175 minus 10 stays -185, and 355 minus (350
// read as -10) gives 365. Folding into 0..360 happens only in the full great-circle routine, as
// the variation rows above show.
TEST_F(Navigation, MagneticVariationIsNotFolded) {
    services.values[tok_magnetic_variation] = 10;
    EXPECT_EQ(apply_magnetic_variation(-175), -185);
    services.values[tok_magnetic_variation] = 350;
    EXPECT_EQ(apply_magnetic_variation(355), 365);
}

// Two points mirrored across the pole, half a turn apart in longitude: h
// comes out just below zero, and unheld its square root is no number.
TEST_F(Navigation, RoundingPastThePoleStillGivesADistance) {
    // lat2 is lat1 mirrored across the pole in radians, and lon2 is half a turn away, so both
    // arguments name the same point on the sphere and the expected distance is 0.
    const double lat1 = 89.999950092250003;
    const double lat2 = (M_PI - lat1 * degrees_to_radians) / degrees_to_radians;
    const double lon2 = M_PI / degrees_to_radians;
    const double phi1 = lat1 * degrees_to_radians, phi2 = lat2 * degrees_to_radians;
    const double a = std::sin((phi2 - phi1) / 2), b = std::sin(lon2 * degrees_to_radians / 2);
    // Guards the premise: if rounding no longer makes the haversine term negative, the test stops
    // with this message rather than passing without exercising the case.
    ASSERT_LT(std::cos(phi2) * std::cos(phi1) * b * b + a * a, 0.0) << "the pair no longer shows the rounding";
    // Starting both outputs at NaN shows that the routine writes them rather than leaving them as
    // they were.
    double distance = nan, bearing = nan;
    great_circle_with_host_variation(lat1, 0.0, lat2, lon2, distance, bearing);
    EXPECT_EQ(distance, 0.0);
    EXPECT_TRUE(std::isfinite(bearing));
}

// --- The navigation step --------------------------------------------------------

TEST_F(Navigation, StepReadsTheHostInOrder) {
    // A one-waypoint plan makes the step do its full work; the expected list fixes the order of
    // the six host reads, with variation last because the great-circle routine asks for it.
    state.flight_plan = gps_test::plan_of("K");
    gps_nav_step(state.nav_solution, state.flight_plan);
    EXPECT_EQ(services.lookups, (std::vector<GAUGE_TOKEN>{tok_latitude, tok_longitude, tok_heading, tok_mach,
                                                          tok_outside_temp, tok_magnetic_variation}));
}

TEST_F(Navigation, PositionHeadingAndLongitudeWrap) {
    // Position must come back in degrees within 1e-12 of what place_aircraft stored, and heading
    // passes through unchanged.
    place_aircraft(47.5, -122.25);
    services.values[tok_heading] = 359.5;
    gps_nav_step(state.nav_solution, state.flight_plan);
    EXPECT_NEAR(state.nav_solution.aircraft_latitude, 47.5, 1e-12);
    EXPECT_NEAR(state.nav_solution.aircraft_longitude, -122.25, 1e-12);
    EXPECT_EQ(state.nav_solution.heading, 359.5);
    // A longitude of 190 wraps by a full turn to -170, and -190 wraps to 170.
    place_aircraft(0, 190);
    gps_nav_step(state.nav_solution, state.flight_plan);
    EXPECT_NEAR(state.nav_solution.aircraft_longitude, -170, 1e-9);
    place_aircraft(0, -190);
    gps_nav_step(state.nav_solution, state.flight_plan);
    EXPECT_NEAR(state.nav_solution.aircraft_longitude, 170, 1e-9);
}

// With the reset plan empty, the step renews heading and airspeed but leaves bearing, distance and
// time en route as they were, and never asks for variation. The 1000 NM it keeps is the distance
// the reset state starts with.
TEST_F(Navigation, AnEmptyPlanRenewsOnlyPositionHeadingAndSpeed) {
    state.nav_solution.bearing = 123.0;
    state.nav_solution.ete_hours = 2.0;
    services.values[tok_heading] = 45.0;
    services.values[tok_mach] = 4096;
    gps_nav_step(state.nav_solution, state.flight_plan);
    EXPECT_EQ(state.nav_solution.heading, 45.0);
    EXPECT_GT(state.nav_solution.true_airspeed, 0.0);
    EXPECT_EQ(state.nav_solution.bearing, 123.0);
    EXPECT_EQ(state.nav_solution.distance_nm, 1000.0);
    EXPECT_EQ(state.nav_solution.ete_hours, 2.0);
    EXPECT_EQ(count_lookups(tok_magnetic_variation), 0);
}

// Mach 0.2 at 15 degrees Celsius (59 F): (0.754 x 59 + 607) x 0.2 knots.
TEST_F(Navigation, TrueAirspeedAndTimeEnRoute) {
    state.flight_plan = gps_test::plan_of("K");
    place_waypoint(0, 1.0, 0.0);
    // The conversion in the ten-knot test shows that Mach is units x 3.2 / 65536, so 4096 units is
    // Mach 0.2. At 59 F the speed is (44.486 + 607) x 0.2 = 130.2972 knots.
    services.values[tok_mach] = 4096;
    services.values[tok_outside_temp] = 15;
    gps_nav_step(state.nav_solution, state.flight_plan);
    const double tas = (0.754 * 59 + 607) * 0.2;
    EXPECT_DOUBLE_EQ(state.nav_solution.true_airspeed, tas);
    // Time en route divides the distance held before this step's own great-circle result, so it
    // lags the distance by one step.
    EXPECT_DOUBLE_EQ(state.nav_solution.ete_hours, 1000.0 / tas) << "the first time divides the starting 1000 NM";
    gps_nav_step(state.nav_solution, state.flight_plan);
    EXPECT_DOUBLE_EQ(state.nav_solution.ete_hours, 60.005699544036474 / tas) << "later ones the step before's distance";
}

TEST_F(Navigation, BelowTenKnotsNoTimeEnRoute) {
    state.flight_plan = gps_test::plan_of("K");
    services.values[tok_outside_temp] = 15;
    // Inverts the speed formula at 59 F, giving the Mach value in host units for exactly 9.9
    // knots; below ten knots, time en route is -1 rather than a large quotient.
    services.values[tok_mach] = 9.9 / (0.754 * 59 + 607) * 65536 / 3.2;
    gps_nav_step(state.nav_solution, state.flight_plan);
    EXPECT_NEAR(state.nav_solution.true_airspeed, 9.9, 1e-12);
    EXPECT_EQ(state.nav_solution.ete_hours, -1.0);
}

// A step with no usable answer keeps the last distance and bearing; the
// rest of the step is renewed.
struct UnusableCase {
    std::string description;
    double latitude_units;
    double variation;
};

class UnusableStep : public Navigation, public testing::WithParamInterface<UnusableCase> {};

// Each row spoils one input. Heading and speed are still renewed, and time en route is recomputed
// from the kept 12 NM, so only distance and bearing are frozen.
TEST_P(UnusableStep, KeepsTheLastDistanceAndBearing) {
    const UnusableCase& c = GetParam();
    state.flight_plan = gps_test::plan_of("K");
    state.nav_solution.distance_nm = 12.0;
    state.nav_solution.bearing = 34.0;
    services.values[tok_latitude] = c.latitude_units;
    services.values[tok_magnetic_variation] = c.variation;
    services.values[tok_heading] = 77.0;
    services.values[tok_mach] = 4096;
    gps_nav_step(state.nav_solution, state.flight_plan);
    EXPECT_EQ(state.nav_solution.distance_nm, 12.0);
    EXPECT_EQ(state.nav_solution.bearing, 34.0);
    EXPECT_EQ(state.nav_solution.heading, 77.0);
    EXPECT_GT(state.nav_solution.true_airspeed, 0.0);
    EXPECT_DOUBLE_EQ(state.nav_solution.ete_hours, 12.0 / state.nav_solution.true_airspeed);
}

// A NaN or infinite latitude, or a variation that is NaN, 1e300 or -800 (more than two full turns
// below zero), each counts as a step with no usable answer.
INSTANTIATE_TEST_SUITE_P(
    HostValues, UnusableStep,
    testing::ValuesIn(std::vector<UnusableCase>{
        {"latitude not a number", nan, 0.0},
        {"latitude infinite", infinity, 0.0},
        {"variation not a number", 0.0, nan},
        {"variation huge", 0.0, 1e300},
        {"variation beyond a turn", 0.0, -800.0},
    }));

// --- Splits ------------------------------------------------------------------

struct SplitCase {
    std::string description;
    double x;
    bool latitude;
    SplitCoordinate expected;
};

// Each row splits a coordinate into a hemisphere letter, whole degrees, minutes and hundredths of
// a minute, all truncated. 10.7 is held as slightly less than 10.7, so its fraction times 60 falls
// just under 42 and gives 41 minutes and 99 hundredths. Negative values take S or W with a
// positive magnitude, and -0.5 keeps S with 0 degrees. NaN gives N and zeros, and magnitudes
// beyond int32 saturate every field to its maximum.
std::vector<SplitCase> split_cases() {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    return {
        {"south latitude", -33.5, true, {'S', 33, 30, 0}},
        {"truncated, not rounded", 10.7, false, {'E', 10, 41, 99}},
        {"west longitude", -122.25, false, {'W', 122, 15, 0}},
        {"just south of the equator", -0.5, true, {'S', 0, 30, 0}},
        {"north 47.5", 47.5, true, {'N', 47, 30, 0}},
        {"not a number", nan, true, {'N', 0, 0, 0}},
        {"huge negative saturates", -1e300, false, {'W', max, max, max}},
        {"huge positive saturates", 1e300, true, {'N', max, max, max}},
    };
}

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, HemisphereDegreesMinutesHundredths) {
    const SplitCase& c = GetParam();
    const SplitCoordinate s = c.latitude ? split_latitude(c.x) : split_longitude(c.x);
    EXPECT_EQ(s.hemisphere, c.expected.hemisphere);
    EXPECT_EQ(s.degrees, c.expected.degrees);
    EXPECT_EQ(s.minutes, c.expected.minutes);
    EXPECT_EQ(s.hundredths, c.expected.hundredths);
}

INSTANTIATE_TEST_SUITE_P(Coordinates, Split, testing::ValuesIn(split_cases()));

// --- Steering -------------------------------------------------------------------

struct HeadingCase {
    std::string description;
    double bearing;
    std::uint32_t sent;
};

class SelectedHeading : public Navigation, public testing::WithParamInterface<HeadingCase> {};

// Coupling is forced on so that steering acts. Each bearing sends exactly one selected-heading
// event, rounded with halves going down: 90.5 sends 90, 90.51 sends 91, and 359.7 sends 360, which
// is not folded back to 0.
TEST_P(SelectedHeading, RoundsHalvesDown) {
    state.coupling.coupled = 1;
    state.nav_solution.bearing = GetParam().bearing;
    steer_autopilot(state.coupling, state.nav_solution);
    EXPECT_EQ(services.events, (std::vector<RecordedEvent>{{evt_selected_heading_set, GetParam().sent}}));
}

INSTANTIATE_TEST_SUITE_P(Bearings, SelectedHeading,
                         testing::ValuesIn(std::vector<HeadingCase>{
                             {"exact half rounds down", 90.5, 90},
                             {"above the half rounds up", 90.51, 91},
                             {"359.7 sends 360", 359.7, 360},
                             {"whole degrees", 0.0, 0},
                         }));

TEST_F(Navigation, UncoupledSendsNoHeading) {
    // After reset the coupling is off, so steering sends nothing even with a bearing set.
    state.nav_solution.bearing = 90;
    steer_autopilot(state.coupling, state.nav_solution);
    EXPECT_TRUE(services.events.empty());
}

// --- Coupling ---------------------------------------------------------------------

TEST_F(Navigation, CouplingNeedsAWaypoint) {
    // With the reset plan empty, coupling is refused and no event is sent. With one waypoint it
    // couples, arms a countdown of 4, and sends engage and then heading mode, both with value 0,
    // in that order.
    couple_autopilot(state.coupling, state.flight_plan);
    EXPECT_EQ(state.coupling.coupled, 0);
    EXPECT_TRUE(services.events.empty());
    state.flight_plan = gps_test::plan_of("K");
    couple_autopilot(state.coupling, state.flight_plan);
    EXPECT_EQ(state.coupling.coupled, 1);
    EXPECT_EQ(state.coupling.countdown, 4);
    EXPECT_EQ(services.events, (std::vector<RecordedEvent>{{evt_ap_engage, 0}, {evt_ap_heading_mode_on, 0}}));
}

// The countdown works as a grace period: for the first four watches nothing is read and the
// coupling holds, even though the host reports the autopilot off. The fifth watch reads the
// autopilot and lets go.
TEST_F(Navigation, AnAutopilotOffLetsGoAtTheFifthUpdate) {
    state.flight_plan = gps_test::plan_of("K");
    couple_autopilot(state.coupling, state.flight_plan);
    services.values[tok_ap_engaged] = 0.0;
    services.values[tok_ap_heading_mode] = 1.0;
    for (int update = 1; update <= 4; ++update) {
        watch_autopilot(state.coupling);
        EXPECT_EQ(state.coupling.coupled, 1) << "update " << update;
    }
    EXPECT_TRUE(services.lookups.empty()) << "the grace watches nothing";
    watch_autopilot(state.coupling);
    EXPECT_EQ(state.coupling.coupled, 0);
}

TEST_F(Navigation, EitherAutopilotVariableAtExactlyZeroLetsGo) {
    struct Row {
        double engaged, heading_mode;
        std::int32_t coupled_after;
    };
    for (const Row& row : {Row{1.0, 1.0, 1}, Row{0.0, 1.0, 0}, Row{1.0, 0.0, 0}, Row{-0.0, 1.0, 0},
                           Row{1e-300, 0.5, 1}, Row{nan, nan, 1}}) {
        state.coupling = {.coupled = 1, .countdown = 0};
        services.values[tok_ap_engaged] = row.engaged;
        services.values[tok_ap_heading_mode] = row.heading_mode;
        services.lookups.clear();
        watch_autopilot(state.coupling);
        EXPECT_EQ(state.coupling.coupled, row.coupled_after) << row.engaged << " " << row.heading_mode;
        EXPECT_EQ(services.lookups, (std::vector<GAUGE_TOKEN>{tok_ap_engaged, tok_ap_heading_mode}));
    }
}

TEST_F(Navigation, UncoupledStillLooksUpBothAutopilotVariables) {
    // Both lookups happen even when uncoupled, so lookup counts in other tests include them.
    watch_autopilot(state.coupling);
    EXPECT_EQ(services.lookups, (std::vector<GAUGE_TOKEN>{tok_ap_engaged, tok_ap_heading_mode}));
}

// --- Period and sequencing ------------------------------------------------------

TEST_F(Navigation, StepsWhenTheTruncatedTickIsAMultipleOf18) {
    struct Row {
        double tick;
        bool steps;
    };
    // A step runs when the tick, truncated to an integer, is a multiple of 18. So 36.9 truncates
    // to 36 and steps, and 17.99 truncates to 17 and does not. Zero and -18 step, NaN steps, and
    // 1e300 does not.
    for (const Row& row : {Row{18, true}, Row{19, false}, Row{36.9, true}, Row{0, true}, Row{-18, true},
                           Row{17.99, false}, Row{nan, true}, Row{1e300, false}}) {
        services.values[tok_tick_counter] = row.tick;
        services.lookups.clear();
        navigate_on_period(state.nav_solution, state.flight_plan, state.coupling, state.message);
        EXPECT_EQ(count_lookups(tok_latitude), row.steps ? 1 : 0) << row.tick;
    }
}

TEST_F(Navigation, ARepeatedTickStepsTwice) {
    // Nothing records the last tick that stepped, so two calls on the same tick step twice.
    services.values[tok_tick_counter] = 36;
    navigate_on_period(state.nav_solution, state.flight_plan, state.coupling, state.message);
    navigate_on_period(state.nav_solution, state.flight_plan, state.coupling, state.message);
    EXPECT_EQ(count_lookups(tok_latitude), 2);
}

// 0.016665083610368184 degrees of latitude is exactly 1.0 NM from the
// equator by the navigator's maths; the next double is just beyond.
constexpr double one_nm_north = 0.016665083610368184;

TEST_F(Navigation, SequencesWithinOneMileWhileCoupled) {
    struct Row {
        std::string description;
        double waypoint_latitude;
        std::int32_t coupled;
        std::int32_t active_after;
    };
    // Advancing needs coupling and a distance of at most 1.0 NM. Exactly 1.0 NM moves active_index
    // from 0 to 1, the next double north does not, and an uncoupled aircraft sitting on the
    // waypoint stays put. The row's coupling flag is never changed by sequencing.
    for (const Row& row : {Row{"at exactly 1.0 NM", one_nm_north, 1, 1},
                           Row{"just beyond 1.0 NM", std::nextafter(one_nm_north, 1.0), 1, 0},
                           Row{"uncoupled at the waypoint", 0.0, 0, 0}}) {
        state.flight_plan = gps_test::plan_of("KLM");
        place_waypoint(0, row.waypoint_latitude, 0.0);
        state.coupling.coupled = row.coupled;
        services.values[tok_tick_counter] = 18;
        navigate_on_period(state.nav_solution, state.flight_plan, state.coupling, state.message);
        EXPECT_EQ(state.flight_plan.active_index, row.active_after) << row.description;
        EXPECT_EQ(state.coupling.coupled, row.coupled) << row.description;
    }
}

TEST_F(Navigation, PassingTheLastWaypointUncouplesWithAMessage) {
    // Reaching the last slot (active 2 of last 2) wraps active_index to 0, uncouples, and shows
    // the message with an 18-update timer. No autopilot event is sent, not even a heading.
    state.flight_plan = gps_test::plan_of("KLM");
    state.flight_plan.active_index = 2;
    place_waypoint(2, 0.0, 0.0);
    state.coupling.coupled = 1;
    services.values[tok_tick_counter] = 18;
    navigate_on_period(state.nav_solution, state.flight_plan, state.coupling, state.message);
    EXPECT_EQ(state.flight_plan.active_index, 0);
    EXPECT_EQ(state.coupling.coupled, 0);
    EXPECT_STREQ(state.message.text, "LAST WPT RCHED");
    EXPECT_EQ(state.message.timer, 18);
    EXPECT_TRUE(services.events.empty());
}

TEST_F(Navigation, NoSequencingBetweenSteps) {
    state.flight_plan = gps_test::plan_of("KLM");
    state.coupling.coupled = 1;
    // A held 0.5 NM does not sequence on tick 19, because sequencing runs only inside a step.
    state.nav_solution.distance_nm = 0.5;
    services.values[tok_tick_counter] = 19;
    navigate_on_period(state.nav_solution, state.flight_plan, state.coupling, state.message);
    EXPECT_EQ(state.flight_plan.active_index, 0);
}

// A cleared plan still steers by the old distance, and lets go once it is
// within a mile.
TEST_F(Navigation, AClearedPlanUncouplesOnTheOldDistance) {
    // With the plan empty, no new distance is computed, so the 0.8 NM left from before still
    // decides, and being within a mile while coupled lets go with the last-waypoint message.
    state.flight_plan = gps_test::plan_of("");
    state.coupling.coupled = 1;
    state.nav_solution.distance_nm = 0.8;
    services.values[tok_tick_counter] = 18;
    navigate_on_period(state.nav_solution, state.flight_plan, state.coupling, state.message);
    EXPECT_EQ(state.coupling.coupled, 0);
    EXPECT_STREQ(state.message.text, "LAST WPT RCHED");
}

TEST_F(Navigation, MessagesAreCutTo19Characters) {
    // Longer text is cut to its first 19 characters, and showing any message restarts the timer at
    // 18.
    gps_show_message(state.message, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_STREQ(state.message.text, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(state.message.timer, 18);
}

}  // namespace

namespace {

// The gauge's update routine, as the host calls it.
class UpdateRoutine : public Navigation {
protected:
    // Goes through the header's update routine as the host would, rather than calling the
    // navigation functions directly.
    void update() { gauge_header.update_routine(); }
    // The bezel's fourth child, as the host finds it.
    bool cpl_face_hidden() const {
        // Reads the hidden flag of next_element[3] under the header's first element; the face
        // follows the coupling state only at the update after it changes.
        return (gauge_header.elements_list[0]->next_element[3]->image_flags & IMAGE_HIDDEN) != 0;
    }
};

TEST_F(UpdateRoutine, CoupledUpdatesSteerAndLetGoAtTheFifth) {
    state.flight_plan = gps_test::plan_of("K");
    place_waypoint(0, 1.0, 0.0);
    // Tick 18 makes every update in this test a step; while uncoupled, the first update leaves the
    // face hidden.
    services.values[tok_tick_counter] = 18;
    update();
    EXPECT_TRUE(cpl_face_hidden());
    couple_autopilot(state.coupling, state.flight_plan);
    services.events.clear();
    EXPECT_TRUE(cpl_face_hidden()) << "the face follows at the next update";
    // During the four grace updates the face shows, coupling holds, and each update sends one
    // heading of 0 toward the waypoint placed one degree north.
    for (int n = 1; n <= 4; ++n) {
        update();
        EXPECT_FALSE(cpl_face_hidden()) << n;
        EXPECT_EQ(state.coupling.coupled, 1) << n;
    }
    EXPECT_EQ(services.events, std::vector<RecordedEvent>(4, {evt_selected_heading_set, 0}));
    // The fifth update reads the autopilot and lets go, and sends no heading.
    update();
    EXPECT_EQ(state.coupling.coupled, 0) << "the autopilot reads off at the fifth update";
    EXPECT_EQ(services.events.size(), 4u) << "no heading once let go";
    update();
    EXPECT_TRUE(cpl_face_hidden());
    // Seven update calls in all (1 + 4 + 1 + 1), each counted once by the host's element update.
    EXPECT_EQ(services.element_updates, 7);
}

}  // namespace
