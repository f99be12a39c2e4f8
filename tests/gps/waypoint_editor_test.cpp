// The waypoint editor's character steps, and a waypoint into the edit
// buffer and back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gps/plan_slots.h"
#include "gps/waypoint_editor.h"
#include "tests/gps/plan_builder.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

// The buffer before, the cursor, the direction, the character after.
struct StepCase {
    const char* description;
    // Holds 21 characters and its NUL. The test copies all 22 bytes into the edit buffer.
    const char* buffer;
    // The buffer position being stepped. Position 0 is the latitude hemisphere, 8 the longitude
    // hemisphere, 9 the longitude hundreds, and 16 to 20 the name.
    int cursor;
    bool up;
    char after;
};

class EditChar : public testing::TestWithParam<StepCase> {};

TEST_P(EditChar, StepsAlongItsPositionsCycle) {
    const StepCase& c = GetParam();
    // Asserting the length first keeps the 22-byte memcpy within the literal and makes it copy the
    // NUL too.
    ASSERT_EQ(std::strlen(c.buffer), 21u);
    WaypointEdit edit{.cursor = c.cursor, .buffer = {}};
    std::memcpy(edit.buffer, c.buffer, 22);
    c.up ? edit_char_up(edit) : edit_char_down(edit);
    EXPECT_EQ(edit.buffer[c.cursor], c.after);
    // Putting the original character back under the cursor and comparing the whole string shows
    // that no other position changed.
    std::string others(edit.buffer);
    others[c.cursor] = c.buffer[c.cursor];
    EXPECT_EQ(others, c.buffer) << "only the character under the cursor";
}

// Sits at the low end of every cycle: N, W, zero digits and a blank name. `nines` sits at the high
// end: S, E, a longitude hundreds of 1, tens of 8 and 7, and Z.
constexpr const char* plain = "N0000001W0000001     ";
constexpr const char* nines = "S0899999E1799999ZZZZZ";

INSTANTIATE_TEST_SUITE_P(
    Positions, EditChar,
    testing::Values(
        // Hemispheres and the longitude hundreds: the same both ways.
        StepCase{"NorthUpToSouth", plain, 0, true, 'S'}, StepCase{"SouthDownToNorth", nines, 0, false, 'N'},
        StepCase{"WestUpToEast", plain, 8, true, 'E'}, StepCase{"EastDownToWest", nines, 8, false, 'W'},
        StepCase{"HundredsZeroToOne", plain, 9, true, '1'}, StepCase{"HundredsOneToZero", nines, 9, false, '0'},
        // Latitude tens 0..8.
        StepCase{"LatitudeTensUp", plain, 2, true, '1'}, StepCase{"LatitudeTensEightWraps", nines, 2, true, '0'},
        StepCase{"LatitudeTensZeroDownToEight", plain, 2, false, '8'},
        // Minutes tens 0..5.
        StepCase{"MinutesTensFiveWraps", "N0085001W0000001     ", 4, true, '0'},
        StepCase{"MinutesTensZeroDownToFive", plain, 12, false, '5'},
        // Units 0..9.
        StepCase{"UnitNineWraps", nines, 3, true, '0'}, StepCase{"UnitZeroDownToNine", plain, 14, false, '9'},
        StepCase{"HundredthUp", plain, 7, true, '2'},
        // Longitude tens under the hundreds digit.
        StepCase{"LongitudeTensUnderZeroToEight", "N0000001W0700001     ", 10, true, '8'},
        StepCase{"LongitudeTensUnderZeroEightWraps", "N0000001W0800001     ", 10, true, '0'},
        StepCase{"LongitudeTensUnderOneSevenWraps", nines, 10, true, '0'},
        StepCase{"LongitudeTensUnderOneZeroDownToSeven", "N0000001W1000001     ", 10, false, '7'},
        StepCase{"LongitudeTensUnderZeroZeroDownToEight", plain, 10, false, '8'},
        StepCase{"LongitudeTensUnderAnotherHundredsUpToZero", "N0000001WX500001     ", 10, true, '0'},
        // The name cycle: space - . / 0-9 A-Z.
        StepCase{"NameSpaceUpToDash", plain, 16, true, '-'}, StepCase{"NameZUpToSpace", nines, 20, true, ' '},
        StepCase{"NameSpaceDownToZ", plain, 17, false, 'Z'}, StepCase{"NameSlashUpToZero", "N0000001W0000001/    ", 16, true, '0'},
        StepCase{"NameNineUpToA", "N0000001W00000019    ", 16, true, 'A'},
        StepCase{"LowerCaseStays", "N0000001W0000001a    ", 16, true, 'a'},
        StepCase{"LowerCaseStaysDown", "N0000001W0000001a    ", 16, false, 'a'}),
    [](const auto& info) { return std::string(info.param.description); });

// S 0 4 5 3 0 5 0 W 1 2 2 1 2 3 0: 45 30.50 S, 122 12.30 W.
TEST(EditBuffer, CommitTakesEachDigitAndNeverReadsPositionOne) {
    FlightPlan plan = gps_test::plan_of("KLM");
    WaypointEdit edit{.cursor = 0, .buffer = {}};
    // Position 1 holds '9', and the commit must ignore it. S with 45, 30 and 50 gives -(45 + 30/60
    // + 50/6000), about -45.5083. W with 122, 12 and 30 gives -(122 + 12/60 + 30/6000). Positions
    // 16 to 20 become the ident "12345".
    std::memcpy(edit.buffer, "S9453050W122123012345", 22);
    commit_edit_buffer(edit, plan.waypoints[1]);
    const Waypoint& w = plan.waypoints[1];
    EXPECT_EQ(w.latitude, -(45 + 30 / 60.0 + 50 / 6000.0));
    EXPECT_EQ(w.longitude, -(122 + 12 / 60.0 + 30 / 6000.0));
    EXPECT_STREQ(w.ident, "12345");
    // Only slot 1 changes: K and M keep their idents.
    EXPECT_EQ(gps_test::plan_idents(plan, 3), "K1M");
}

TEST(EditBuffer, LoadFormatsTheWaypointAndCleansItsIdent) {
    Waypoint w{.latitude = 47.5, .longitude = -122.25, .ident = {}};
    std::memcpy(w.ident, "A\x01\xB0" "B", 5);
    WaypointEdit edit{.cursor = 0, .buffer = {}};
    // Filling with '?' first shows that the load writes every one of the 22 bytes, the terminating
    // NUL included.
    std::memset(edit.buffer, '?', sizeof edit.buffer);
    // 47.5 becomes N, 047, 30 and 00. -122.25 becomes W, 122, 15 and 00. The control byte \x01 and
    // the high byte \xB0 become spaces, and the name field is padded to five characters.
    load_edit_buffer(edit, w);
    EXPECT_EQ(std::string(edit.buffer, 22), std::string("N0473000W1221500A  B \0", 22))
        << "a control byte, a high byte and the positions past the ident become spaces";
}

// Degrees too wide for their field keep the buffer's 21 characters.
TEST(EditBuffer, LoadOfADamagedCoordinateStaysWithinTheBuffer) {
    // Both values are too large for their degree fields, so the formatted degrees overflow their
    // width.
    const Waypoint w{.latitude = -1e300, .longitude = 12345.5, .ident = "K"};
    WaypointEdit edit{.cursor = 0, .buffer = {}};
    load_edit_buffer(edit, w);
    EXPECT_EQ(std::strlen(edit.buffer), 21u);
    // Only the first 16 characters are pinned here. The name field after them still holds the
    // ident padded with spaces, and the total stays at 21.
    EXPECT_EQ(std::string(edit.buffer, 16), "S021474836472147") << "the first 16 formatted characters";
    EXPECT_EQ(std::string(edit.buffer + 16), "K    ");
}

// The outer knob's cursor: position 1 is never under it, and it wraps.
TEST(EditCursor, PassesOverPositionOneAndWraps) {
    struct Row {
        std::int32_t from, step, to;
    };
    // 0 stepping +1 lands on 2 because position 1 is skipped, and 2 stepping -1 returns to 0. 0
    // stepping -1 wraps to 20, and 20 stepping +1 wraps to 0. 7 stepping +1 is an ordinary step to
    // 8.
    for (const Row& row : {Row{0, +1, 2}, Row{2, -1, 0}, Row{0, -1, 20}, Row{20, +1, 0}, Row{7, +1, 8}}) {
        WaypointEdit edit{.cursor = row.from, .buffer = {}};
        step_edit_cursor(edit, row.step);
        EXPECT_EQ(edit.cursor, row.to) << row.from << " " << row.step;
    }
}

}  // namespace
