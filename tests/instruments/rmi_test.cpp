// The RMI driven through the stand-in host: the selector knobs' clicks, which
// needle and knob picture of each pointer shows, and the angles the card and
// pointer callbacks give for the aircraft's values.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::GaugeTest;
using gauge_test::description_of;
using gauge_test::PrintTo;
using host::Service;

// Fed to the heading and ADF signal inputs to show which callbacks pass NaN through and which make
// a needle rest.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Elements in pre-order (each row's next list is the row below alone).
enum Element : std::size_t {
    // Each enumerator is the element's index for hidden(), g.element() and the expected hidden
    // lists. TenRowChain checks that row k's next list holds row k + 1, so reordering here breaks
    // every expected vector.
    face, knob1_adf, knob1_vor, knob2_adf, knob2_vor, card, pointer2_vor, pointer2_adf, pointer1_vor, pointer1_adf,
};
// Needles in pre-order.
enum Needle : std::size_t { card_needle, pointer2_vor_needle, pointer2_adf_needle, pointer1_vor_needle, pointer1_adf_needle };

// Click point inside mouse rectangle 1, which starts at 15, 196 and is 38 by 41: 34 - 15 = 19 and
// 216 - 196 = 20, both inside.
constexpr PIXPOINT knob1_area = {34, 216};
// Inside rectangle 2, which starts at 198, 196: 217 - 198 = 19 and 216 - 196 = 20, both within its
// 38 by 41.
constexpr PIXPOINT knob2_area = {217, 216};

// Fixture for the one RMI gauge file, with helpers that click each knob's point and collect the
// elements the host reports hidden.
class Rmi : public GaugeTest {
protected:
    host::ClickResult click_knob1() { return click(knob1_area.x, knob1_area.y); }
    host::ClickResult click_knob2() { return click(knob2_area.x, knob2_area.y); }
    // Scans indices face through pointer1_adf in order, so expected lists must follow enum order.
    // An empty result means all ten elements show.
    std::vector<Element> hidden_elements() const {
        std::vector<Element> out;
        for (std::size_t k = face; k <= pointer1_adf; ++k)
            if (hidden(k)) out.push_back(static_cast<Element>(k));
        return out;
    }
};

// --- Sources and visibility --------------------------------------------------

TEST_F(Rmi, EveryKnobAndNeedleShowsUntilTheFirstUpdate) {
    load_and_start("QZV_Brimat.rmi");
    // Nothing is hidden before the first update, so the source pictures are only chosen once
    // update runs.
    EXPECT_EQ(hidden_elements(), std::vector<Element>{});
    update();
    // The default sources leave pointer 1's ADF knob picture and needle and pointer 2's VOR ones
    // showing, so the other half of each pair is hidden.
    EXPECT_EQ(hidden_elements(), (std::vector<Element>{knob1_vor, knob2_adf, pointer2_adf, pointer1_vor}))
        << "pointer 1 on ADF, pointer 2 on VOR2";
}

// One knob scenario: the clicks on each knob, then the elements expected hidden, listed in enum
// order.
struct SourceCase {
    std::string description;
    int knob1_clicks;
    int knob2_clicks;
    std::vector<Element> hidden;
};

// Each click swaps one pointer between ADF and VOR, so only the parity of the count matters. Two
// clicks match the default state, and three on each knob match BothSwitched.
std::vector<SourceCase> source_cases() {
    return {
        {"Pointer1ToVor", 1, 0, {knob1_adf, knob2_adf, pointer2_adf, pointer1_adf}},
        {"Pointer1BackToAdf", 2, 0, {knob1_vor, knob2_adf, pointer2_adf, pointer1_vor}},
        {"Pointer2ToAdf", 0, 1, {knob1_vor, knob2_vor, pointer2_vor, pointer1_vor}},
        {"Pointer2BackToVor", 0, 2, {knob1_vor, knob2_adf, pointer2_adf, pointer1_vor}},
        {"BothSwitched", 1, 1, {knob1_adf, knob2_vor, pointer2_vor, pointer1_adf}},
        {"ThreeClicksEach", 3, 3, {knob1_adf, knob2_vor, pointer2_vor, pointer1_adf}},
    };
}

// Runs ShowsTheChosenNeedleAndKnobPicture once per source_cases entry.
class RmiSource : public Rmi, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(RmiSource, ShowsTheChosenNeedleAndKnobPicture) {
    const SourceCase& c = GetParam();
    load_and_start("QZV_Brimat.rmi");
    update();
    for (int k = 0; k < c.knob1_clicks; ++k) {
        const host::ClickResult result = click_knob1();
        // ASSERT stops the case if a click misses its rectangle, since every later expectation
        // depends on the toggle having run. Each handled click returns 1.
        ASSERT_TRUE(result.called);
        EXPECT_EQ(result.callback_result, 1);
    }
    for (int k = 0; k < c.knob2_clicks; ++k) {
        const host::ClickResult result = click_knob2();
        ASSERT_TRUE(result.called);
        EXPECT_EQ(result.callback_result, 1);
    }
    // Updated once more so the hidden flags reflect the knobs' new sources before they are read.
    update();
    EXPECT_EQ(hidden_elements(), c.hidden);
    // Knob clicks must post no key events to the host: the source switch stays inside the gauge.
    EXPECT_TRUE(key_events().empty());
}

// description_of names each instance after its case's description.
INSTANTIATE_TEST_SUITE_P(Knobs, RmiSource, ::testing::ValuesIn(source_cases()), description_of<SourceCase>);

// Pointer 2 is switched to ADF so that both pointers follow one ADF bearing. The needle value is
// bearing - 90, so 30 gives -60, and the host's angle for -60 is 300.
TEST_F(Rmi, BothPointersOnAdfShowOneAngle) {
    load_and_start("QZV_Brimat.rmi");
    // The click comes before the first update, so pointer 2's source is already ADF when the
    // needles are first computed.
    click_knob2();
    set(tok_adf_signal, 5);
    set(tok_adf_bearing, 30);
    update();
    EXPECT_FALSE(hidden(pointer1_adf));
    EXPECT_FALSE(hidden(pointer2_adf));
    EXPECT_EQ(needle_value(pointer1_adf_needle), -60);
    EXPECT_EQ(needle_value(pointer2_adf_needle), -60);
    EXPECT_NEAR(needle_angle(pointer1_adf_needle), 300, 1e-9) << "60 degrees left of 3 o'clock";
}

// --- Angles --------------------------------------------------------------------

struct IntInput {
    // Written with set_int as two 32-bit halves, low signed and high unsigned, so a case can fill
    // a flag word's upper bits as well.
    GAUGE_TOKEN token;
    std::int32_t low;
    std::uint32_t high;
};

// A double written to one token with set.
struct Input {
    GAUGE_TOKEN token;
    double value;
};

// One angle scenario: the doubles, any integer flag words, the needle read and the needle value it
// must show.
struct AngleCase {
    std::string description;
    std::vector<Input> inputs;  // every other token 0
    std::vector<IntInput> flags;
    Needle needle;
    double shown;
};

// Radial 32768 is about 180.002 degrees: 32768 / 182.042.
const double half_turn_radial = 32768 / 182.042;

// The card shows 360 - heading, so 0 gives 360 and 90 gives 270. A VOR pointer adds radial /
// 182.042 + (360 - heading) + 90 and takes off 360 at most twice: heading 0 gives 450 and then 90,
// -300 gives 750 and then 30, -700 gives 1150 and stops at 430, and 180 gives 270 untouched. A set
// bit 3 (value 8) in its own NAV flags rests it at 0. The ADF pointer shows bearing - 90 when the
// signal is at least 2, else 0; NaN fails that test and rests.
std::vector<AngleCase> angle_cases() {
    return {
        {"HeadingZeroCardAt360", {{tok_rmi_heading, 0}}, {}, card_needle, 360},
        {"Heading90CardAt270", {{tok_rmi_heading, 90}}, {}, card_needle, 270},
        {"AdfSignalExactly2ShowsTheBearing", {{tok_adf_signal, 2.0}, {tok_adf_bearing, 45}}, {}, pointer1_adf_needle, -45},
        {"AdfSignalBelow2Rests", {{tok_adf_signal, 1.99}, {tok_adf_bearing, 45}}, {}, pointer1_adf_needle, 0},
        {"AdfSignalNanRests", {{tok_adf_signal, nan}, {tok_adf_bearing, 45}}, {}, pointer1_adf_needle, 0},
        // 0 + 360 + 90 wraps once: 6 o'clock, the station behind.
        {"Nav1RadialZeroHeadingZero", {{tok_rmi_heading, 0}}, {}, pointer1_vor_needle, 90},
        {"Nav1RadialHalfTurn", {{tok_rmi_heading, 0}, {tok_nav1_radial, 32768}}, {}, pointer1_vor_needle,
         half_turn_radial + 360 + 90 - 360},
        {"Nav2RadialHalfTurnHeading90", {{tok_rmi_heading, 90}, {tok_nav2_radial, 32768}}, {}, pointer2_vor_needle,
         half_turn_radial + 270 + 90 - 360},
        {"Nav1FlagBit3Rests", {{tok_rmi_heading, 0}, {tok_nav1_radial, 32768}}, {{tok_nav1_flags, 8, 0}},
         pointer1_vor_needle, 0},
        {"Nav1FlagBit3WithOtherBitsRests", {{tok_rmi_heading, 0}, {tok_nav1_radial, 32768}},
         {{tok_nav1_flags, 0x10F, 0xFFFFFFFFu}}, pointer1_vor_needle, 0},
        {"Nav1OtherBitsDoNotMatter", {{tok_rmi_heading, 0}, {tok_nav1_radial, 32768}}, {{tok_nav1_flags, 0x107, 0}},
         pointer1_vor_needle, half_turn_radial + 360 + 90 - 360},
        {"Nav2FlagBit3Rests", {{tok_rmi_heading, 0}, {tok_nav2_radial, 32768}}, {{tok_nav2_flags, 8, 0}},
         pointer2_vor_needle, 0},
        {"Nav2IgnoresNav1Flags", {{tok_rmi_heading, 0}}, {{tok_nav1_flags, 8, 0}}, pointer2_vor_needle, 90},
        // At most two turns come off.
        {"HeadingMinus300WrapsTwice", {{tok_rmi_heading, -300}}, {}, pointer1_vor_needle, 30},
        {"HeadingMinus700StopsAt430", {{tok_rmi_heading, -700}}, {}, pointer1_vor_needle, 430},
        {"Heading180Radial0", {{tok_rmi_heading, 180}}, {}, pointer1_vor_needle, 270},
    };
}

// Runs NeedleValue once per angle_cases entry.
class RmiAngle : public Rmi, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(RmiAngle, NeedleValue) {
    const AngleCase& c = GetParam();
    load_and_start("QZV_Brimat.rmi");
    click_knob1();  // pointer 1 on VOR1; pointer 2 stays on VOR2
    // Doubles go in before the flag words; no case here uses the same token for both.
    for (const Input& input : c.inputs) set(input.token, input.value);
    for (const IntInput& input : c.flags) set_int(input.token, input.low, input.high);
    update();
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the half-turn expectations
    // keep each term of the sum rather than a rounded total.
    EXPECT_DOUBLE_EQ(needle_value(c.needle), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Angles, RmiAngle, ::testing::ValuesIn(angle_cases()), description_of<AngleCase>);

// Nothing here is clamped. A NaN heading carries NaN into the card and into pointer 2's default
// VOR value. With signal 3, pointer 1's ADF value is infinity - 90, which is still infinity.
TEST_F(Rmi, NanHeadingGoesToTheHostAsComputed) {
    load_and_start("QZV_Brimat.rmi");
    set(tok_rmi_heading, nan);
    set(tok_adf_signal, 3);
    set(tok_adf_bearing, std::numeric_limits<double>::infinity());
    update();
    EXPECT_TRUE(std::isnan(needle_value(card_needle)));
    EXPECT_TRUE(std::isnan(needle_value(pointer2_vor_needle)));
    EXPECT_EQ(needle_value(pointer1_adf_needle), std::numeric_limits<double>::infinity());
}

// --- Host calls -------------------------------------------------------------------

TEST_F(Rmi, InitializeRegistersFiveThenInitializesTheList) {
    // Initialize registers exactly these five tokens, in this order; the heading, radial and
    // bearing tokens the needles read are not among them.
    load_and_start("QZV_Brimat.rmi");
    EXPECT_EQ(host.tokens_of(Service::initialize_var),
              (std::vector<GAUGE_TOKEN>{tok_spare_335, tok_nav1_to_from, tok_nav1_flags, tok_nav2_flags, tok_adf_signal}));
    const std::vector<std::string> names = service_names();
    // At least the five registrations plus the list call must be present, which also keeps back()
    // off an empty vector.
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(names.back(), "element_list_initialize");
}

// Each pointer needle looks up its one record right before it is read; the
// card looks up nothing, nor does the update routine itself.
TEST_F(Rmi, UpdateLooksUpEachPointersRecord) {
    load_and_start("QZV_Brimat.rmi");
    // The log is cleared after start so only this update's service calls remain.
    host.clear_service_calls();
    update();
    // The order follows the pointer needles' pre-order: pointer2_vor, pointer2_adf, pointer1_vor,
    // then pointer1_adf. A VOR needle looks up its NAV flags and an ADF needle the ADF signal.
    EXPECT_EQ(host.tokens_of(Service::lookup_var),
              (std::vector<GAUGE_TOKEN>{tok_nav2_flags, tok_adf_signal, tok_nav1_flags, tok_adf_signal}));
    EXPECT_EQ(service_names(), (std::vector<std::string>{"element_list_update", "lookup_var", "lookup_var",
                                                          "lookup_var", "lookup_var"}))
        << "the looks-ups are the needles' own, during the element list's update";
}

// --- Records ----------------------------------------------------------------------

struct RowShape {
    Element element;
    ElementType type;
    std::int32_t resource_id;
    PIXPOINT position;
    PIXPOINT ofs;
    // Checked only for needle rows; static rows keep 0 in the table and the check skips them.
    GAUGE_TOKEN var;
};

// Loaded without starting, so the records are checked as the file declares them.
TEST_F(Rmi, TenRowChain) {
    host::Gauge& g = load("QZV_Brimat.rmi");
    EXPECT_EQ(g.name(), "QZV_Brimat.rmi");
    EXPECT_EQ(g.header().size_x_mm, 250);
    // Each knob's ADF and VOR pictures share one position, and each pointer's two needles share
    // one picture and offset. Only which one is hidden tells a pair apart.
    const RowShape rows[] = {
        {face, ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, {0, 0}, 0},
        {knob1_adf, ELEMENT_TYPE_STATIC_IMAGE, 0x4000, {20, 170}, {0, 0}, 0},
        {knob1_vor, ELEMENT_TYPE_STATIC_IMAGE, 0x4003, {20, 170}, {0, 0}, 0},
        {knob2_adf, ELEMENT_TYPE_STATIC_IMAGE, 0x4006, {160, 170}, {0, 0}, 0},
        {knob2_vor, ELEMENT_TYPE_STATIC_IMAGE, 0x4009, {160, 170}, {0, 0}, 0},
        {card, ELEMENT_TYPE_NEEDLE, 0x2000, {125, 124}, {96, 96}, tok_rmi_heading},
        {pointer2_vor, ELEMENT_TYPE_NEEDLE, 0x3000, {125, 124}, {83, 13}, tok_nav2_radial},
        {pointer2_adf, ELEMENT_TYPE_NEEDLE, 0x3000, {125, 124}, {83, 13}, tok_adf_bearing},
        {pointer1_vor, ELEMENT_TYPE_NEEDLE, 0x2003, {125, 124}, {87, 8}, tok_nav1_radial},
        {pointer1_adf, ELEMENT_TYPE_NEEDLE, 0x2003, {125, 124}, {87, 8}, tok_adf_bearing},
    };
    // Size is asserted first so that g.element(row.element + 1) stays in range for rows 0 to 8.
    ASSERT_EQ(g.elements().size(), std::size(rows));
    for (const RowShape& row : rows) {
        SCOPED_TRACE("row " + std::to_string(row.element));
        const ELEMENT_HEADER& e = g.element(row.element);
        EXPECT_EQ(e.element_type, row.type);
        EXPECT_EQ(e.resource_id, row.resource_id);
        EXPECT_EQ(e.position.x, row.position.x);
        EXPECT_EQ(e.position.y, row.position.y);
        EXPECT_EQ(e.ofs.x, row.ofs.x);
        EXPECT_EQ(e.ofs.y, row.ofs.y);
        EXPECT_EQ(e.image_flags, row.element == face ? 0x4001u : 0x4003u);
        // Pointer fields are copied out first: the records are packed on 4
        // bytes, so a 64-bit pointer field may sit where a reference to it
        // cannot.
        ELEMENT_HEADER* const* const next = e.next_element;
        const FAILURE_RECORD* const failures = e.failure_systems;
        // Rows 0 to 8 each have a two-entry next list, the row below and then a null end; the last
        // row has no list at all.
        if (row.element != pointer1_adf) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next[0], &g.element(row.element + 1));
            EXPECT_EQ(next[1], nullptr);
        } else {
            EXPECT_EQ(next, nullptr);
        }
        // Static pictures carry no failure records, and their needle-only fields are not read.
        if (row.type == ELEMENT_TYPE_STATIC_IMAGE) {
            EXPECT_EQ(failures, nullptr);
            continue;
        }
        // Needle rows are read through ELEMENT_NEEDLE to reach the fields after the header.
        const auto& needle = reinterpret_cast<const ELEMENT_NEEDLE&>(e);
        const NONLINEARITY* const table = needle.nonlinearity;
        EXPECT_EQ(needle.var.id, row.var);
        // All five needles share this reference point and have no nonlinearity table, no table
        // rows and a max_degrees_per_tick of 0.
        EXPECT_EQ(needle.reference.x, 230);
        EXPECT_EQ(needle.reference.y, 124);
        EXPECT_EQ(table, nullptr);
        EXPECT_EQ(needle.nonlinearity_rows, 0);
        EXPECT_EQ(needle.max_degrees_per_tick, 0);
        // Each needle has two keyed failure records with action 1, ended by a key-0 record.
        ASSERT_NE(failures, nullptr);
        EXPECT_EQ(failures[0].failure_key, 13);
        EXPECT_EQ(failures[0].failure_action, 1);
        EXPECT_EQ(failures[1].failure_key, 11);
        EXPECT_EQ(failures[1].failure_action, 1);
        EXPECT_EQ(failures[2].failure_key, 0);
    }
}

// The mouse list holds a parent at index 0 with the gauge's help id, the two knob children, then
// the parent's end and the list's end.
TEST_F(Rmi, MouseList) {
    load_and_start("QZV_Brimat.rmi");
    const MOUSERECT* r = gauge->mouse_list();
    EXPECT_EQ(r[0].help_id, 0xA137);
    for (int k : {1, 2}) {
        SCOPED_TRACE("knob " + std::to_string(k));
        EXPECT_EQ(r[k].rect_type, MOUSE_RECT_CHILD);
        // Knob 1's rectangle starts at x 15 and knob 2's at 198, both at y 196, so each covers the
        // click point its helper uses.
        EXPECT_EQ(r[k].x, k == 1 ? 15 : 198);
        EXPECT_EQ(r[k].y, 196);
        EXPECT_EQ(r[k].w, 38);
        EXPECT_EQ(r[k].h, 41);
        EXPECT_EQ(r[k].cursor, CURSOR_HAND);
        EXPECT_EQ(r[k].help_id, 0);
        EXPECT_EQ(r[k].mouse_flags, 0x20000000u);
    }
    EXPECT_EQ(r[3].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(r[4].rect_type, MOUSE_RECT_EOL);
}

}  // namespace
