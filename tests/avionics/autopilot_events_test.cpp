// The stand-in host's aircraft model for the autopilot panel's mode toggles
// and the altitude selector's reference steps.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/host.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

// Used as before values, these check that the model steps from zero and not from a non-finite
// stored value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// One event sent to a new host: the token starts at before and must read after once the event is
// handled.
struct AutopilotEventCase {
    std::string description;
    KeyEventId event;
    GAUGE_TOKEN token;
    double before, after;
};

// Toggles go to 0.0 only from exactly 1.0 and to 1.0 from anything else, NaN included. References
// step by 100 and clamp, so 99850 up gives 99900 and 1e6 down lands on the 99900 top. A NaN or
// infinite reference steps from zero: NaN up gives 100, +inf down clamps to 0, -inf up gives 100.
std::vector<AutopilotEventCase> autopilot_event_cases() {
    return {
        // Toggles: off from exactly 1.0, on from anything else.
        {"EngageOn", evt_ap_engage_toggle, tok_ap_engaged, 0.0, 1.0},
        {"EngageOff", evt_ap_engage_toggle, tok_ap_engaged, 1.0, 0.0},
        {"AltitudeModeOn", evt_ap_altitude_mode_toggle, tok_ap_altitude_mode, 0.0, 1.0},
        {"AltitudeModeOff", evt_ap_altitude_mode_toggle, tok_ap_altitude_mode, 1.0, 0.0},
        {"HeadingModeFromTwo", evt_ap_heading_mode_toggle, tok_ap_heading_mode, 2.0, 1.0},
        {"HeadingModeOff", evt_ap_heading_mode_toggle, tok_ap_heading_mode, 1.0, 0.0},
        {"NavModeFromHalf", evt_ap_nav_mode_toggle, tok_ap_nav_mode, 0.5, 1.0},
        {"NavModeOff", evt_ap_nav_mode_toggle, tok_ap_nav_mode, 1.0, 0.0},
        {"ApproachModeFromNaN", evt_ap_approach_mode_toggle, tok_ap_approach_mode, nan, 1.0},
        {"ApproachModeOff", evt_ap_approach_mode_toggle, tok_ap_approach_mode, 1.0, 0.0},
        {"BackCourseOn", evt_ap_back_course_mode_toggle, tok_ap_back_course_mode, 0.0, 1.0},
        {"BackCourseOff", evt_ap_back_course_mode_toggle, tok_ap_back_course_mode, 1.0, 0.0},
        // Altitude reference: 100 ft within 0 .. 99,900.
        {"AltitudeUp", evt_ap_altitude_ref_inc, tok_ap_altitude_ref, 5000.0, 5100.0},
        {"AltitudeDown", evt_ap_altitude_ref_dec, tok_ap_altitude_ref, 5000.0, 4900.0},
        {"AltitudeHoldsAtTop", evt_ap_altitude_ref_inc, tok_ap_altitude_ref, 99900.0, 99900.0},
        {"AltitudeUpToTop", evt_ap_altitude_ref_inc, tok_ap_altitude_ref, 99850.0, 99900.0},
        {"AltitudeHoldsAtZero", evt_ap_altitude_ref_dec, tok_ap_altitude_ref, 0.0, 0.0},
        {"AltitudeDownToZero", evt_ap_altitude_ref_dec, tok_ap_altitude_ref, 50.0, 0.0},
        {"AltitudeAboveTopComesDown", evt_ap_altitude_ref_dec, tok_ap_altitude_ref, 1e6, 99900.0},
        {"AltitudeNaNStepsFromZero", evt_ap_altitude_ref_inc, tok_ap_altitude_ref, nan, 100.0},
        {"AltitudeInfinityStepsFromZero", evt_ap_altitude_ref_dec, tok_ap_altitude_ref, inf, 0.0},
        // Vertical speed: 100 ft/min within -9,900 .. 9,900.
        {"VsUp", evt_ap_vs_ref_inc, tok_ap_vs_ref, 0.0, 100.0},
        {"VsDownBelowZero", evt_ap_vs_ref_dec, tok_ap_vs_ref, 0.0, -100.0},
        {"VsHoldsAtTop", evt_ap_vs_ref_inc, tok_ap_vs_ref, 9900.0, 9900.0},
        {"VsHoldsAtBottom", evt_ap_vs_ref_dec, tok_ap_vs_ref, -9900.0, -9900.0},
        {"VsNaNStepsFromZero", evt_ap_vs_ref_dec, tok_ap_vs_ref, nan, -100.0},
        {"VsMinusInfinityStepsFromZero", evt_ap_vs_ref_inc, tok_ap_vs_ref, -inf, 100.0},
    };
}

// Plain parameterized test: no gauge is loaded, only the host's aircraft model is used.
class AutopilotEvent : public ::testing::TestWithParam<AutopilotEventCase> {};

// Each case builds its own host, so no state carries over from one case to the next.
TEST_P(AutopilotEvent, ChangesTheToken) {
    const AutopilotEventCase& c = GetParam();
    host::Host host;
    // Sets the token straight in the model's state, with no gauge in between.
    host.state().set(c.token, c.before);
    // Sent with argument 0, the same argument the panel's click areas send.
    host.send_key_event(c.event, 0);
    // Exact comparison: every expected value is 0, 1 or a whole multiple of 100, all exact in a
    // double.
    EXPECT_EQ(host.state().value(c.token), c.after);
}

// Each case is named by its description, so descriptions must be unique and made only of letters,
// digits and underscores, as test names require.
INSTANTIATE_TEST_SUITE_P(Autopilot, AutopilotEvent, ::testing::ValuesIn(autopilot_event_cases()),
                         [](const auto& info) { return info.param.description; });

}  // namespace
