// The HSI's pointers and readouts through the stand-in host, read back from
// the GDI call log: what each step draws, when it draws nothing, and what
// values that are not numbers, or far out of range, leave on the face.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi_testing.h"
#include "tests/flight_displays/hsi_fixture.h"
#include "tests/support/case_printing.h"

namespace glass_test {
namespace {

using gauge_test::description_of;
using gauge_test::PrintTo;

// Not-a-number and infinity feed the cases that show how each step treats values that are not
// numbers or lie far out of range.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Each pen string is the exact log line of a SelectObject, so find_call on it marks where a step
// begins drawing in that colour.
constexpr const char* red_pen = "SelectObject dc pen(0x0000FF)";
constexpr const char* green_pen = "SelectObject dc pen(0x42FF42)";
constexpr const char* yellow_pen = "SelectObject dc pen(0x00FFFF)";
constexpr const char* white_pen = "SelectObject dc pen(0xE7E7E7)";
constexpr const char* grey_pen = "SelectObject dc pen(0x949494)";
constexpr const char* light_blue_pen = "SelectObject dc pen(0xF7CEAD)";

// The line after the five-degree ticks: where the pointer steps begin.
std::size_t after_ticks(const std::vector<std::string>& lines) {
    // The five-degree ticks are the first drawing done with the white pen; if that pen is never
    // selected, npos is passed straight through to the caller.
    const std::size_t white = find_call(lines, white_pen);
    return white == std::string::npos ? white : white + 1 + 72 * 2;
}

// Fixture shared by every pointer test. It adds capture of a single redraw's GDI log on top of
// HsiTest.
class HsiPointers : public HsiTest {
protected:
    // FullRose, then the lines of one redraw.
    std::vector<std::string> rose_redraw() {
        full_rose();
        return redraw_lines();
    }
    // Logging starts just before the redraw, so the returned calls hold this redraw only. Any
    // fault that gdi_testing recorded fails the test here.
    std::vector<std::string> redraw_lines() {
        start_logging();
        redraw();
        EXPECT_TRUE(gdi_testing::faults().empty());
        return calls();
    }
    // NAV2 flagged: its pointer leaves the log to the step under test.
    void quiet_nav2() { set_int(tok_nav2_flags, 8); }
};

// --- draw_adf_pointer -----------------------------------------------------------------

struct AdfCase {
    // Each case's lines are the ADF segments in drawing order, written as "(x1,y1)-(x2,y2)": the
    // two head sides, the shaft, then the tail.
    std::string description;
    bool full_rose;
    double bearing;
    std::vector<std::string> lines;
};

// Straight ahead on the rose, the tip sits 59 above the centre (76 - 59 = 17) and the tail ends 59
// below it (76 + 59 = 135), so the pointer spans the whole card.
std::vector<AdfCase> adf_cases() {
    return {
        {"RoseStraightAhead", true, 0, {"(76,17)-(74,23)", "(76,17)-(78,23)", "(76,17)-(76,35)", "(76,135)-(76,129)"}},
        // dx = dy = trunc(59.8 x sin 45) = 42; a side step is 2 each way.
        {"RoseAt45", true, 45, {"(118,34)-(111,37)", "(118,34)-(115,41)", "(118,34)-(105,47)", "(34,118)-(39,113)"}},
        // Arc: g = 102.36 about (76, 129.2); the tail lies below the canvas.
        {"ArcStraightAhead", false, 0, {"(76,27)-(71,38)", "(76,27)-(81,38)", "(76,27)-(76,58)", "(76,231)-(76,220)"}},
        // Not a number, or infinite as a 32-bit float: the pointer collapses onto the centre.
        {"NanCollapses", true, nan, {"(76,76)-(76,76)", "(76,76)-(76,76)", "(76,76)-(76,76)", "(76,76)-(76,76)"}},
        {"HugeCollapses", true, 1e300, {"(76,76)-(76,76)", "(76,76)-(76,76)", "(76,76)-(76,76)", "(76,76)-(76,76)"}},
    };
}

// Parameterised over adf_cases. The signal is set to 3 in every case, so the pointer is always
// drawn.
class HsiAdf : public HsiPointers, public ::testing::WithParamInterface<AdfCase> {};

TEST_P(HsiAdf, FourRedLines) {
    start_hsi();
    quiet_nav2();
    set(tok_adf_signal, 3);
    set(tok_adf_bearing, GetParam().bearing);
    // The arc case skips full_rose and draws in the other mode, which moves the pivot to (76,
    // 129.2).
    if (GetParam().full_rose) full_rose();
    const std::vector<std::string> lines = redraw_lines();
    // Searching from the end of the ticks finds the ADF step's red pen. The next check then
    // requires that nothing lies between the ticks and that pen, so the ADF pointer is the first
    // step drawn.
    const std::size_t step6 = find_call(lines, red_pen, after_ticks(lines));
    ASSERT_NE(step6, std::string::npos);
    EXPECT_EQ(step6, after_ticks(lines)) << "right after the ticks";
    EXPECT_EQ(segments_from(lines, step6, GetParam().lines.size()), GetParam().lines);
    EXPECT_EQ(lines.at(step6 + 1 + 2 * GetParam().lines.size()).rfind("SelectObject", 0), 0u) << "four lines only";
}

INSTANTIATE_TEST_SUITE_P(Bearings, HsiAdf, ::testing::ValuesIn(adf_cases()), description_of<AdfCase>);

struct SignalCase {
    std::string description;
    double signal;
    bool shown;
};

// Varies only the ADF signal, with the bearing left at its default, to find out when the pointer
// appears at all.
class HsiAdfSignal : public HsiPointers, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(HsiAdfSignal, ShownOnlyAboveTwo) {
    start_hsi();
    quiet_nav2();
    set(tok_adf_signal, GetParam().signal);
    const std::vector<std::string> lines = rose_redraw();
    // find_call gives npos when no red pen follows the ticks, and that is how a hidden pointer
    // shows here. Exactly 2 and NaN hide it while infinity shows it, so the gate is a strict
    // greater-than that NaN fails.
    EXPECT_EQ(find_call(lines, red_pen, after_ticks(lines)) != std::string::npos, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Signals, HsiAdfSignal,
                         ::testing::Values(SignalCase{"Three", 3, true}, SignalCase{"JustAboveTwo", 2.0000001, true},
                                           SignalCase{"ExactlyTwo", 2.0, false}, SignalCase{"Zero", 0, false},
                                           SignalCase{"Nan", nan, false}, SignalCase{"Infinite", inf, true}),
                         description_of<SignalCase>);

// --- draw_nav2_pointer ----------------------------------------------------------------

TEST_F(HsiPointers, Nav2AtRadialZeroPointsStraightDown) {
    start_hsi();
    const std::vector<std::string> lines = rose_redraw();
    // With the radial and heading at their defaults, the arrowhead sits at the bottom of the card
    // (76,135). Two parallel lines at x 74 and 78 form the body near the head and the tail at the
    // top.
    const std::size_t step7 = find_call(lines, green_pen, after_ticks(lines));
    ASSERT_NE(step7, std::string::npos);
    EXPECT_EQ(segments_from(lines, step7, 6),
              (std::vector<std::string>{"(76,135)-(78,129)", "(76,135)-(74,129)", "(78,117)-(78,129)",
                                        "(74,117)-(74,129)", "(74,17)-(74,35)", "(78,17)-(78,35)"}));
}

struct FlagCase {
    std::string description;
    // Set whole through set_int. Only bit 3 (value 8) decides the pointer's visibility.
    std::int32_t flags;
    bool shown;
};

class HsiNav2Flags : public HsiPointers, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(HsiNav2Flags, HiddenWhileBitThreeIsSet) {
    start_hsi();
    set_int(tok_nav2_flags, GetParam().flags);
    const std::vector<std::string> lines = rose_redraw();
    const std::size_t step7 = find_call(lines, green_pen, after_ticks(lines));
    const std::size_t step10 = find_call(lines, grey_pen, after_ticks(lines));
    // A missing green pen gives npos, which is never less than a found grey pen, so a hidden NAV2
    // pointer makes the comparison false. 0x7F7 sets every low bit except bit 3 and still shows
    // the pointer, while -1 sets bit 3 and hides it.
    EXPECT_EQ(step7 < step10, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Flags, HsiNav2Flags,
                         ::testing::Values(FlagCase{"Clear", 0, true}, FlagCase{"OtherBits", 0x7F7, true},
                                           FlagCase{"BitThree", 8, false}, FlagCase{"AllOnes", -1, false}),
                         description_of<FlagCase>);

// --- draw_course_pointer: pointer, deviation bar and dots -----------------------------

const std::vector<std::string> course_lines_heading_up = {
    "(76,41)-(76,17)",  "(76,111)-(76,135)", "(76,41)-(74,53)",  "(76,41)-(78,53)", "(74,53)-(78,53)",
    "(78,111)-(78,99)", "(74,111)-(74,99)",  "(78,111)-(74,111)", "(78,99)-(74,99)"};

// Heading and course are equal (123), so the pointer is expected to point straight up with the
// same nine segments it draws when both are zero.
TEST_F(HsiPointers, CourseAlongTheHeadingWithBarAndDots) {
    start_hsi();
    quiet_nav2();
    set(tok_heading, 123);
    set(tok_nav1_obs, 123);
    const std::vector<std::string> lines = rose_redraw();
    const std::size_t step8 = find_call(lines, yellow_pen, after_ticks(lines));
    ASSERT_NE(step8, std::string::npos);
    EXPECT_EQ(segments_from(lines, step8, 9), course_lines_heading_up);
    // The flags are looked up, then the yellow pen is selected again for the bar.
    const std::size_t bar = find_call(lines, yellow_pen, step8 + 1);
    ASSERT_NE(bar, std::string::npos);
    // The bar's pen follows the nine pointer segments directly (one pen line plus 18 call lines),
    // so the flags lookup in between adds nothing to the log.
    EXPECT_EQ(bar, step8 + 1 + 9 * 2);
    EXPECT_EQ(segments_from(lines, bar, 4), (std::vector<std::string>{"(78,56)-(78,96)", "(74,56)-(74,96)",
                                                                      "(78,56)-(74,56)", "(78,96)-(74,96)"}));
    // The dots use the grey pen with a black brush selected on the very next line.
    const std::size_t dots = find_call(lines, grey_pen, bar);
    EXPECT_EQ(find_call(lines, "SelectObject dc brush(0x000000)", dots), dots + 1);
    const std::vector<std::string> ellipses = drawn_from(lines, dots, "Ellipse");
    // Each dot is 6 pixels across on rows 73 to 79 about the centre row 76. They are centred at x
    // 47, 105, 62 and 90, which is 29 and 14 pixels on either side of 76.
    EXPECT_EQ(ellipses, (std::vector<std::string>{"44 73 50 79", "102 73 108 79", "59 73 65 79", "87 73 93 79"}));
}

struct DeviationCase {
    std::string description;
    double course, deviation;
    // Listed as the two long sides, then the two ends.
    std::vector<std::string> bar;  // its four sides
};

// The bar is 4 pixels wide about its axis, so sides at 107 and 103 put the axis at 105. A value of
// 1e300 puts the axis at 312, 236 right of centre, and minus infinity puts it at -160, 236 left,
// so out-of-range values are held at one limit on each side.
std::vector<DeviationCase> deviation_cases() {
    return {
        // V = 128: the bar's axis (x 105) on the outer right dot (centre 105).
        {"OnOuterRightDot", 0, 128, {"(107,56)-(107,96)", "(103,56)-(103,96)", "(107,56)-(103,56)", "(107,96)-(103,96)"}},
        // V = 64: axis 90, the inner right dot.
        {"OnInnerRightDot", 0, 64, {"(92,56)-(92,96)", "(88,56)-(88,96)", "(92,56)-(88,56)", "(92,96)-(88,96)"}},
        {"OnOuterLeftDot", 0, -128, {"(49,56)-(49,96)", "(45,56)-(45,96)", "(49,56)-(45,56)", "(49,96)-(45,96)"}},
        // Pointer to the right: the long sides run x 56 to 96 at y 88 and 92.
        {"CourseNinety", 90, 64, {"(96,92)-(56,92)", "(96,88)-(56,88)", "(96,92)-(96,88)", "(56,92)-(56,88)"}},
        // Held at 1024: four times the outer dot's offset, off the face.
        {"HugeHeldAt1024", 0, 1e300, {"(314,56)-(314,96)", "(310,56)-(310,96)", "(314,56)-(310,56)", "(314,96)-(310,96)"}},
        {"MinusInfinityHeld", 0, -inf, {"(-158,56)-(-158,96)", "(-162,56)-(-162,96)", "(-158,56)-(-162,56)",
                                        "(-158,96)-(-162,96)"}},
    };
}

class HsiDeviation : public HsiPointers, public ::testing::WithParamInterface<DeviationCase> {};

TEST_P(HsiDeviation, BarShiftsAcrossThePointer) {
    start_hsi();
    quiet_nav2();
    set(tok_nav1_obs, GetParam().course);
    set(tok_nav1_cdi, GetParam().deviation);
    const std::vector<std::string> lines = rose_redraw();
    const std::size_t step8 = find_call(lines, yellow_pen, after_ticks(lines));
    // The second yellow pen after step 8 begins the deviation bar.
    const std::size_t bar = find_call(lines, yellow_pen, step8 + 1);
    ASSERT_NE(bar, std::string::npos);
    EXPECT_EQ(segments_from(lines, bar, 4), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Deviations, HsiDeviation, ::testing::ValuesIn(deviation_cases()),
                         description_of<DeviationCase>);

// A NaN deviation selects no second yellow pen, so no bar is drawn, yet all four dots are still
// drawn after the course pointer.
TEST_F(HsiPointers, DeviationNotANumberDrawsNoBarButTheDots) {
    start_hsi();
    quiet_nav2();
    set(tok_nav1_cdi, nan);
    const std::vector<std::string> lines = rose_redraw();
    const std::size_t step8 = find_call(lines, yellow_pen, after_ticks(lines));
    EXPECT_EQ(find_call(lines, yellow_pen, step8 + 1), std::string::npos);
    EXPECT_EQ(drawn_from(lines, step8, "Ellipse").size(), 4u);
}

// --- NAV1 flagged (bit 3): what goes and what stays --------------------------------------

struct Nav1FlagCase {
    std::string description;
    std::int32_t flags;
    bool bar_dots_dme;
};

class HsiNav1Flags : public HsiPointers, public ::testing::WithParamInterface<Nav1FlagCase> {};

TEST_P(HsiNav1Flags, BitThreeTakesBarDotsAndDmeOnly) {
    start_hsi();
    // NAV2 is flagged directly here. TO/FROM 1 and marker 2 put a TO triangle and an M on the
    // face, so the test can show that both survive the NAV1 flag.
    set_int(tok_nav2_flags, 8);
    set_int(tok_nav1_flags, GetParam().flags);
    set_int(tok_nav1_to_from, 1);
    set(tok_marker_beacon, 2);
    const std::vector<std::string> lines = rose_redraw();
    const std::size_t step8 = find_call(lines, yellow_pen, after_ticks(lines));
    ASSERT_NE(step8, std::string::npos);
    EXPECT_EQ(segments_from(lines, step8, 9), course_lines_heading_up) << "the course pointer stays";
    const bool shown = GetParam().bar_dots_dme;
    // Counts Ellipse calls from the top of the log. With bit 3 clear the face has exactly the four
    // dots; with it set it has none.
    EXPECT_EQ(drawn_from(lines, 0, "Ellipse").size(), shown ? 4u : 0u);
    // The distance and speed unit texts are searched across the whole log and appear or vanish
    // together with the dots.
    EXPECT_EQ(logged("NM\""), shown);
    EXPECT_EQ(logged("KT\""), shown);
    EXPECT_EQ(drawn_from(lines, 0, "Polygon").size(), 2u) << "the selected-heading marker and the TO triangle";
    EXPECT_TRUE(logged("ExtTextOutA dc 3 76 0 null \"M\" 1 null")) << "the marker letter stays";
}

INSTANTIATE_TEST_SUITE_P(Flags, HsiNav1Flags,
                         ::testing::Values(Nav1FlagCase{"Clear", 0, true}, Nav1FlagCase{"OtherBits", 0x7F7, true},
                                           Nav1FlagCase{"BitThree", 8, false},
                                           Nav1FlagCase{"AllOnes", -1, false}),
                         description_of<Nav1FlagCase>);

// --- draw_glideslope ------------------------------------------------------------------

struct GlideslopeCase {
    std::string description;
    bool full_rose;
    double flag, glideslope;
    // Holds the expected Polygon arguments of the pointer.
    std::string triangle;  // empty: none
    // Tells whether the five-tick scale is drawn.
    bool scale;
};

// The pointer moves 30 pixels per 120 of glideslope from row 76: 120 gives 106, 60 gives 91 and
// -120 gives 46. A flag of +0, -0 or NaN hides pointer and scale alike, while any other number,
// even -3.5, shows both.
std::vector<GlideslopeCase> glideslope_cases() {
    return {
        {"Centre", true, 1, 0, "(145,76),(142,73),(142,79) 3", true},
        {"FullDown", true, 1, 120, "(145,106),(142,103),(142,109) 3", true},
        {"FullUp", true, 1, -120, "(145,46),(142,43),(142,49) 3", true},
        {"HalfDown", true, 1, 60, "(145,91),(142,88),(142,94) 3", true},
        {"ArcCentre", false, 1, 0, "(145,76),(142,73),(142,79) 3", true},
        {"FlagZero", true, 0.0, 0, "", false},
        {"FlagMinusZero", true, -0.0, 0, "", false},
        {"FlagNan", true, nan, 0, "", false},
        {"FlagAnyOtherNumber", true, -3.5, 0, "(145,76),(142,73),(142,79) 3", true},
        // Not a number: no pointer, the scale stays.
        {"GlideslopeNan", true, 1, nan, "", true},
        // Held at +-1024, off the face: 1024 x 30 / 120 = 256 pixels.
        {"GlideslopeHugeHeld", true, 1, 1e300, "(145,332),(142,329),(142,335) 3", true},
        {"GlideslopeMinusInfinityHeld", true, 1, -inf, "(145,-180),(142,-183),(142,-177) 3", true},
    };
}

class HsiGlideslope : public HsiPointers, public ::testing::WithParamInterface<GlideslopeCase> {};

TEST_P(HsiGlideslope, PointerAndScale) {
    const GlideslopeCase& c = GetParam();
    start_hsi();
    quiet_nav2();
    // NAV1 is flagged so that no dots are drawn inside the window searched below.
    set_int(tok_nav1_flags, 8);
    set(tok_nav1_gs_flag, c.flag);
    set(tok_nav1_glideslope, c.glideslope);
    if (c.full_rose) full_rose();
    const std::vector<std::string> lines = redraw_lines();
    const std::size_t start = after_ticks(lines);
    // The window ends at the next grey pen after the ticks. If there is none, npos lets it run to
    // the end of the log.
    const std::size_t end = find_call(lines, grey_pen, start);
    std::vector<std::string> triangles;
    // drawn_from returns every polygon from start onward. Keeping only those logged before the
    // window's end leaves out polygons drawn by later steps.
    for (const std::string& polygon : drawn_from(lines, start, "Polygon"))
        if (find_call(lines, polygon, start) < end) triangles.push_back(polygon);
    EXPECT_EQ(triangles, c.triangle.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.triangle});
    if (!c.triangle.empty()) {
        const std::size_t at = find_call(lines, "Polygon dc " + c.triangle, start);
        // The pointer is filled: the pen and the brush in effect when it is drawn are both
        // 0x00FFFF.
        EXPECT_EQ(dc_state(lines, at).pen, "pen(0x00FFFF)");
        EXPECT_EQ(dc_state(lines, at).brush, "brush(0x00FFFF)");
    }
    // Full rose draws the scale in white and the arc draws it in light blue. A pen that is not
    // found, or is found past the window, counts as no scale.
    const std::size_t scale_pen = find_call(lines, c.full_rose ? white_pen : light_blue_pen, start);
    EXPECT_EQ(scale_pen < end, c.scale);
    if (c.scale) {
        // A spine at x 148 from row 46 to row 106, with five ticks 15 apart, the middle one on the
        // centre row 76.
        EXPECT_EQ(segments_from(lines, scale_pen, 6),
                  (std::vector<std::string>{"(148,46)-(148,106)", "(144,46)-(148,46)", "(144,61)-(148,61)",
                                            "(144,76)-(148,76)", "(144,91)-(148,91)", "(144,106)-(148,106)"}));
    }
    // Arc blanks the card behind pointer and scale first, black on black.
    const std::vector<std::string> blanks = drawn_from(lines, start, "Rectangle");
    const bool blanked = !blanks.empty() && find_call(lines, "Rectangle dc " + blanks[0], start) < end;
    // Blanking happens only in arc mode, and only when the scale is drawn.
    EXPECT_EQ(blanked, !c.full_rose && c.scale);
    if (blanked) {
        // x 139 to 151 and y 43 to 109 cover the scale (x 144–148, y 46–106) and the pointer's
        // whole travel at ±120, whose corners reach 43 and 109.
        EXPECT_EQ(blanks[0], "139 43 151 109");
        const DcState at = dc_state(lines, find_call(lines, "Rectangle dc 139 43", start));
        EXPECT_EQ(at.pen, "pen(0x000000)");
        EXPECT_EQ(at.brush, "brush(0x000000)");
    }
}

INSTANTIATE_TEST_SUITE_P(Values, HsiGlideslope, ::testing::ValuesIn(glideslope_cases()),
                         description_of<GlideslopeCase>);

// --- draw_dme_readouts ----------------------------------------------------------------

struct DmeCase {
    std::string description;
    double distance, speed;
    // The exact texts drawn. An empty right means no speed text is drawn; the left text is always
    // drawn.
    std::string left, right;  // texts drawn; empty: none
};

// Distance shows one decimal padded to four characters (" 5.0"). A distance that is negative, NaN,
// infinite or too long (1e14) reads NO DME. Speed shows as a whole number (150.4 shows 150), is
// held at 2147483647 for infinity and other huge values, and is left out when negative or NaN.
std::vector<DmeCase> dme_cases() {
    return {
        {"DistanceAndSpeed", 12.34, 150.4, "12.3 NM", "150 KT"},
        {"ZeroPaddedToFour", 0.0, 0.0, " 0.0 NM", "0 KT"},
        {"NegativeDistance", -1, 100, "NO DME", "100 KT"},
        {"NegativeSpeed", 5, -1, " 5.0 NM", ""},
        {"NanDistanceAndSpeed", nan, nan, "NO DME", ""},
        {"InfiniteDistance", inf, inf, "NO DME", "2147483647 KT"},
        {"LongestThatFits", 1e13, 1e300, "10000000000000.0 NM", "2147483647 KT"},
        {"TooLongForTheBuffer", 1e14, 1e10, "NO DME", "2147483647 KT"},
        {"Huge", 1e300, -inf, "NO DME", ""},
    };
}

class HsiDme : public HsiPointers, public ::testing::WithParamInterface<DmeCase> {};

TEST_P(HsiDme, LeftAlignedDistanceRightAlignedSpeed) {
    const DmeCase& c = GetParam();
    start_hsi();
    quiet_nav2();
    set(tok_dme1_distance, c.distance);
    set(tok_dme1_speed, c.speed);
    const std::vector<std::string> lines = rose_redraw();
    // The distance text goes out at (3, 146), and its length in characters follows the quoted
    // text.
    const std::string left =
        "ExtTextOutA dc 3 146 0 null \"" + c.left + "\" " + std::to_string(c.left.size()) + " null";
    const std::size_t distance = find_call(lines, left);
    ASSERT_NE(distance, std::string::npos) << left;
    EXPECT_EQ(dc_state(lines, distance).text_align, "24") << "baseline, left";
    // The speed text is drawn at (149, 146) and is searched only after the distance.
    const std::size_t speed = find_call(lines, "ExtTextOutA dc 149 146", distance);
    if (c.right.empty()) {
        EXPECT_EQ(speed, std::string::npos);
        return;
    }
    ASSERT_NE(speed, std::string::npos);
    EXPECT_NE(lines[speed].find("\"" + c.right + "\" " + std::to_string(c.right.size()) + " null"), std::string::npos)
        << lines[speed];
    // 26 is baseline with right alignment, so the speed ends at x 149.
    EXPECT_EQ(dc_state(lines, speed).text_align, "26") << "baseline, right";
}

INSTANTIATE_TEST_SUITE_P(Values, HsiDme, ::testing::ValuesIn(dme_cases()), description_of<DmeCase>);

// --- draw_to_from and draw_marker_letter -------------------------------------------------

struct ToFromCase {
    std::string description;
    std::int32_t low;
    // set_int's second argument fills the high 32 bits of the token's value.
    std::uint32_t high;
    std::string triangle;
};

class HsiToFrom : public HsiPointers, public ::testing::WithParamInterface<ToFromCase> {};

TEST_P(HsiToFrom, TriangleByTheLowWord) {
    start_hsi();
    quiet_nav2();
    // Only the low word chooses the triangle: 1 gives TO with its apex up at (8,118), 2 gives FROM
    // with its apex down at (8,122), and any other value gives none.
    set_int(tok_nav1_to_from, GetParam().low, GetParam().high);
    const std::vector<std::string> lines = rose_redraw();
    // The first 0x00FFFF selection is followed by the course readout "000" (course 0). Polygons
    // drawn after that readout can only be the TO/FROM triangle.
    const std::size_t readout = find_call(lines, "\"000\" 3", find_call(lines, "0x00FFFF)"));
    std::vector<std::string> triangles = drawn_from(lines, readout, "Polygon");
    EXPECT_EQ(triangles, GetParam().triangle.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{GetParam().triangle});
    if (!triangles.empty()) {
        const DcState at = dc_state(lines, find_call(lines, "Polygon dc " + triangles[0], readout));
        // The triangle is filled, with pen and brush both 0x00FFFF.
        EXPECT_EQ(at.pen, "pen(0x00FFFF)");
        EXPECT_EQ(at.brush, "brush(0x00FFFF)");
    }
}

INSTANTIATE_TEST_SUITE_P(Values, HsiToFrom,
                         ::testing::Values(ToFromCase{"To", 1, 0, "(3,122),(8,118),(13,122) 3"},
                                           ToFromCase{"From", 2, 0, "(3,118),(8,122),(13,118) 3"},
                                           ToFromCase{"HighHalfIgnored", 2, 0xFFFFFFFFu, "(3,118),(8,122),(13,118) 3"},
                                           ToFromCase{"None", 0, 0, ""}, ToFromCase{"Three", 3, 0, ""},
                                           ToFromCase{"AllOnes", -1, 0xFFFFFFFFu, ""}),
                         description_of<ToFromCase>);

struct MarkerLetterCase {
    std::string description;
    double beacon;
    // The colour is the text colour in effect when the letter is drawn.
    std::string colour, letter;  // empty letter: none
};

class HsiMarkerLetter : public HsiPointers, public ::testing::WithParamInterface<MarkerLetterCase> {};

TEST_P(HsiMarkerLetter, LetterByTheTruncatedValue) {
    const MarkerLetterCase& c = GetParam();
    start_hsi();
    quiet_nav2();
    // NAV1 is flagged so the DME texts are not drawn and cannot be mistaken for the letter.
    set_int(tok_nav1_flags, 8);
    set(tok_marker_beacon, c.beacon);
    const std::vector<std::string> lines = rose_redraw();
    // draw_marker_letter selects the large font again and sets its alignment,
    // letter or not.
    const std::size_t course_readout = find_call(lines, "\"000\" 3", find_call(lines, "0x00FFFF)"));
    const std::size_t font = find_call(lines, "SelectObject dc font(Arial,17)", course_readout + 1);
    ASSERT_NE(font, std::string::npos);
    // 24 is baseline with left alignment, as for the DME distance.
    EXPECT_EQ(lines.at(font + 1).rfind("SetTextAlign dc 24 ", 0), 0u) << lines.at(font + 1);
    const std::vector<std::string> texts = drawn_from(lines, font, "ExtTextOutA");
    if (c.letter.empty()) {
        EXPECT_TRUE(texts.empty());
        return;
    }
    ASSERT_EQ(texts.size(), 1u);
    // A single character at (3, 76), on the centre row.
    EXPECT_EQ(texts[0], "3 76 0 null \"" + c.letter + "\" 1 null");
    EXPECT_EQ(dc_state(lines, find_call(lines, "ExtTextOutA", font)).text_colour, c.colour);
}

// The value is truncated to a whole number: 1 gives O, 2.9 becomes 2 and gives M, and 3 gives I.
// Values of 0.5 (truncated to 0), 4, -1, NaN and 1e300 draw no letter.
INSTANTIATE_TEST_SUITE_P(Values, HsiMarkerLetter,
                         ::testing::Values(MarkerLetterCase{"Outer", 1.0, "0xF7CEAD", "O"},
                                           MarkerLetterCase{"MiddleTruncated", 2.9, "0x0084FF", "M"},
                                           MarkerLetterCase{"Inner", 3.0, "0x00FFFF", "I"},
                                           MarkerLetterCase{"Zero", 0.0, "", ""},
                                           MarkerLetterCase{"Half", 0.5, "", ""},
                                           MarkerLetterCase{"Four", 4.0, "", ""},
                                           MarkerLetterCase{"MinusOne", -1.0, "", ""},
                                           MarkerLetterCase{"Nan", nan, "", ""},
                                           MarkerLetterCase{"Huge", 1e300, "", ""}),
                         description_of<MarkerLetterCase>);

// --- The whole face with every value hostile ---------------------------------------------

TEST_F(HsiPointers, HostileValuesDrawWithoutFaultsInBothModes) {
    start_hsi();
    // Every token gets the same hostile value at once, so each step meets it in combination with
    // the others.
    for (const double value : {nan, inf, -inf, 1e300, -1e300}) {
        for (GAUGE_TOKEN t : {tok_heading, tok_selected_heading, tok_nav2_radial, tok_nav1_obs, tok_nav1_cdi,
                              tok_adf_bearing, tok_nav1_glideslope, tok_adf_signal, tok_nav1_gs_flag,
                              tok_dme1_distance, tok_dme1_speed, tok_marker_beacon})
            set(t, value);
        // Each pass redraws, calls full_rose, then redraws again. redraw_lines fails the test on
        // any recorded GDI fault, and each log must hold at least one call.
        for (int mode = 0; mode < 2; ++mode) {
            const std::vector<std::string> lines = redraw_lines();
            EXPECT_FALSE(lines.empty());
            full_rose();
        }
    }
}

}  // namespace
}  // namespace glass_test
