// The GPS navigator's three lines on each page, the bearing-error bar, the
// editor's cursor mark, the message over every page, and lines too wide for
// the display, read through the stand-in host after each update.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/gps/gps_panel.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;
using gps_test::Button;
using gps_test::GpsPanel;
using gps_test::Half;
using gps_test::inner;
using gps_test::Lines;
using gps_test::outer;

// Mach 0.25 at 15 degrees Celsius: 162.8715 knots.
constexpr double mach_quarter = 5120;

// The aircraft at 47.5 N 122.25 W heading 90; KSEA half a degree north
// (30.003 NM, bearing 0 with no variation).
class GpsDisplay : public GpsPanel {
protected:
    // KSEA is the only waypoint, and the Mach and outside temperature give the 162.87-knot ground
    // speed that the position and nav pages show.
    void SetUp() override {
        start_with_plan({{.ident = "KSEA", .latitude = 48.0, .longitude = -122.25}});
        set_aircraft(47.5, -122.25, 90);
        set(tok_mach, mach_quarter);
        set(tok_outside_temp, 15);
    }
    void set_aircraft(double latitude, double longitude, double heading) {
        set(tok_latitude, gps_test::latitude_units(latitude));
        set(tok_longitude, gps_test::longitude_units(longitude));
        set(tok_heading, heading);
    }
    // The next update runs the navigation step.
    void before_step() { set(tok_tick_counter, 17); }
    // Sets the tick so that the read of lines() runs the navigation step, then returns the three
    // lines it wrote.
    Lines after_step() {
        before_step();
        return lines();
    }
};

TEST_F(GpsDisplay, Position) {
    // 47.5 N shows as 47°30.00 and 122.25 W as 122°15.00; 162.87 knots rounds to GS 163.
    EXPECT_EQ(after_step(), (Lines{" N  47\xB0" "30.00", " W 122\xB0" "15.00", " HDG  90  GS 163"}));
    // Heading 359.5 rounds up to 360, and the 149.5-knot ground speed to 150.
    set_aircraft(-0.5, 0, 359.5);
    set(tok_outside_temp, -24.409077512525826);  // 149.5 knots exactly
    EXPECT_EQ(after_step(), (Lines{" S   0\xB0" "30.00", " E   0\xB0" "00.00", " HDG 360  GS 150"}))
        << "halves round up";
}

TEST_F(GpsDisplay, Waypoint) {
    press(Button::nav);
    press(Button::nav);
    EXPECT_EQ(after_step(), (Lines{"01: N  48\xB0" "00.00", "    W 122\xB0" "15.00", " BRG   0   30 NM"}));
}

// The first time is 1000 / 162.87 ≈ 6.14 h, shown as 6:08. After that step the real 30.003 NM give
// 30.003 / 162.87 × 60 ≈ 11 minutes.
TEST_F(GpsDisplay, NavWithTimeEnRoute) {
    press(Button::nav);
    EXPECT_EQ(after_step(), (Lines{"01: KSEA     6:08", " ^  |-----.------", " BRG   0   30 NM"}))
        << "the first time uses the 1000 NM the navigator starts with";
    EXPECT_EQ(after_step()[0], "01: KSEA     0:11") << "30.003 NM at 162.87 knots";
    set(tok_mach, 100);  // below 10 knots
    // With 5120 standing for Mach 0.25, a value of 100 gives 162.87 × 100 / 5120 ≈ 3.2 knots, too
    // slow for a time en route.
    EXPECT_EQ(after_step()[0], "01: KSEA    --:--");
}

TEST_F(GpsDisplay, NoFlightPlanOnNavAndWaypoint) {
    press(Button::prg);
    turn(Half::right, outer, 6);  // CLEAR
    press(Button::ent);
    press(Button::nav);
    // Eighteen updates let the clear message lapse so the nav page itself is read.
    update(18);
    EXPECT_EQ(lines(), (Lines{"", "NO FLIGHTPLAN", ""}));
    // The second NAV shows the waypoint page, which writes the same lines when there is no plan.
    press(Button::nav);
    EXPECT_EQ(lines(), (Lines{"", "NO FLIGHTPLAN", ""}));
}

TEST_F(GpsDisplay, MenuNamesTheWaypointAndTheCount) {
    press(Button::prg);
    // With a plan of one waypoint, ADD is placed one past it: #2 of 1.
    EXPECT_EQ(lines(), (Lines{"  ADD WAYPOINT:  ", "   #2  OF 1    ", "ENT=OK CLR=CANCEL"}));
    turn(Half::right, outer, 4);
    EXPECT_EQ(lines(), (Lines{"   REVERSE FPL:  ", "     1 WPTS    ", "ENT=OK CLR=CANCEL"}));
}

// The bar of d = bearing - heading, the bearing 0: each column's bound and
// the arrow turning down once the waypoint lies behind.
struct BarCase {
    const char* description;
    double heading;
    const char* bar;
};

class GpsBar : public GpsDisplay, public testing::WithParamInterface<BarCase> {};

TEST_P(GpsBar, MarksTheBearingError) {
    press(Button::nav);
    set(tok_heading, GetParam().heading);
    EXPECT_EQ(after_step()[1], GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, GpsBar,
    testing::Values(BarCase{"Ahead", 0, " ^  ------|------"},
                    BarCase{"PlusTwoAndAHalfIsRightOfCentre", -2.5, " ^  ------.|-----"},
                    BarCase{"MinusTwoAndAHalfIsTheCentre", 2.5, " ^  ------|------"},
                    BarCase{"PlusTwentySevenAndAHalfIsTheLastColumn", -27.5, " ^  ------.-----|"},
                    BarCase{"JustBelowPlusTwentySevenAndAHalf", -27.4, " ^  ------.----|-"},
                    BarCase{"MinusTwentySevenAndAHalfIsTheSecondColumn", 27.5, " ^  -|----.------"},
                    BarCase{"BelowMinusTwentySevenAndAHalfIsTheFirst", 27.6, " ^  |-----.------"},
                    BarCase{"NinetyRightStillAhead", -90, " ^  ------.-----|"},
                    BarCase{"PastNinetyRightBehind", -90.5, " v  ------.-----|"},
                    BarCase{"PastNinetyLeftBehind", 90.5, " v  |-----.------"},
                    BarCase{"WrappedFromMinusTwoHundred", 200, " v  ------.-----|"},
                    BarCase{"WrappedToPlusTwoAndAHalf", 357.5, " ^  ------.|-----"}),
    gps_test::description_name);

// The editor's mark over the character under the cursor, shown while
// tick % 6 < 2.
struct CursorCase {
    const char* description;
    int cursor_steps;  // outer knob forward from position 0
    double tick;       // the next update's tick
    Lines lines;
};

class GpsCursor : public GpsDisplay, public testing::WithParamInterface<CursorCase> {};

// Setting the tick one below the case's tick makes the update run by lines() use that tick.
TEST_P(GpsCursor, MarksItsColumn) {
    press(Button::prg);
    press(Button::ent);  // ADD: N0000001W0000001 and five spaces
    turn(Half::right, outer, GetParam().cursor_steps);
    set(tok_tick_counter, GetParam().tick - 1);
    EXPECT_EQ(lines(), GetParam().lines);
}

const std::string lat_line = "LAT: N  00\xB0" "00.01";
const std::string lon_line = "LON: W 000\xB0" "00.01";

// Ticks 6, 7, 12, 0 and 1 are 0 or 1 mod 6, so the mark shows; tick 8 is 2 mod 6, so it does not.
// Position 1 is skipped, so one step marks the tens digit. Name characters are marked with '='
// rather than '-'.
INSTANTIATE_TEST_SUITE_P(
    Ticks, GpsCursor,
    testing::Values(
        CursorCase{"HemisphereAtTickSix", 0, 6, {"LAT: -  00\xB0" "00.01", lon_line, "NAME: [     ]"}},
        CursorCase{"HemisphereAtTickSeven", 0, 7, {"LAT: -  00\xB0" "00.01", lon_line, "NAME: [     ]"}},
        CursorCase{"HiddenAtTickEight", 0, 8, {lat_line, lon_line, "NAME: [     ]"}},
        CursorCase{"LatitudeTensSkipsPositionOne", 1, 6, {"LAT: N  -0\xB0" "00.01", lon_line, "NAME: [     ]"}},
        CursorCase{"LongitudeHemisphere", 7, 0, {lat_line, "LON: - 000\xB0" "00.01", "NAME: [     ]"}},
        CursorCase{"LastHundredth", 14, 1, {lat_line, "LON: W 000\xB0" "00.0-", "NAME: [     ]"}},
        CursorCase{"FirstNameCharacter", 15, 12, {lat_line, lon_line, "NAME: [=    ]"}},
        CursorCase{"LastNameCharacter", 19, 13, {lat_line, lon_line, "NAME: [    =]"}},
        CursorCase{"WrapsFromTwentyToZero", 20, 6, {"LAT: -  00\xB0" "00.01", lon_line, "NAME: [     ]"}}),
    gps_test::description_name);

// Setting the tick to 5 makes the next tick 6, and 6 % 6 = 0, so the mark shows. A step left from
// position 0 wraps to 20, the last name character.
TEST_F(GpsDisplay, CursorStepsBackFromZeroToTwenty) {
    press(Button::prg);
    press(Button::ent);
    turn(Half::left, outer);
    set(tok_tick_counter, 5);
    EXPECT_EQ(lines()[2], "NAME: [    =]");
    turn(Half::right, outer, 2);  // 20 -> 0 -> 2
    turn(Half::left, outer);      // 2 -> 0
    set(tok_tick_counter, 5);
    EXPECT_EQ(lines()[0], "LAT: -  00\xB0" "00.01");
}

// PRG in the editor, then REVERSE: the action returns to the editor under
// its message.
TEST_F(GpsDisplay, AMessageFromAClickCoversTheEditorForEighteenUpdates) {
    // The same tick set before both reads of the editor keeps its mark identical, so the final
    // comparison sees only whether the message has gone.
    press(Button::prg);
    press(Button::ent);  // ADD
    set(tok_tick_counter, 5);
    const Lines editor = lines();
    press(Button::prg);
    turn(Half::right, outer, 4);  // REVERSE
    press(Button::ent);
    for (int i = 0; i < 18; ++i) ASSERT_EQ(lines(), (Lines{"", " FPL REVERSED ", ""})) << i;
    set(tok_tick_counter, 5);
    EXPECT_EQ(lines(), editor) << "the editor unchanged, its mark included";
}

TEST_F(GpsDisplay, AMessagePostedDuringAnUpdateShowsFromThatUpdateOn) {
    // Standing at the only waypoint while coupled, the navigation step posts LAST WPT RCHED from
    // that very update and uncouples. After the message's 18 reads the position page is back.
    set_aircraft(48.0, -122.25, 0);  // at the waypoint
    press(Button::cpl);
    before_step();
    for (int i = 0; i < 18; ++i) ASSERT_EQ(lines(), (Lines{"", "LAST WPT RCHED", ""})) << i;
    EXPECT_EQ(lines()[2], " HDG   0  GS 163");
    EXPECT_TRUE(hidden(4)) << "uncoupled";
}

class GpsWideValues : public GpsPanel {};

// Lines are cut at 17 characters: the time "--:--" loses its last character, and the 10201 NM line
// keeps only the N of its unit.
TEST_F(GpsWideValues, ShowTheirFirstSeventeenCharacters) {
    start_with_plan({{.ident = "ABCDEF", .latitude = 0.0, .longitude = 170.0}});
    set(tok_heading, 90);
    press(Button::nav);
    set(tok_tick_counter, 17);
    const Lines nav = lines();
    EXPECT_EQ(nav[0], "01: ABCDEF   --:-") << "a six-character ident";
    EXPECT_EQ(nav[2], " BRG  90  10201 N") << "10201 NM";
    EXPECT_TRUE(text_guards_intact());
}

// Whatever the host hands the navigator, every page keeps its lines within
// their bounds.
TEST_F(GpsDisplay, HostileValuesOnEveryPage) {
    // Each hostile value goes into every token, then every page is visited, the editor is opened
    // by ENT on ADD and left by CLR, and the tick gets the value too. The text guards are checked
    // once at the end.
    const double hostile[] = {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    const GAUGE_TOKEN tokens[] = {tok_latitude, tok_longitude, tok_heading, tok_magnetic_variation,
                                  tok_mach, tok_outside_temp, tok_ap_engaged, tok_ap_heading_mode};
    press(Button::cpl);
    for (const double value : hostile) {
        for (const GAUGE_TOKEN token : tokens) set(token, value);
        for (const Button page : {Button::pos, Button::nav, Button::nav, Button::prg}) {
            press(page);
            update(20);
        }
        press(Button::ent);
        update(20);
        press(Button::clr);
        set(tok_tick_counter, value);
        update(3);
    }
    EXPECT_TRUE(text_guards_intact());
}

}  // namespace
