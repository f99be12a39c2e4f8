// The radio tuning module as the COM/NAV heads carry it, driven through the
// stand-in host as the real host drives it: load a fresh library, install,
// initialize, set the host's radio values, update, click the heads' areas,
// then read the windows' texts, the key events sent and the hidden flags.
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "tests/avionics/comnav_areas.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using namespace comnav;
using gauge_test::GaugeTest;
using gauge_test::description_of;
using gauge_test::PrintTo;
using host::SentEvent;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

class RadioHead : public GaugeTest {
protected:
    host::ClickResult click_on(Box area, int times = 1) {
        host::ClickResult result;
        for (int i = 0; i < times; ++i) result = click(middle_x(area), middle_y(area));
        return result;
    }
};

// --- Standby steps: wraps and carries at both band edges --------------------

struct StepCase {
    std::string description;
    const char* file_name;
    std::size_t window;
    std::vector<Box> to_start;  // clicks from the starting standby to `before`
    std::string before;
    Box area;
    std::string after;
};

std::vector<StepCase> step_cases() {
    return {
        // COM, top of the band.
        {"ComKnobUpWrapsToBottom", "QZV_Varnel.ComNav", com_standby, {com_knob_left}, "136.95", com_knob_right, "118.00"},
        {"ComFractionUpDoesNotCarry", "QZV_Varnel.ComNav", com_standby, {com_knob_left}, "136.95", com_standby_fraction_up, "136.00"},
        {"ComMhzUpWrapsKeepingFraction", "QZV_Varnel.ComNav", com_standby, {com_knob_left}, "136.95", com_standby_mhz_up, "118.95"},
        // COM, bottom of the band.
        {"ComKnobDownWrapsToTop", "QZV_Varnel.ComNav", com_standby, {}, "118.00", com_knob_left, "136.95"},
        {"ComFractionDownDoesNotBorrow", "QZV_Varnel.ComNav", com_standby, {}, "118.00", com_standby_fraction_down, "118.95"},
        {"ComMhzDownWrapsKeepingFraction", "QZV_Varnel.ComNav", com_standby, {}, "118.00", com_standby_mhz_down, "136.00"},
        {"ComKnobUpCarriesIntoMhz", "QZV_Varnel.ComNav", com_standby, {com_standby_fraction_down}, "118.95", com_knob_right, "119.00"},
        {"ComMhzUpReachesTop", "QZV_Varnel.ComNav", com_standby, {com_standby_mhz_down, com_standby_mhz_down}, "135.00", com_standby_mhz_up, "136.00"},
        {"ComFractionUpReaches95", "QZV_Varnel.ComNav", com_standby, {com_standby_fraction_down, com_standby_fraction_down}, "118.90", com_standby_fraction_up, "118.95"},
        {"ComKnobDownBorrowsFromMhz", "QZV_Varnel.ComNav", com_standby, {com_standby_mhz_up}, "119.00", com_knob_left, "118.95"},
        // NAV1, top of the band.
        {"Nav1KnobUpWrapsToBottom", "QZV_Varnel.ComNav", nav_standby, {nav_knob_left}, "117.95", nav_knob_right, "108.00"},
        {"Nav1FractionUpDoesNotCarry", "QZV_Varnel.ComNav", nav_standby, {nav_knob_left}, "117.95", nav_standby_fraction_up, "117.00"},
        {"Nav1MhzUpWrapsKeepingFraction", "QZV_Varnel.ComNav", nav_standby, {nav_knob_left}, "117.95", nav_standby_mhz_up, "108.95"},
        {"Nav1MhzUpReachesTop", "QZV_Varnel.ComNav", nav_standby, {nav_standby_mhz_down, nav_standby_mhz_down}, "116.00", nav_standby_mhz_up, "117.00"},
        {"Nav1KnobUpReaches95", "QZV_Varnel.ComNav", nav_standby, {nav_knob_left, nav_knob_left}, "117.90", nav_knob_right, "117.95"},
        // NAV1, bottom of the band.
        {"Nav1KnobDownWrapsToTop", "QZV_Varnel.ComNav", nav_standby, {}, "108.00", nav_knob_left, "117.95"},
        {"Nav1FractionDownDoesNotBorrow", "QZV_Varnel.ComNav", nav_standby, {}, "108.00", nav_standby_fraction_down, "108.95"},
        {"Nav1MhzDownWrapsKeepingFraction", "QZV_Varnel.ComNav", nav_standby, {}, "108.00", nav_standby_mhz_down, "117.00"},
        // NAV2 on the second head.
        {"Nav2KnobUpWrapsToBottom", "QZV_Varnel.ComNav2", nav_standby, {nav_knob_left}, "117.95", nav_knob_right, "108.00"},
        {"Nav2KnobDownWrapsToTop", "QZV_Varnel.ComNav2", nav_standby, {}, "108.00", nav_knob_left, "117.95"},
        {"Nav2MhzUpWrapsKeepingFraction", "QZV_Varnel.ComNav2", nav_standby, {nav_knob_left}, "117.95", nav_standby_mhz_up, "108.95"},
        {"Nav2FractionDownDoesNotBorrow", "QZV_Varnel.ComNav2", nav_standby, {}, "108.00", nav_standby_fraction_down, "108.95"},
    };
}

class StandbyStep : public RadioHead, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StandbyStep, StepsTheStandbyWindowOnly) {
    const StepCase& c = GetParam();
    load_and_start(c.file_name);
    for (Box area : c.to_start) click_on(area);
    update();
    ASSERT_EQ(text(c.window), c.before);

    const host::ClickResult result = click_on(c.area);
    update();
    EXPECT_TRUE(result.called);
    EXPECT_EQ(result.callback_result, 1);
    EXPECT_EQ(text(c.window), c.after);
    EXPECT_TRUE(key_events().empty());
}

INSTANTIATE_TEST_SUITE_P(BandEdges, StandbyStep, ::testing::ValuesIn(step_cases()), description_of<StepCase>);

// --- The exchange, end to end -----------------------------------------------

// A run of clicks on one area.
struct Clicks {
    Box area;
    int times;
};

struct ExchangeCase {
    std::string description;
    const char* file_name;
    GAUGE_TOKEN frequency;
    std::size_t active, standby;
    std::int32_t host_active;
    std::string active_text;
    std::vector<Clicks> tuning;
    std::string tuned;
    Box exchange;
    KeyEventId set_event;
    std::uint32_t set_value;
};

std::vector<ExchangeCase> exchange_cases() {
    const std::vector<Clicks> com_to_121_50 = {{com_standby_mhz_up, 3}, {com_knob_right, 10}};
    const std::vector<Clicks> nav_to_113_45 = {{nav_standby_mhz_up, 5}, {nav_standby_fraction_down, 11}};
    return {
        {"Com", "QZV_Varnel.ComNav", tok_com_freq, com_active, com_standby, 0x1895, "118.95", com_to_121_50, "121.50",
         com_exchange, evt_com_set, 0x2150},
        {"Nav1", "QZV_Varnel.ComNav", tok_nav1_freq, nav_active, nav_standby, 0x1130, "111.30", nav_to_113_45, "113.45",
         nav_exchange, evt_nav1_set, 0x1345},
        {"Nav2", "QZV_Varnel.ComNav2", tok_nav2_freq, nav_active, nav_standby, 0x0805, "108.05", nav_to_113_45, "113.45",
         nav_exchange, evt_nav2_set, 0x1345},
    };
}

class Exchange : public RadioHead, public ::testing::WithParamInterface<ExchangeCase> {};

// The host's value reaches the active window on an update; the exchange
// sends the standby as BCD and puts the value on screen into standby; the
// next update shows what the host made of the set event.
TEST_P(Exchange, SendsStandbyAndTakesTheActiveOnScreen) {
    const ExchangeCase& c = GetParam();
    load_and_start(c.file_name);
    set_int(c.frequency, c.host_active);
    update();
    EXPECT_EQ(text(c.active), c.active_text);

    for (const Clicks& clicks : c.tuning) click_on(clicks.area, clicks.times);
    update();
    EXPECT_EQ(text(c.standby), c.tuned);

    const host::ClickResult result = click_on(c.exchange);
    EXPECT_TRUE(result.called);
    EXPECT_EQ(result.callback_result, 1);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{c.set_event, c.set_value}}));

    update();
    EXPECT_EQ(text(c.active), c.tuned);
    EXPECT_EQ(text(c.standby), c.active_text);
}

// The exchange never reads the host's token: a change the active window has
// not shown yet does not reach the standby.
TEST_P(Exchange, TakesTheValueLastShownNotTheToken) {
    const ExchangeCase& c = GetParam();
    load_and_start(c.file_name);
    set_int(c.frequency, c.host_active);
    update();
    set_int(c.frequency, 0x1700);
    click_on(c.exchange);
    update();
    EXPECT_EQ(text(c.standby), c.active_text);
}

INSTANTIATE_TEST_SUITE_P(Radios, Exchange, ::testing::ValuesIn(exchange_cases()), description_of<ExchangeCase>);

struct EarlyExchangeCase {
    std::string description;
    const char* file_name;
    std::size_t standby;
    Box exchange, mhz_up, mhz_down;
    KeyEventId set_event;
    std::uint32_t set_value;
    std::string wrapped;  // one MHz step down from 101.00
};

std::vector<EarlyExchangeCase> early_exchange_cases() {
    return {
        {"Com", "QZV_Varnel.ComNav", com_standby, com_exchange, com_standby_mhz_up, com_standby_mhz_down, evt_com_set,
         0x1800, "136.00"},
        {"Nav1", "QZV_Varnel.ComNav", nav_standby, nav_exchange, nav_standby_mhz_up, nav_standby_mhz_down, evt_nav1_set,
         0x0800, "117.00"},
        {"Nav2", "QZV_Varnel.ComNav2", nav_standby, nav_exchange, nav_standby_mhz_up, nav_standby_mhz_down, evt_nav2_set,
         0x0800, "117.00"},
    };
}

class EarlyExchange : public RadioHead, public ::testing::WithParamInterface<EarlyExchangeCase> {};

// Before any update the last active value is 0: the standby becomes 100.00,
// an MHz step up leaves it below the band (101.00) and a step down wraps.
TEST_P(EarlyExchange, TakesZeroThenStepsFromThere) {
    const EarlyExchangeCase& c = GetParam();
    load_and_start(c.file_name);
    click_on(c.exchange);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{c.set_event, c.set_value}}));
    update();
    EXPECT_EQ(text(c.standby), "100.00");
    click_on(c.mhz_up);
    update();
    EXPECT_EQ(text(c.standby), "101.00");
    click_on(c.mhz_down);
    update();
    EXPECT_EQ(text(c.standby), c.wrapped);
}

INSTANTIATE_TEST_SUITE_P(Radios, EarlyExchange, ::testing::ValuesIn(early_exchange_cases()),
                         description_of<EarlyExchangeCase>);

// --- Course mode ------------------------------------------------------------

struct CourseCase {
    std::string description;
    const char* file_name;
    GAUGE_TOKEN course;
    KeyEventId up, down;
};

std::vector<CourseCase> course_cases() {
    return {
        {"Nav1", "QZV_Varnel.ComNav", tok_nav1_obs, evt_nav1_obs_inc, evt_nav1_obs_dec},
        {"Nav2", "QZV_Varnel.ComNav2", tok_nav2_obs, evt_nav2_obs_inc, evt_nav2_obs_dec},
    };
}

class CourseMode : public RadioHead, public ::testing::WithParamInterface<CourseCase> {};

TEST_P(CourseMode, ModeShowsMarkerAndCourseText) {
    const CourseCase& c = GetParam();
    load_and_start(c.file_name);
    set(c.course, 45.7);
    update();
    EXPECT_TRUE(hidden(course_marker));
    EXPECT_EQ(text(nav_standby), "108.00");

    click_on(mode_button);
    update();
    EXPECT_FALSE(hidden(course_marker));
    EXPECT_EQ(text(nav_standby), "045   ");
    set(c.course, 359.9);
    update();
    EXPECT_EQ(text(nav_standby), "359   ");

    // A second toggle goes back with the frequency as it was.
    click_on(mode_button);
    update();
    EXPECT_TRUE(hidden(course_marker));
    EXPECT_EQ(text(nav_standby), "108.00");
}

// In course mode the standby MHz areas and the knob send the course events
// and change no frequency; the fraction areas do nothing at all.
TEST_P(CourseMode, StandbyControlsTurnTheCourse) {
    const CourseCase& c = GetParam();
    load_and_start(c.file_name);
    click_on(nav_knob_left);  // 117.95
    click_on(mode_button);
    for (Box area : {nav_standby_mhz_up, nav_standby_mhz_down, nav_knob_right, nav_knob_left, nav_standby_fraction_up,
                     nav_standby_fraction_down})
        EXPECT_EQ(click_on(area).callback_result, 1);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{c.up, 0}, {c.down, 0}, {c.up, 0}, {c.down, 0}}));

    click_on(mode_button);
    update();
    EXPECT_EQ(text(nav_standby), "117.95");
}

// The host turns the course on the event; the window shows it next update.
TEST_P(CourseMode, CourseEventReachesTheWindow) {
    const CourseCase& c = GetParam();
    load_and_start(c.file_name);
    set(c.course, 359.0);
    click_on(mode_button);
    click_on(nav_knob_right);
    update();
    EXPECT_EQ(text(nav_standby), "000   ");
    click_on(nav_standby_mhz_down);
    update();
    EXPECT_EQ(text(nav_standby), "359   ");
}

// A held MODE button repeats, flipping the mode on every repeat.
TEST_P(CourseMode, HeldModeButtonFlipsOnEveryRepeat) {
    const CourseCase& c = GetParam();
    load_and_start(c.file_name);
    click(middle_x(mode_button), middle_y(mode_button), MOUSE_DOWN_REPEAT);
    update();
    EXPECT_FALSE(hidden(course_marker));
    click(middle_x(mode_button), middle_y(mode_button), MOUSE_DOWN_REPEAT);
    update();
    EXPECT_TRUE(hidden(course_marker));
}

INSTANTIATE_TEST_SUITE_P(Receivers, CourseMode, ::testing::ValuesIn(course_cases()), description_of<CourseCase>);

// --- Texts held within their six characters --------------------------------

struct CourseTextCase {
    std::string description;
    double course;
    std::string text;
};

// Courses outside -99..999 are longer than the window and show dashes;
// values beyond int32, NaN and infinities reach the text through the
// defined truncation.
std::vector<CourseTextCase> course_text_cases() {
    return {
        {"ThreeDigits", 45.7, "045   "},
        {"NegativeTruncatesTowardZero", -5.9, "-05   "},
        {"HighestThatFits", 999.9, "999   "},
        {"LowestThatFits", -99.9, "-99   "},
        {"FourDigitsDashed", 1000.0, "------"},
        {"SevenDigitsDashed", 1234567.0, "------"},
        {"BelowMinus99Dashed", -100.0, "------"},
        {"NanIsZero", nan, "000   "},
        {"HugeDashed", 1e10, "------"},
        {"InfinityDashed", infinity, "------"},
        {"MinusInfinityDashed", -infinity, "------"},
    };
}

class CourseText : public RadioHead, public ::testing::WithParamInterface<CourseTextCase> {};

TEST_P(CourseText, HeldToMaxChars) {
    const CourseTextCase& c = GetParam();
    load_and_start("QZV_Varnel.ComNav");
    click_on(mode_button);
    set(tok_nav1_obs, c.course);
    update();
    EXPECT_EQ(text(nav_standby), c.text);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseText, ::testing::ValuesIn(course_text_cases()),
                         description_of<CourseTextCase>);

struct ActiveTextCase {
    std::string description;
    std::int32_t low;  // the token's first four bytes
    double callback_value;
    std::string active;
    std::string standby_after_exchange;
};

// int_var_value_cb reads the low half unsigned, so a value with bit 31 set is
// above int32; the truncation saturates it to 0x7FFFFFFF, whose BCD digits
// are all 15. A digit above 9 shows as '-'; the exchange decodes it
// arithmetically, and the standby text computes its characters from that.
std::vector<ActiveTextCase> active_text_cases() {
    return {
        {"PlainBcd", 0x1895, 6293.0, "118.95", "118.95"},
        {"DigitsAboveNine", 0x1A9F, 6815.0, "11-.9-", "120.:5"},
        {"AllOnesIsUnsigned", -1, 4294967295.0, "1--.--", "1@5.@5"},
        {"Bit31SetSaturates", static_cast<std::int32_t>(0x80001895u), 2147489941.0, "1--.--", "1@5.@5"},
    };
}

class ActiveText : public RadioHead, public ::testing::WithParamInterface<ActiveTextCase> {};

TEST_P(ActiveText, ShowsDigitsAndFeedsTheExchange) {
    const ActiveTextCase& c = GetParam();
    load_and_start("QZV_Varnel.ComNav");
    set_int(tok_com_freq, c.low, 0xFFFFFFFF);
    update();
    EXPECT_EQ(gauge->state(gauge->string_element(com_active).header).values[0], c.callback_value);
    EXPECT_EQ(text(com_active), c.active);

    click_on(com_exchange);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{evt_com_set, 0x1800}}));
    update();
    EXPECT_EQ(text(com_standby), c.standby_after_exchange);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(HostValues, ActiveText, ::testing::ValuesIn(active_text_cases()),
                         description_of<ActiveTextCase>);

// The standby text ignores its argument, the tick counter.
TEST_F(RadioHead, StandbyTextIgnoresTheTickCounter) {
    load_and_start("QZV_Varnel.ComNav");
    for (double tick : {0.0, 7.0, -1.0, nan, 1e300}) {
        set(tok_tick_counter, tick);
        gauge->update();
        EXPECT_EQ(text(com_standby), "118.00") << tick;
        EXPECT_EQ(text(nav_standby), "108.00") << tick;
    }
}

}  // namespace
