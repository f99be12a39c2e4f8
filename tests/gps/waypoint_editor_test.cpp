// The waypoint editor's character steps, and a waypoint into the edit
// buffer and back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gps/controls.h"
#include "gps/plan_store.h"
#include "tests/gps/plan_builder.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

// The buffer before, the cursor, the direction, the character after.
struct StepCase {
    const char* description;
    const char* buffer;
    int cursor;
    bool up;
    char after;
};

class EditChar : public testing::TestWithParam<StepCase> {};

TEST_P(EditChar, StepsAlongItsPositionsCycle) {
    const StepCase& c = GetParam();
    ASSERT_EQ(std::strlen(c.buffer), 21u);
    std::memcpy(controls.edit_buffer, c.buffer, 22);
    controls.edit_cursor = c.cursor;
    c.up ? edit_char_up() : edit_char_down();
    EXPECT_EQ(controls.edit_buffer[c.cursor], c.after);
    std::string others(controls.edit_buffer);
    others[c.cursor] = c.buffer[c.cursor];
    EXPECT_EQ(others, c.buffer) << "only the character under the cursor";
}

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
    gps_test::set_plan("KLM");
    std::memcpy(controls.edit_buffer, "S9453050W122123012345", 22);
    controls.edit_index = 1;
    commit_edit_buffer();
    const Waypoint& w = flight_plan.waypoints[1];
    EXPECT_EQ(w.latitude, -(45 + 30 / 60.0 + 50 / 6000.0));
    EXPECT_EQ(w.longitude, -(122 + 12 / 60.0 + 30 / 6000.0));
    EXPECT_STREQ(w.ident, "12345");
    EXPECT_EQ(gps_test::plan_idents(3), "K1M");
}

TEST(EditBuffer, LoadFormatsTheWaypointAndCleansItsIdent) {
    gps_test::set_plan("KLM");
    Waypoint& w = flight_plan.waypoints[2];
    w.latitude = 47.5;
    w.longitude = -122.25;
    std::memcpy(w.ident, "A\x01\xB0" "B", 5);
    controls.edit_index = 2;
    std::memset(controls.edit_buffer, '?', sizeof controls.edit_buffer);
    load_edit_buffer();
    EXPECT_EQ(std::string(controls.edit_buffer, 22), std::string("N0473000W1221500A  B \0", 22))
        << "a control byte, a high byte and the positions past the ident become spaces";
}

// Degrees too wide for their field keep the buffer's 21 characters.
TEST(EditBuffer, LoadOfADamagedCoordinateStaysWithinTheBuffer) {
    gps_test::set_plan("K");
    flight_plan.waypoints[0].latitude = -1e300;
    flight_plan.waypoints[0].longitude = 12345.5;
    controls.edit_index = 0;
    load_edit_buffer();
    EXPECT_EQ(std::strlen(controls.edit_buffer), 21u);
    EXPECT_EQ(std::string(controls.edit_buffer, 16), "S021474836472147") << "the first 16 formatted characters";
    EXPECT_EQ(std::string(controls.edit_buffer + 16), "K    ");
}

}  // namespace
