// QZV_Varnel.Adf through the stand-in host: its records, install and update,
// the volume knob picture, the standby steps at their limits, the exchange
// with the host's two words, and the windows' texts for host values out of
// range.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "tests/avionics/radio_record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::GaugeTest;
using gauge_test::description_of;
using gauge_test::PrintTo;
using host::SentEvent;
using host::Service;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Strings in pre-order, then elements: the root, the two windows, the knob.
constexpr std::size_t active = 0;
constexpr std::size_t standby = 1;
constexpr std::size_t volume_knob = 3;

struct Point {
    int x, y;
};
// The middle of each area the tests click.
constexpr Point standby_hundreds{223, 35};
constexpr Point standby_tens{254, 35};
constexpr Point standby_tenths{289, 35};
constexpr Point knob_left{445, 63};
constexpr Point knob_right{486, 63};
constexpr Point exchange{205, 89};

class Adf : public GaugeTest {
protected:
    void click_on(Point p) { click(p.x, p.y); }

    void set_active(std::int32_t frequency, std::int32_t extra_digits) {
        set_int(tok_adf_freq, frequency);
        set_int(tok_adf_extra_digits, extra_digits);
    }

    // The standby takes the host's active value through an exchange, as a
    // pilot would bring it there.
    void standby_from(std::int32_t frequency, std::int32_t extra_digits) {
        set_active(frequency, extra_digits);
        update();
        click_on(exchange);
        update();
    }
};

// --- Records ----------------------------------------------------------------

TEST_F(Adf, HeaderAndElementTree) {
    load_and_start("QZV_Varnel.Adf");
    EXPECT_EQ(gauge->name(), "QZV_Varnel.Adf");
    EXPECT_EQ(gauge->header().size_x_mm, 495);
    EXPECT_EQ(gauge->width(), 495);
    EXPECT_EQ(gauge->height(), 111);
    const ELEMENT_HEADER& root = gauge->root();
    EXPECT_EQ(root.resource_id, 0x1000);
    EXPECT_EQ(root.image_flags & ~IMAGE_HIDDEN, 0x4001u);
    EXPECT_TRUE(root.failure_systems == nullptr);
    ASSERT_EQ(gauge->elements().size(), 4u);
    const ELEMENT_HEADER& knob = gauge->element(volume_knob);
    EXPECT_EQ(knob.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(knob.resource_id, 0x3000);
    EXPECT_EQ((std::vector<std::int32_t>{knob.position.x, knob.position.y}), (std::vector<std::int32_t>{367, 67}));
    EXPECT_EQ(knob.image_flags & ~IMAGE_HIDDEN, 0x4003u);
    EXPECT_TRUE(knob.next_element == nullptr);
    EXPECT_TRUE(knob.failure_systems == nullptr);
    const HostImage* image = gauge->image(knob);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 34);
    EXPECT_EQ(image->height, 32);
}

struct WindowRow {
    std::size_t string;
    PIXPOINT position;
    GAUGE_TOKEN token, second_token;
    bool int_callback;
    std::vector<std::int32_t> highlights;  // id, first, last of each record, then the end id
};

TEST_F(Adf, Windows) {
    load_and_start("QZV_Varnel.Adf");
    const WindowRow rows[] = {
        {active, {45, 18}, tok_adf_freq, tok_adf_extra_digits, true, {19, 0, 1, 20, 2, 2, 21, 3, 5, 0}},
        {standby, {206, 18}, tok_tick_counter, tok_none, false, {}},
    };
    for (const WindowRow& row : rows) {
        SCOPED_TRACE(row.string);
        const ELEMENT_STRING& w = gauge->string_element(row.string);
        EXPECT_EQ((std::vector<std::int32_t>{w.header.position.x, w.header.position.y}),
                  (std::vector<std::int32_t>{row.position.x, row.position.y}));
        radio_checks::expect_window_look(w, 105, 32, 0x00FFFF);
        EXPECT_TRUE(w.header.next_element == nullptr);
        EXPECT_EQ((std::vector<GAUGE_TOKEN>{w.vars[0].id, w.vars[1].id, w.vars[2].id}),
                  (std::vector<GAUGE_TOKEN>{row.token, row.second_token, tok_none}));
        EXPECT_EQ(w.var_cbs[0] != nullptr, row.int_callback);
        EXPECT_TRUE(w.var_cbs[1] == nullptr);
        EXPECT_TRUE(w.var_cbs[2] == nullptr);
        EXPECT_EQ(radio_checks::failure_list(w), (std::vector<std::int32_t>{1, 3, 5, 0, 0}));
        EXPECT_EQ(radio_checks::highlight_list(w), row.highlights);
    }
}

// Install registers the ident record, then the extra digits' record, before
// the standard calls; initialize registers nothing.
TEST_F(Adf, InstallRegistersIdentThenExtraDigits) {
    load("QZV_Varnel.Adf");
    gauge->install();
    EXPECT_EQ(service_names(), (std::vector<std::string>{"initialize_var", "initialize_var", "element_list_install",
                                                         "mouse_list_install", "mouse_list_register"}));
    EXPECT_EQ(host.tokens_of(Service::initialize_var), (std::vector<GAUGE_TOKEN>{tok_adf_ident, tok_adf_extra_digits}));
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(service_names(), (std::vector<std::string>{"element_list_initialize"}));
}

// Update looks up the ident, then runs the element list update, during which
// the active window's text looks up the extra digits.
TEST_F(Adf, UpdateLooksUpIdentThenExtraDigits) {
    load_and_start("QZV_Varnel.Adf");
    host.clear_service_calls();
    gauge->update();
    EXPECT_EQ(service_names(), (std::vector<std::string>{"lookup_var", "element_list_update", "lookup_var"}));
    EXPECT_EQ(host.tokens_of(Service::lookup_var), (std::vector<GAUGE_TOKEN>{tok_adf_ident, tok_adf_extra_digits}));
}

// Unlike the heads' ident knob, the volume knob (turned to ON) shows for any
// value that is not exactly 0.0.
TEST_F(Adf, VolumeKnobShowsUnlessExactlyZero) {
    load_and_start("QZV_Varnel.Adf");
    struct Row {
        double ident;
        bool hidden;
    };
    for (const Row& row : {Row{1.0, false}, Row{-1.0, false}, Row{nan, false}, Row{infinity, false},
                           Row{std::numeric_limits<double>::denorm_min(), false}, Row{0.0, true}, Row{-0.0, true},
                           Row{1e300, false}}) {
        set(tok_adf_ident, row.ident);
        update();
        EXPECT_EQ(hidden(volume_knob), row.hidden) << row.ident;
        EXPECT_FALSE(hidden(active));
    }
}

TEST_F(Adf, StartsAt618) {
    load_and_start("QZV_Varnel.Adf");
    update();
    EXPECT_EQ(text(active), "0000.0");
    EXPECT_EQ(text(standby), "0618.0");
}

// --- Standby steps ----------------------------------------------------------

struct StepCase {
    std::string description;
    std::int32_t frequency, extra_digits;  // brought into standby by an exchange
    std::string before;
    Point area;
    int clicks;
    std::string after;
};

std::vector<StepCase> step_cases() {
    return {
        // From the start, one step each way.
        {"HundredsUp", 0x618, 0x000, "0618.0", standby_hundreds, 1, "0718.0"},
        {"TensUp", 0x618, 0x000, "0618.0", standby_tens, 1, "0628.0"},
        {"TenthsUpByArea", 0x618, 0x000, "0618.0", standby_tenths, 1, "0618.1"},
        {"TenthsUpByKnob", 0x618, 0x000, "0618.0", knob_right, 1, "0618.1"},
        {"TenthsDownBorrows", 0x618, 0x000, "0618.0", knob_left, 1, "0617.9"},
        {"TenthsUpCarries", 0x618, 0x009, "0618.9", knob_right, 1, "0619.0"},
        // The hundreds reach 1700, then wrap by 1500.
        {"HundredsUpFrom1600Reaches1700", 0x600, 0x100, "1600.0", standby_hundreds, 1, "1700.0"},
        {"HundredsUpFrom1600Twice", 0x600, 0x100, "1600.0", standby_hundreds, 2, "0300.0"},
        {"HundredsUpFrom1550", 0x550, 0x100, "1550.0", standby_hundreds, 1, "1650.0"},
        {"HundredsUpFrom1618Wraps", 0x618, 0x100, "1618.0", standby_hundreds, 1, "0218.0"},
        {"HundredsUpFrom1718Wraps", 0x718, 0x100, "1718.0", standby_hundreds, 1, "0318.0"},
        // The tens and tenths wrap anything above 1600 by 1400.
        {"TensUpFrom1600", 0x600, 0x100, "1600.0", standby_tens, 1, "0210.0"},
        {"TensUpFrom1590Reaches1600", 0x590, 0x100, "1590.0", standby_tens, 1, "1600.0"},
        {"TensUpFrom1650", 0x650, 0x100, "1650.0", standby_tens, 1, "0260.0"},
        {"TensUpFrom1700", 0x700, 0x100, "1700.0", standby_tens, 1, "0310.0"},
        {"TenthsUpFrom1600Point9", 0x600, 0x109, "1600.9", standby_tenths, 1, "0201.0"},
        {"TenthsUpFrom1650Point9", 0x650, 0x109, "1650.9", knob_right, 1, "0251.0"},
        {"TenthsUpFrom1599Point9Reaches1600", 0x599, 0x109, "1599.9", knob_right, 1, "1600.0"},
        // The tenths down wrap below 200 to exactly 1600.
        {"TenthsDownFrom200", 0x200, 0x000, "0200.0", knob_left, 1, "1600.9"},
        {"TenthsDownFrom200Point1", 0x200, 0x001, "0200.1", knob_left, 1, "0200.0"},
        {"TenthsDownFrom0", 0x000, 0x000, "0000.0", knob_left, 1, "1600.9"},
        // From the extremes an exchange can bring in: 16665 kHz with tenths 15.
        {"TenthsUpFromExtremes", 0xFFF, 0xF0F, "16665.", knob_right, 1, "15266."},
        {"TenthsDownFromExtremes", 0xFFF, 0xF0F, "16665.", knob_left, 1, "16665."},
        {"HundredsUpFromExtremes", 0xFFF, 0xF0F, "16665.", standby_hundreds, 1, "15265."},
        {"TensUpFromExtremes", 0xFFF, 0xF0F, "16665.", standby_tens, 1, "15275."},
    };
}

class AdfStep : public Adf, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AdfStep, ChangesTheStandby) {
    const StepCase& c = GetParam();
    load_and_start("QZV_Varnel.Adf");
    standby_from(c.frequency, c.extra_digits);
    ASSERT_EQ(text(standby), c.before);
    host.clear_key_events();
    for (int k = 0; k < c.clicks; ++k) click_on(c.area);
    update();
    EXPECT_EQ(text(standby), c.after);
    EXPECT_TRUE(key_events().empty());
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Limits, AdfStep, ::testing::ValuesIn(step_cases()), description_of<StepCase>);

// --- Exchange ---------------------------------------------------------------

// The standby goes to the host in two events, hundreds-tens-units first; the
// value the active window showed comes into standby, and the next update
// shows the host's new value in the active window.
TEST_F(Adf, ExchangeSendsBothWordsAndTakesTheActive) {
    load_and_start("QZV_Varnel.Adf");
    set_active(0x350, 0x005);
    update();
    ASSERT_EQ(text(active), "0350.5");
    click_on(exchange);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{evt_adf_set, 0x618}, {evt_adf_set_extra_digits, 0x000}}));
    update();
    EXPECT_EQ(text(standby), "0350.5");
    EXPECT_EQ(text(active), "0618.0");
}

// Before the active window is ever drawn, the words taken are 0.
TEST_F(Adf, ExchangeBeforeAnyUpdateTakesZero) {
    load_and_start("QZV_Varnel.Adf");
    set_active(0x350, 0x005);
    click_on(exchange);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{evt_adf_set, 0x618}, {evt_adf_set_extra_digits, 0x000}}));
    update();
    EXPECT_EQ(text(standby), "0000.0");
}

struct ExchangeCase {
    std::string description;
    std::int32_t frequency, extra_digits;  // brought into standby first
    std::string standby;
    std::vector<SentEvent> sends;
};

std::vector<ExchangeCase> exchange_cases() {
    return {
        {"ThousandsToTenths", 0x234, 0x105, "1234.5", {{evt_adf_set, 0x234}, {evt_adf_set_extra_digits, 0x105}}},
        {"Top", 0x700, 0x109, "1700.9", {{evt_adf_set, 0x700}, {evt_adf_set_extra_digits, 0x109}}},
        // Out-of-range digits pass through arithmetically, the thousands uncut.
        {"Extremes", 0xFFF, 0xF0F, "16665.", {{evt_adf_set, 0x665}, {evt_adf_set_extra_digits, 0x100F}}},
        {"TenthsTen", 0x618, 0x00A, "0618.1", {{evt_adf_set, 0x618}, {evt_adf_set_extra_digits, 0x00A}}},
        {"HundredsTwelve", 0xC00, 0x000, "1200.0", {{evt_adf_set, 0x200}, {evt_adf_set_extra_digits, 0x100}}},
    };
}

class AdfExchange : public Adf, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(AdfExchange, SendsTheStandbyAsTheHostKeepsIt) {
    const ExchangeCase& c = GetParam();
    load_and_start("QZV_Varnel.Adf");
    standby_from(c.frequency, c.extra_digits);
    EXPECT_EQ(text(standby), c.standby);
    host.clear_key_events();
    click_on(exchange);
    EXPECT_EQ(key_events(), c.sends);
    update();
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Encodings, AdfExchange, ::testing::ValuesIn(exchange_cases()),
                         description_of<ExchangeCase>);

// --- Active text for host values out of range -------------------------------

struct ActiveCase {
    std::string description;
    std::int32_t frequency;
    std::uint32_t frequency_high;  // the token's upper half, never read
    std::int32_t extra_digits;
    std::string text;
    std::string standby_after_exchange;
};

std::vector<ActiveCase> active_cases() {
    return {
        {"Start", 0x618, 0, 0x000, "0618.0", "0618.0"},
        {"AllDigits", 0x234, 0, 0x105, "1234.5", "1234.5"},
        {"UpperHalfIgnored", 0x618, 0xFFFFFFFF, 0x000, "0618.0", "0618.0"},
        // A digit above 9 shows as a dash; the exchange takes it arithmetically.
        {"DigitsAboveNine", 0xABC, 0, 0xD0E, "----.-", "14122."},
        {"TenthsAboveNine", 0x618, 0, 0x00F, "0618.-", "0618.1"},
        // The callback's value up to 2^32 - 1 is truncated to int32 with
        // saturation: the low digits then read as 15s.
        {"AllOnes", -1, 0, -1, "----.-", "16665."},
        {"Bit31", static_cast<std::int32_t>(0x80000618u), 0, 0x000, "0---.0", "1665.0"},
        {"ExtraDigitsAllOnes", 0x618, 0, -1, "-618.-", "15618."},
    };
}

class AdfActive : public Adf, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(AdfActive, ShowsDigitsAndRecordsThem) {
    const ActiveCase& c = GetParam();
    load_and_start("QZV_Varnel.Adf");
    set_int(tok_adf_freq, c.frequency, c.frequency_high);
    set_int(tok_adf_extra_digits, c.extra_digits);
    update();
    EXPECT_EQ(text(active), c.text);
    click_on(exchange);
    update();
    EXPECT_EQ(text(standby), c.standby_after_exchange);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(HostValues, AdfActive, ::testing::ValuesIn(active_cases()), description_of<ActiveCase>);

// The standby text ignores its argument, the tick counter.
TEST_F(Adf, StandbyTextIgnoresTheTickCounter) {
    load_and_start("QZV_Varnel.Adf");
    for (double ticks : {0.0, -1.0, 1e300, nan, infinity}) {
        set(tok_tick_counter, ticks);
        update();
        EXPECT_EQ(text(standby), "0618.0");
    }
}

}  // namespace
