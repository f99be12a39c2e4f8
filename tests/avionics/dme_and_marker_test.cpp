// QZV_Varnel.Dme and QZV_Varnel.audiopanel through the stand-in host: their
// records, the DME texts for every kind of value, the selector switch, and
// the marker lamps' rule of keeping their state.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/tokens.h"
#include "tests/support/record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::PrintTo;
using levers_test::ElementRow;

// Quiet NaN and infinity feed both the DME text cases and the marker cases as inputs that are not
// real readings.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The flags the selector's mouse area is expected to carry, a single left click plus held-button
// repeat; HeldSelectorFlipsOnEveryRepeat depends on the repeat bit.
constexpr FLAGS32 LR = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// --- DME --------------------------------------------------------------------

// Pre-order: root, the two selector pictures, DME2 speed and distance, DME1
// speed and distance (one chain).
constexpr std::size_t selector_dme1 = 1, selector_dme2 = 2, dme2_speed = 3, dme2_distance = 4, dme1_speed = 5,
                      dme1_distance = 6;
// String indexes in the same order.
constexpr std::size_t dme2_speed_text = 0, dme2_distance_text = 1, dme1_speed_text = 2, dme1_distance_text = 3;

// Each test gets a freshly loaded and started DME gauge from SetUp, so the selector always begins
// on DME1.
class Dme : public gauge_test::GaugeTest {
protected:
    void SetUp() override { load_and_start("QZV_Varnel.Dme"); }
    // The point (330, 80) lies inside the one mouse rectangle declared in Records (x 300 to 361, y
    // 60 to 100); the default is a plain left click.
    host::ClickResult click_selector(FLAGS32 flags = MOUSE_LEFTSINGLE) { return click(330, 80, flags); }
    // Collects the hidden flags of elements 1 through 6 in pre-order, so entry 0 is selector_dme1,
    // not the root.
    std::vector<bool> hidden_elements() {
        std::vector<bool> flags;
        for (std::size_t k = selector_dme1; k <= dme1_distance; ++k) flags.push_back(hidden(k));
        return flags;
    }
};

// Hidden flags for elements 1 to 6 with DME1 chosen: the DME1 selector picture and both DME1
// windows show, while the DME2 picture and windows are hidden.
const std::vector<bool> dme1_shown = {false, true, true, true, false, false};
// The mirror of dme1_shown: with DME2 chosen, only its picture and its two windows show.
const std::vector<bool> dme2_shown = {true, false, false, false, true, true};

TEST_F(Dme, Records) {
    EXPECT_EQ(gauge->name(), "QZV_Varnel.Dme");
    EXPECT_EQ(gauge->header().size_x_mm, 495);
    EXPECT_EQ(gauge->height(), 110);
    const auto elements = gauge->elements();
    ASSERT_EQ(elements.size(), 7u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x4001});
    levers_test::expect_element(*elements[selector_dme1], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x2000, {300, 50}, 0x4002});
    levers_test::expect_element(*elements[selector_dme2], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x2003, {300, 50}, 0x4002});
    // The root and the two selector pictures have no failure systems; the string windows do, as
    // checked below.
    for (std::size_t k : {std::size_t{0}, selector_dme1, selector_dme2}) EXPECT_TRUE(elements[k]->failure_systems == nullptr);
    for (std::size_t k : {selector_dme1, selector_dme2}) {
        EXPECT_EQ(gauge->image(*elements[k])->width, 61);
        EXPECT_EQ(gauge->image(*elements[k])->height, 40);
    }
    // Every element's next list holds only the element after it, making one chain; the last one,
    // dme1_distance, has an empty list.
    for (std::size_t k = 0; k + 1 < elements.size(); ++k)
        EXPECT_EQ(levers_test::next_list(*elements[k]), std::vector<ELEMENT_HEADER*>{elements[k + 1]}) << k;
    EXPECT_TRUE(levers_test::next_list(*elements[dme1_distance]).empty());

    struct WindowRow {
        std::size_t string;
        PIXPOINT position;
        GAUGE_TOKEN token;
    };
    // Both receivers put speed at x 165 and distance at x 41, so their windows overlap and only
    // the selector's hiding decides which pair is seen.
    for (const WindowRow& row : {WindowRow{dme2_speed_text, {165, 19}, tok_dme2_speed},
                                 WindowRow{dme2_distance_text, {41, 19}, tok_dme2_distance},
                                 WindowRow{dme1_speed_text, {165, 19}, tok_dme1_speed},
                                 WindowRow{dme1_distance_text, {41, 19}, tok_dme1_distance}}) {
        SCOPED_TRACE(row.string);
        const ELEMENT_STRING& w = gauge->string_element(row.string);
        levers_test::expect_element(w.header, ElementRow{ELEMENT_TYPE_STRING, -1, row.position, 0x7});
        // Only the first variable slot carries the token; the other two slots must be zero.
        EXPECT_EQ((std::vector<std::int32_t>{w.vars[0].id, w.vars[1].id, w.vars[2].id}),
                  (std::vector<std::int32_t>{row.token, 0, 0}));
        const VarCallback cb = w.var_cbs[0];
        EXPECT_NE(cb, nullptr);
        // A box of 70 by 32 with at most 4 characters, which is why every expected text in
        // dme_text_cases is at most four characters long.
        EXPECT_EQ((std::vector<std::int32_t>{w.box_w, w.box_h, w.max_chars}), (std::vector<std::int32_t>{70, 32, 4}));
        EXPECT_EQ(w.fg_color, 0x0000FFu);
        EXPECT_STREQ(w.font_face, "Quartz");
        EXPECT_TRUE(w.highlight_list == nullptr);
        EXPECT_EQ(levers_test::failure_pairs(w.header), (levers_test::FailurePairs{{1, 3}, {13, 0}}));
    }
    // The mouse list is a parent with help id 0xA704 and one child rectangle at (300, 60) of 61 by
    // 40 with a hand cursor and LR flags, followed by the two closing records.
    levers_test::expect_mouse_list(gauge->mouse_list(), {
        levers_test::parent_row(0xA704),
        {MOUSE_RECT_CHILD, 300, 60, 61, 40, CURSOR_HAND, 0xA704, LR, 0, true},
        levers_test::end_parent_row,
        levers_test::end_of_list_row,
    });
    // The DME registers no variables through initialize_var.
    EXPECT_TRUE(host.tokens_of(host::Service::initialize_var).empty());
}

// One input drives both receivers; distance_text and speed_text are what every distance and speed
// window must then show.
struct DmeTextCase {
    std::string description;
    double distance, speed;
    std::string distance_text, speed_text;
};

std::vector<DmeTextCase> dme_text_cases() {
    return {
        {"Typical", 12.34, 142.9, "12.3", "142 "},
        {"Small", 5.0, 0.5, "5.0", "000 "},
        {"UnderATenth", 0.04, 9.99, "0.0", "009 "},
        {"Zero", 0.0, 0.0, "----", "--- "},
        {"NegativeZero", -0.0, -0.0, "----", "--- "},
        {"Negative", -1.0, -5.0, "----", "--- "},
        {"JustUnder100", 99.94, 999.9, "99.9", "999 "},
        // Too long for one decimal: whole miles; from 1000 kt the space goes.
        {"RoundsTo100", 99.96, 1000.0, "100", "1000"},
        {"WholeMiles", 1234.4, 1234.9, "1234", "1234"},
        {"MostWholeMiles", 9999.4, 9999.9, "9999", "9999"},
        // Too long even so: dashes, never the leading digits.
        {"TenThousand", 10000.0, 10000.0, "----", "--- "},
        {"Huge", 1e5, 1e5, "----", "--- "},
        {"Enormous", 1e300, 1e300, "----", "--- "},
        {"PlusInfinity", inf, inf, "----", "--- "},
        {"MinusInfinity", -inf, -inf, "----", "--- "},
        {"NaN", nan, nan, "----", "--- "},
        {"Denormal", std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min(), "0.0",
         "000 "},
    };
}

// Combines the DME fixture with a DmeTextCase parameter.
class DmeText : public Dme, public ::testing::WithParamInterface<DmeTextCase> {};

// Both receivers' windows take every update, shown or not.
TEST_P(DmeText, DistanceAndSpeed) {
    // The same values go to both receivers, so all four windows must match the one case.
    const DmeTextCase& c = GetParam();
    set(tok_dme1_distance, c.distance);
    set(tok_dme1_speed, c.speed);
    set(tok_dme2_distance, c.distance);
    set(tok_dme2_speed, c.speed);
    // The windows' texts are only produced by this update.
    update();
    EXPECT_EQ(text(dme1_distance_text), c.distance_text);
    EXPECT_EQ(text(dme1_speed_text), c.speed_text);
    EXPECT_EQ(text(dme2_distance_text), c.distance_text);
    EXPECT_EQ(text(dme2_speed_text), c.speed_text);
    // The guards around the text buffers must survive every case, including the widest inputs such
    // as 1e300.
    EXPECT_TRUE(text_guards_intact());
}

// Each instantiated test is named by its case's description.
INSTANTIATE_TEST_SUITE_P(Values, DmeText, ::testing::ValuesIn(dme_text_cases()),
                         [](const auto& info) { return info.param.description; });

// Distinct values per receiver. In string order (DME2 speed, DME2 distance, DME1 speed, DME1
// distance) the texts 0 to 3 must read "098 ", "45.6", "142 ", "12.3", so no window shows the
// other receiver's value.
TEST_F(Dme, ReceiversKeepTheirOwnValues) {
    set(tok_dme1_distance, 12.3);
    set(tok_dme1_speed, 142.0);
    set(tok_dme2_distance, 45.6);
    set(tok_dme2_speed, 98.0);
    update();
    EXPECT_EQ((std::vector<std::string>{text(0), text(1), text(2), text(3)}),
              (std::vector<std::string>{"098 ", "45.6", "142 ", "12.3"}));
}

// DME1 at load; each click flips the selector, shown from the next update.
TEST_F(Dme, SelectorChoosesTheReceiver) {
    // An update is needed before the hidden flags reflect the starting DME1 selection.
    update();
    EXPECT_EQ(hidden_elements(), dme1_shown);
    const host::ClickResult first = click_selector();
    EXPECT_TRUE(first.called);
    // The click alone changes no visibility; the flip shows only after the following update.
    EXPECT_EQ(hidden_elements(), dme1_shown);
    update();
    EXPECT_EQ(hidden_elements(), dme2_shown);
    click_selector();
    update();
    EXPECT_EQ(hidden_elements(), dme1_shown);
    // The selector is switched inside the gauge and sends no key event to the host.
    EXPECT_TRUE(key_events().empty());
}

// The area repeats: a held button flips the selector on every repeat.
TEST_F(Dme, HeldSelectorFlipsOnEveryRepeat) {
    // Each repeat flips the selector once, so an odd count of repeats leaves DME2 shown and an
    // even count leaves DME1.
    for (int repeats = 1; repeats <= 3; ++repeats) {
        EXPECT_TRUE(click_selector(MOUSE_DOWN_REPEAT).called);
        update();
        EXPECT_EQ(hidden_elements(), repeats % 2 == 1 ? dme2_shown : dme1_shown) << repeats;
    }
}

// The area begins at y 60, below the picture's top at 50.
TEST_F(Dme, PictureTopIsNotTheSwitch) {
    // y 55 is inside the selector picture, which spans y 50 to 90, but above the area's top at 60,
    // so no area is hit and DME1 stays shown.
    EXPECT_FALSE(click(330, 55));
    update();
    EXPECT_EQ(hidden_elements(), dme1_shown);
}

// --- Marker lamps -----------------------------------------------------------

// Pre-order: root, outer, middle, inner.
constexpr std::size_t outer = 1, middle = 2, inner = 3;

// Each test gets a freshly loaded and started audio panel, whose lamps start as declared, all
// visible.
class Marker : public gauge_test::GaugeTest {
protected:
    void SetUp() override { load_and_start("QZV_Varnel.audiopanel"); }
    // Lit lamps, outer first.
    std::vector<bool> lit() const { return {!hidden(outer), !hidden(middle), !hidden(inner)}; }
};

TEST_F(Marker, Records) {
    EXPECT_EQ(gauge->name(), "QZV_Varnel.audiopanel");
    EXPECT_EQ(gauge->header().size_x_mm, 185);
    // The pixel width of 495 is checked separately from the header's size_x_mm of 185.
    EXPECT_EQ(gauge->width(), 495);
    EXPECT_EQ(gauge->height(), 110);
    const auto elements = gauge->elements();
    ASSERT_EQ(elements.size(), 4u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x4001});
    // The root's next list holds all three lamps directly, not a chain as in the DME.
    EXPECT_EQ(levers_test::next_list(*elements[0]),
              (std::vector<ELEMENT_HEADER*>{elements[outer], elements[middle], elements[inner]}));
    struct LampRow {
        std::size_t element;
        std::int32_t bitmap;
        PIXPOINT position;
        int width, height;
    };
    // The lamps are stacked at x 16: inner at the top (y 7), then middle (y 39), then outer (y
    // 72).
    for (const LampRow& row : {LampRow{outer, 0x2006, {16, 72}, 31, 30}, LampRow{middle, 0x2003, {16, 39}, 32, 32},
                               LampRow{inner, 0x2000, {16, 7}, 32, 32}}) {
        levers_test::expect_element(*elements[row.element], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, row.bitmap, row.position, 0x7});
        EXPECT_TRUE(elements[row.element]->failure_systems == nullptr);
        EXPECT_TRUE(levers_test::next_list(*elements[row.element]).empty());
        EXPECT_EQ(gauge->image(*elements[row.element])->width, row.width);
        EXPECT_EQ(gauge->image(*elements[row.element])->height, row.height);
    }
    // Only the parent row and the two closing records appear, with no child area, so the lamps
    // cannot be clicked.
    levers_test::expect_mouse_list(gauge->mouse_list(), {levers_test::parent_row(0xA41C), levers_test::end_parent_row,
                                                         levers_test::end_of_list_row});
}

// Initialize registers the beacon's record before the element list; update
// looks it up first and ends with the element list.
TEST_F(Marker, RegistersTheBeaconInInitialize) {
    // Reloading without starting lets install, initialize and update each be observed on its own.
    host.unload(*gauge);
    load("QZV_Varnel.audiopanel");
    host.clear_service_calls();
    gauge->install();
    EXPECT_TRUE(host.tokens_of(host::Service::initialize_var).empty());
    host.clear_service_calls();
    gauge->initialize();
    // Initialize calls exactly two services, in this order.
    EXPECT_EQ(service_names(), (std::vector<std::string>{"initialize_var", "element_list_initialize"}));
    EXPECT_EQ(host.tokens_of(host::Service::initialize_var), std::vector<GAUGE_TOKEN>{tok_marker_beacon});
    host.clear_service_calls();
    update();
    // Each update looks the beacon up before updating the element list.
    EXPECT_EQ(service_names(), (std::vector<std::string>{"lookup_var", "element_list_update"}));
    EXPECT_EQ(host.tokens_of(host::Service::lookup_var), std::vector<GAUGE_TOKEN>{tok_marker_beacon});
}

// One beacon value to set and the lamps expected lit after the update that follows it.
struct MarkerStep {
    double beacon;
    std::vector<bool> lit;  // outer, middle, inner after the update
};

struct MarkerCase {
    std::string description;
    std::vector<MarkerStep> steps;
};

const std::vector<bool> all_lit = {true, true, true};
const std::vector<bool> none_lit = {false, false, false};
const std::vector<bool> outer_lit = {true, false, false};
const std::vector<bool> middle_lit = {false, true, false};
const std::vector<bool> inner_lit = {false, false, true};

std::vector<MarkerCase> marker_cases() {
    return {
        {"EachBeacon", {{1.0, outer_lit}, {2.0, middle_lit}, {3.0, inner_lit}, {0.0, none_lit}}},
        {"MiddleAfterOuter", {{1.0, outer_lit}, {2.0, middle_lit}}},
        {"FractionKeepsTheLamp", {{2.0, middle_lit}, {1.5, middle_lit}}},
        {"FirstValueOutsideKeepsAllLit", {{4.0, all_lit}, {-1.0, all_lit}, {1.0, outer_lit}}},
        {"NaNKeepsTheLamp", {{3.0, inner_lit}, {nan, inner_lit}}},
        {"InfinityKeepsTheLamp", {{1.0, outer_lit}, {inf, outer_lit}}},
        {"ZeroHidesAll", {{0.0, none_lit}, {4.0, none_lit}}},
        // A number compare: -0.0 equals 0.0.
        {"NegativeZeroHidesAll", {{2.0, middle_lit}, {-0.0, none_lit}}},
        {"NearlyOneKeeps", {{0.0, none_lit}, {std::nextafter(1.0, 2.0), none_lit}}},
    };
}

class MarkerSequence : public Marker, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerSequence, LampsFollowTheBeacon) {
    // Before any update, all three lamps are visible as declared.
    EXPECT_EQ(lit(), all_lit) << "declared visible";
    for (const MarkerStep& step : GetParam().steps) {
        set(tok_marker_beacon, step.beacon);
        // Each step's effect is checked after its own update, so a kept state comes from the
        // previous step.
        update();
        EXPECT_EQ(lit(), step.lit) << step.beacon;
    }
}

// Each instantiated test is named by its case's description.
INSTANTIATE_TEST_SUITE_P(Beacons, MarkerSequence, ::testing::ValuesIn(marker_cases()),
                         [](const auto& info) { return info.param.description; });

}  // namespace
