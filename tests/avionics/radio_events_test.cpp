// The stand-in host's aircraft model for the radio events the radio gauges
// send or name: frequencies stepped in BCD within their bands, set events,
// courses turned by a degree, ident audio toggled and the transponder code's
// octal digits stepped.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/host.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::description_of;
using gauge_test::PrintTo;

// One key event with its parameter, sent to a fresh host holding the before value in the token;
// after is the token's BCD value that must result.
struct FrequencyCase {
    std::string description;
    KeyEventId event;
    std::uint32_t value;
    GAUGE_TOKEN token;
    std::int32_t before, after;
};

// Frequencies are BCD without the leading 1, so 0x3650 is 136.50. A whole-megahertz step past 136
// wraps to 118 and keeps the fraction, which turns 0x3650 into 0x1850. A value below the band,
// such as the host's starting zero, steps into the band: up to 118.00, down to 136.00. NAV wraps
// between 108 and 117 in the same way.
std::vector<FrequencyCase> frequency_cases() {
    return {
        {"ComSet", evt_com_set, 0x2150, tok_com_freq, 0x1895, 0x2150},
        {"Nav1Set", evt_nav1_set, 0x1130, tok_nav1_freq, 0x0800, 0x1130},
        {"Nav2Set", evt_nav2_set, 0x1345, tok_nav2_freq, 0x0800, 0x1345},
        // Whole megahertz: wraps at both band ends, fraction untouched.
        {"ComWholeIncWraps", evt_com_whole_inc, 0, tok_com_freq, 0x3650, 0x1850},
        {"ComWholeDecWraps", evt_com_whole_dec, 0, tok_com_freq, 0x1825, 0x3625},
        {"ComWholeInc", evt_com_whole_inc, 0, tok_com_freq, 0x1995, 0x2095},
        {"Nav1WholeIncWraps", evt_nav1_whole_inc, 0, tok_nav1_freq, 0x1795, 0x0895},
        {"Nav1WholeDecWraps", evt_nav1_whole_dec, 0, tok_nav1_freq, 0x0805, 0x1705},
        {"Nav2WholeIncWraps", evt_nav2_whole_inc, 0, tok_nav2_freq, 0x1700, 0x0800},
        {"Nav2WholeDecWraps", evt_nav2_whole_dec, 0, tok_nav2_freq, 0x0810, 0x1710},
        // Below the band (the host's zero at start) a step comes back into it.
        {"ComWholeIncFromZero", evt_com_whole_inc, 0, tok_com_freq, 0x0000, 0x1800},
        {"ComWholeDecFromZero", evt_com_whole_dec, 0, tok_com_freq, 0x0000, 0x3600},
        // Fraction: steps of .05, wrapping without carry.
        {"ComFractionIncWraps", evt_com_fraction_inc, 0, tok_com_freq, 0x3695, 0x3600},
        {"ComFractionDecWraps", evt_com_fraction_dec, 0, tok_com_freq, 0x1800, 0x1895},
        {"Nav1FractionInc", evt_nav1_fraction_inc, 0, tok_nav1_freq, 0x1130, 0x1135},
        {"Nav1FractionDecWraps", evt_nav1_fraction_dec, 0, tok_nav1_freq, 0x0800, 0x0895},
        {"Nav2FractionIncWraps", evt_nav2_fraction_inc, 0, tok_nav2_freq, 0x1795, 0x1700},
        {"Nav2FractionDec", evt_nav2_fraction_dec, 0, tok_nav2_freq, 0x1110, 0x1105},
        // Transponder: four octal digits; each steps alone, 7 and above to 0.
        {"TransponderSet", evt_transponder_set, 0x4521, tok_transponder_code, 0x1200, 0x4521},
        {"Transponder1000Inc", evt_transponder_1000_inc, 0, tok_transponder_code, 0x1200, 0x2200},
        {"Transponder100IncFrom7", evt_transponder_100_inc, 0, tok_transponder_code, 0x7777, 0x7077},
        {"Transponder10IncNoCarry", evt_transponder_10_inc, 0, tok_transponder_code, 0x1277, 0x1207},
        {"Transponder1IncFrom15", evt_transponder_1_inc, 0, tok_transponder_code, 0x120F, 0x1200},
        {"Transponder1000IncFrom9", evt_transponder_1000_inc, 0, tok_transponder_code, 0x9000, 0x0000},
        // ADF: two set events, one per token; three decimal digits of
        // tok_adf_freq, each stepping alone, 9 and above to 0.
        {"AdfSet", evt_adf_set, 0x618, tok_adf_freq, 0x350, 0x618},
        {"AdfSetExtraDigits", evt_adf_set_extra_digits, 0x105, tok_adf_extra_digits, 0x005, 0x105},
        {"AdfSetExtraDigitsUncut", evt_adf_set_extra_digits, 0x100F, tok_adf_extra_digits, 0, 0x100F},
        {"Adf100Inc", evt_adf_100_inc, 0, tok_adf_freq, 0x350, 0x450},
        {"Adf100IncFrom9NoCarry", evt_adf_100_inc, 0, tok_adf_freq, 0x999, 0x099},
        {"Adf10IncFrom7", evt_adf_10_inc, 0, tok_adf_freq, 0x375, 0x385},
        {"Adf10IncFrom9NoCarry", evt_adf_10_inc, 0, tok_adf_freq, 0x295, 0x205},
        {"Adf1IncFrom9NoCarry", evt_adf_1_inc, 0, tok_adf_freq, 0x349, 0x340},
        {"Adf1IncFrom15", evt_adf_1_inc, 0, tok_adf_freq, 0x34F, 0x340},
        {"Adf100IncFromZero", evt_adf_100_inc, 0, tok_adf_freq, 0x000, 0x100},
    };
}

// Each case gets a new host, so no state carries over from another case.
class RadioFrequencyEvent : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(RadioFrequencyEvent, ChangesTheBcdToken) {
    const FrequencyCase& c = GetParam();
    host::Host host;
    host.state().set_int(c.token, c.before);
    // Only the set events use the value; the step cases pass 0.
    host.send_key_event(c.event, c.value);
    EXPECT_EQ(host.state().int_value(c.token), c.after);
    // Besides the value, bytes 4 and 7 of the token's raw storage must still be zero after the
    // event writes it.
    EXPECT_EQ(host.state().raw(c.token).bytes[4] | host.state().raw(c.token).bytes[7], 0);
}

// Each instantiated test is named by its case's description.
INSTANTIATE_TEST_SUITE_P(Radios, RadioFrequencyEvent, ::testing::ValuesIn(frequency_cases()),
                         description_of<FrequencyCase>);

// One event applied to a floating-point token, with the token's value before and after.
struct CourseCase {
    std::string description;
    KeyEventId event;
    GAUGE_TOKEN token;
    double before, after;
};

// Course steps are one degree modulo 360 and keep the fraction, so 359.5 goes up to 0.5. Ident
// toggles give 1 only from exactly 0; any other value, such as 0.5 or -1, gives 0.
std::vector<CourseCase> course_cases() {
    return {
        {"Nav1IncWraps", evt_nav1_obs_inc, tok_nav1_obs, 359.0, 0.0},
        {"Nav1DecWraps", evt_nav1_obs_dec, tok_nav1_obs, 0.0, 359.0},
        {"Nav1IncKeepsFraction", evt_nav1_obs_inc, tok_nav1_obs, 45.5, 46.5},
        {"Nav2IncWraps", evt_nav2_obs_inc, tok_nav2_obs, 359.5, 0.5},
        {"Nav2Dec", evt_nav2_obs_dec, tok_nav2_obs, 90.0, 89.0},
        {"Nav1IdentOn", evt_nav1_ident_toggle, tok_nav1_ident, 0.0, 1.0},
        {"Nav1IdentOff", evt_nav1_ident_toggle, tok_nav1_ident, 1.0, 0.0},
        {"Nav2IdentOn", evt_nav2_ident_toggle, tok_nav2_ident, 0.0, 1.0},
        {"Nav2IdentAnyOtherIsOff", evt_nav2_ident_toggle, tok_nav2_ident, 0.5, 0.0},
        {"AdfIdentOn", evt_adf_ident_toggle, tok_adf_ident, 0.0, 1.0},
        {"AdfIdentOff", evt_adf_ident_toggle, tok_adf_ident, 1.0, 0.0},
        {"AdfIdentNegativeIsOff", evt_adf_ident_toggle, tok_adf_ident, -1.0, 0.0},
    };
}

// Parameterised over CourseCase with no fixture; each test builds its own host.
class RadioFloatEvent : public ::testing::TestWithParam<CourseCase> {};

TEST_P(RadioFloatEvent, ChangesTheToken) {
    const CourseCase& c = GetParam();
    host::Host host;
    host.state().set(c.token, c.before);
    // None of these events uses a parameter, so 0 is sent.
    host.send_key_event(c.event, 0);
    // Exact equality is intended: the steps must give exact doubles such as 46.5 and 0.5.
    EXPECT_EQ(host.state().value(c.token), c.after);
}

// Each instantiated test is named by its case's description.
INSTANTIATE_TEST_SUITE_P(Receivers, RadioFloatEvent, ::testing::ValuesIn(course_cases()), description_of<CourseCase>);

}  // namespace
