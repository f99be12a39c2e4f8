// The plan store's registry side as plain functions over the stand-in
// registry: what a load makes of every stored shape, what a save writes and
// leaves, failed calls, and a save cut short before its rename.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "gps/gps_gauge.h"
#include "gps/plan_registry.h"
#include "platform/registry_testing.h"
#include "tests/gps/plan_builder.h"
#include "tests/gps/recording_services.h"
#include "tests/gps/registry_text.h"
#include "tests/support/case_printing.h"
#include "tests/support/fresh_registry.h"

namespace {

// The gauge's own state, back at its load value in each fixture.
GpsState& state = gps_state();

using gauge_test::PrintTo;
using gps_test::plan_double;
using gps_test::plan_int;
using gps_test::plan_text;
using gps_test::stored;
using gps_test::value_line;
using platform::registry_testing::Call;

// NaN and the infinities are stored as coordinates below, to show that a load turns each of them
// into 0.0.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

class PlanRegistry : public testing::Test {
protected:
    void SetUp() override { gps_test::reset_gps_state(); }
    void TearDown() override { EXPECT_EQ(platform::registry_testing::open_keys(), 0) << "a key left open"; }
    gauge_test::FreshRegistry registry;
};

// --- Load ----------------------------------------------------------------------

struct Slot {
    // One expected waypoint after a load: its slot index and the three fields, compared exactly.
    std::int32_t index;
    double latitude, longitude;
    std::string ident;
};

// A stored registry shape and what a load must make of it; slots not listed are checked only when
// they lie past last_index.
struct LoadCase {
    std::string description;
    std::optional<std::vector<std::string>> values;  // none: no key
    std::int32_t last_index;
    std::int32_t brightness;
    std::vector<Slot> slots;
};

// Writes ActWp, then, for each slot up to last but below 40, Lat i+0.5, Lon -i-0.25 and ident W
// followed by i, then the extra lines after everything else. For example, last 2 gives 1 + 3 x 3 =
// 10 lines before the extras.
std::vector<std::string> plan_of(std::int32_t last, std::vector<std::string> extra = {}) {
    std::vector<std::string> lines = {plan_int("ActWp", last)};
    for (std::int32_t i = 0; i <= last && i < 40; ++i) {
        lines.push_back(plan_double("Lat" + std::to_string(i), i + 0.5));
        lines.push_back(plan_double("Lon" + std::to_string(i), -i - 0.25));
        lines.push_back(plan_text("ID" + std::to_string(i), "W" + std::to_string(i)));
    }
    lines.insert(lines.end(), extra.begin(), extra.end());
    return lines;
}

// Puts ActWp 0 first, so a load reads slot 0 only.
std::vector<std::string> one_waypoint(std::vector<std::string> values) {
    values.insert(values.begin(), plan_int("ActWp", 0));
    return values;
}

Slot stored_slot(std::int32_t i) { return {i, i + 0.5, -i - 0.25, "W" + std::to_string(i)}; }

std::vector<LoadCase> load_cases() {
    // ActWp must be four bytes of any type. Two bytes or the sentinel mean no plan, negatives mean
    // empty, and anything above 31 is cut to 31. Coordinates must be eight bytes of any type; NaN,
    // infinity and 6878.0 read as 0.0, while 1e300 and 189.99 are kept. An ident longer than seven
    // bytes reads empty; seven bytes without a NUL keep six, and a too-long ident empties only its
    // own slot.
    const char seven_no_nul[] = {'A', 'B', 'C', 'D', 'E', 'F', 'G'};
    const char two_no_nul[] = {'A', 'B'};
    const std::int32_t sentinel = 6878;
    const std::int16_t two_bytes = 4;
    double text_as_double = 0.0;
    // Copies the seven letters and their NUL, eight bytes in all, into a double; a load must
    // produce the same value from these bytes stored as text.
    std::memcpy(&text_as_double, "1234567", sizeof text_as_double);
    return {
        {"no key at all", std::nullopt, -1, 0, {}},
        {"a key without ActWp", std::vector<std::string>{plan_double("Lat0", 1.0)}, -1, 0, {}},
        {"ActWp 6878 is no plan", plan_of(2, {plan_int("ActWp", sentinel)}), -1, 0, {}},
        {"ActWp of two bytes is no plan", std::vector<std::string>{value_line("ActWp", &two_bytes, 2)}, -1, 0, {}},
        {"ActWp -1 is empty", plan_of(-1), -1, 0, {}},
        {"ActWp 4 with Lat2 missing", plan_of(4), 4, 0, {stored_slot(0), stored_slot(4)}},
        {"ActWp 31 is full", plan_of(31), 31, 0, {stored_slot(0), stored_slot(31)}},
        {"ActWp 40 keeps 32 slots", plan_of(40), 31, 0, {stored_slot(31)}},
        {"ActWp -5 is empty", plan_of(-5), -1, 0, {}},
        {"ActWp as a dword is taken by its size", std::vector<std::string>{"\"ActWp\"=dword:00000000",
                                                                              plan_double("Lat0", 3.0)},
         0, 0, {{0, 3.0, 0.0, ""}}},

        // Brightness: exactly 1 is bright.
        {"Brite 1", std::vector<std::string>{plan_int("Brite", 1)}, -1, 1, {}},
        {"Brite 2", std::vector<std::string>{plan_int("Brite", 2)}, -1, 0, {}},
        {"Brite -1", std::vector<std::string>{plan_int("Brite", -1)}, -1, 0, {}},
        {"Brite 6878", std::vector<std::string>{plan_int("Brite", sentinel)}, -1, 0, {}},

        // Coordinates.
        {"missing coordinates read 0.0", one_waypoint({plan_text("ID0", "K")}), 0, 0, {{0, 0.0, 0.0, "K"}}},
        {"6878.0 reads 0.0", one_waypoint({plan_double("Lat0", 6878.0), plan_double("Lon0", 6878.0)}), 0, 0,
         {{0, 0.0, 0.0, ""}}},
        {"not a number reads 0.0", one_waypoint({plan_double("Lat0", nan), plan_double("Lon0", -nan)}), 0, 0,
         {{0, 0.0, 0.0, ""}}},
        {"infinities read 0.0", one_waypoint({plan_double("Lat0", infinity), plan_double("Lon0", -infinity)}), 0, 0,
         {{0, 0.0, 0.0, ""}}},
        {"1e300 and 189.99 kept", one_waypoint({plan_double("Lat0", 1e300), plan_double("Lon0", 189.99)}), 0, 0,
         {{0, 1e300, 189.99, ""}}},
        {"a coordinate of four bytes reads 0.0", one_waypoint({plan_int("Lat0", 7), plan_double("Lon0", 2.0)}), 0,
         0, {{0, 0.0, 2.0, ""}}},
        {"a coordinate stored as text is taken by its size",
         one_waypoint({value_line("Lat0", "1234567", 8, 1)}), 0, 0, {{0, text_as_double, 0.0, ""}}},

        // Idents.
        {"ident of 7 bytes with its NUL", one_waypoint({plan_text("ID0", "ABCDEF")}), 0, 0, {{0, 0.0, 0.0, "ABCDEF"}}},
        {"ident of 7 bytes without a NUL keeps 6", one_waypoint({value_line("ID0", seven_no_nul, 7, 1)}), 0, 0,
         {{0, 0.0, 0.0, "ABCDEF"}}},
        {"ident of 8 bytes is empty", one_waypoint({plan_text("ID0", "ABCDEFG")}), 0, 0, {{0, 0.0, 0.0, ""}}},
        {"ident of another type and no NUL", one_waypoint({value_line("ID0", two_no_nul, 2)}), 0, 0,
         {{0, 0.0, 0.0, "AB"}}},
        {"ID5 longer than 7 bytes empties waypoint 6 only", plan_of(6, {plan_text("ID5", "TOOLONGNAME")}), 6, 0,
         {stored_slot(4), {5, 5.5, -5.25, ""}, stored_slot(6)}},
    };
}

class PlanLoad : public PlanRegistry, public testing::WithParamInterface<LoadCase> {};

TEST_P(PlanLoad, FromTheStoredValues) {
    const LoadCase& c = GetParam();
    std::optional<std::vector<std::string>> values = c.values;
    // This case alone drops the Lat2 line after building, so slot 2 reads latitude 0.0 while its
    // longitude and ident still load.
    if (c.description == "ActWp 4 with Lat2 missing")
        std::erase_if(*values, [](const std::string& line) { return line.starts_with("\"Lat2\""); });
    gps_test::write_registry(values);
    state.flight_plan = gps_test::plan_of("XYZ");  // leftovers the reset clears
    state.flight_plan.active_index = 2;
    // The reset must clear the leftover XYZ plan and active index 2 before loading, so every case
    // also checks that active_index comes back as 0.
    reset_and_load_plan(state.flight_plan, state.brightness);
    EXPECT_EQ(state.flight_plan.last_index, c.last_index);
    EXPECT_EQ(state.flight_plan.active_index, 0);
    EXPECT_EQ(state.brightness, c.brightness);
    for (const Slot& s : c.slots) {
        const Waypoint& w = state.flight_plan.waypoints[s.index];
        EXPECT_EQ(w.latitude, s.latitude) << s.index;
        EXPECT_EQ(w.longitude, s.longitude) << s.index;
        EXPECT_EQ(std::string(w.ident), s.ident) << s.index;
    }
    if (c.description == "ActWp 4 with Lat2 missing") {
        EXPECT_EQ(state.flight_plan.waypoints[2].latitude, 0.0);
        EXPECT_EQ(state.flight_plan.waypoints[2].longitude, -2.25);
        EXPECT_STREQ(state.flight_plan.waypoints[2].ident, "W2");
    }
    // Every slot past last_index must be empty, whatever the registry held beyond it or the
    // leftovers held there.
    for (std::int32_t i = state.flight_plan.last_index + 1; i < plan_slot_count; ++i) {
        EXPECT_STREQ(state.flight_plan.waypoints[i].ident, "") << i;
        EXPECT_EQ(state.flight_plan.waypoints[i].latitude, 0.0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, PlanLoad, testing::ValuesIn(load_cases()));

TEST_F(PlanRegistry, ReadersNeverCreateTheKey) {
    reset_and_load_plan(state.flight_plan, state.brightness);
    // Loading from an empty registry must not create the plan key: no file with ActWp appears, and
    // opening the key still fails afterwards.
    EXPECT_FALSE(std::filesystem::exists(registry.file()) && stored("ActWp"));
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Quorvane\\Gauges\\VRNLGPS\\Plan0", 0, KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
}

TEST_F(PlanRegistry, ReadersGiveTheSentinelWhenTheKeyWillNotOpen) {
    gps_test::write_registry(plan_of(0));
    // A failed open makes both readers return 6878; the string reader also empties the caller's
    // buffer, seeded with JUNK here. The next read, with opens working, returns 0 and the stored
    // W0.
    platform::registry_testing::fail_call(Call::open, 1, ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg_read_int("ActWp"), 6878);
    char ident[7] = "JUNK";
    platform::registry_testing::fail_call(Call::open, 2, ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg_read_string("ID0", ident), 6878);
    EXPECT_STREQ(ident, "");
    EXPECT_EQ(reg_read_string("ID0", ident), 0);
    EXPECT_STREQ(ident, "W0");
}

// --- Save --------------------------------------------------------------------------

TEST_F(PlanRegistry, AnEmptyPlanWritesActWpAndBriteOnly) {
    // A reset plan has last_index -1 and brightness 0, so the save writes only these two four-byte
    // binary values and no slot values.
    save_plan_to_registry(state.flight_plan, state.brightness);
    DWORD type = 0;
    EXPECT_EQ(stored("ActWp", &type), gps_test::bytes_of<std::int32_t>(-1));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(stored("Brite"), gps_test::bytes_of<std::int32_t>(0));
    EXPECT_FALSE(stored("Lat0"));
    EXPECT_FALSE(stored("ID0"));
}

TEST_F(PlanRegistry, SavesSlotsUpToTheLastAndLeavesStaleOnes) {
    // Saving a two-slot plan over a stored 20-slot one rewrites ActWp, Brite and slots 0 and 1
    // only; slots 2 to 19 stay, coordinates as binary and idents as REG_SZ.
    gps_test::write_registry(plan_of(19));
    state.flight_plan = gps_test::plan_of("KL");
    state.brightness = 1;
    save_plan_to_registry(state.flight_plan, state.brightness);
    DWORD type = 0;
    EXPECT_EQ(stored("ActWp"), gps_test::bytes_of<std::int32_t>(1));
    EXPECT_EQ(stored("Brite"), gps_test::bytes_of<std::int32_t>(1));
    EXPECT_EQ(stored("Lat1", &type), gps_test::bytes_of(gps_test::latitude_of('L')));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(stored("Lon1"), gps_test::bytes_of(gps_test::longitude_of('L')));
    EXPECT_EQ(stored("ID1", &type), gps_test::bytes_of_text("L"));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored("Lat2"), gps_test::bytes_of(2.5)) << "stale";
    EXPECT_EQ(stored("ID19"), gps_test::bytes_of_text("W19")) << "stale";
    state.flight_plan = {};
    // Reloading stops at the new ActWp of 1, so the stale slots never reach the plan.
    reset_and_load_plan(state.flight_plan, state.brightness);
    EXPECT_EQ(state.flight_plan.last_index, 1);
    EXPECT_EQ(gps_test::plan_idents(state.flight_plan, 2), "KL");
    EXPECT_STREQ(state.flight_plan.waypoints[2].ident, "") << "stale slots are never read";
}

TEST_F(PlanRegistry, AFailedWriteIsSkipped) {
    state.flight_plan = gps_test::plan_of("K");
    // The save carries on after a failed set or create: the later Lon0 and ID0 still land, and
    // only the failed values are missing.
    platform::registry_testing::fail_call(Call::set, 2, ERROR_ACCESS_DENIED);  // Brite
    platform::registry_testing::fail_call(Call::create, 3, ERROR_ACCESS_DENIED);  // Lat0
    save_plan_to_registry(state.flight_plan, state.brightness);
    EXPECT_EQ(stored("ActWp"), gps_test::bytes_of<std::int32_t>(0));
    EXPECT_FALSE(stored("Brite"));
    EXPECT_FALSE(stored("Lat0"));
    EXPECT_EQ(stored("Lon0"), gps_test::bytes_of(gps_test::longitude_of('K')));
    EXPECT_EQ(stored("ID0"), gps_test::bytes_of_text("K"));
    EXPECT_EQ(gps_test::plan_idents(state.flight_plan, 1), "K") << "the plan in memory is unchanged";
}

// Another process, loading from the file alone, finds the same plan.
TEST_F(PlanRegistry, AnotherProcessReadsTheSavedPlanBack) {
    state.flight_plan = gps_test::plan_of("KLM");
    // Slot 1's latitude is set to -33.5, so the child checks a value that is not derived from its
    // letter.
    state.flight_plan.waypoints[1].latitude = -33.5;
    state.brightness = 1;
    save_plan_to_registry(state.flight_plan, state.brightness);
    // The EXPECT_EXIT child clears plan and brightness, loads from the stored file alone, and
    // exits 0 only if every checked value matches.
    EXPECT_EXIT(
        {
            state.flight_plan = {};
            state.brightness = 0;
            reset_and_load_plan(state.flight_plan, state.brightness);
            const bool same = state.flight_plan.last_index == 2 && gps_test::plan_idents(state.flight_plan, 3) == "KLM" &&
                              state.flight_plan.waypoints[1].latitude == -33.5 && state.brightness == 1;
            std::_Exit(same ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A save cut short after its temporary file, before the rename, leaves the
// old file whole.
TEST_F(PlanRegistry, ASaveStoppedBeforeTheRenameLeavesTheOldPlan) {
    gps_test::write_registry(plan_of(2));
    state.flight_plan = gps_test::plan_of("KLMNP");
    // The hook set before the rename exits with 3, so the five-slot save stops after writing its
    // temporary file.
    EXPECT_EXIT(
        {
            platform::registry_testing::before_rename([] { std::_Exit(3); });
            save_plan_to_registry(state.flight_plan, state.brightness);
        },
        testing::ExitedWithCode(3), "");
    // Back in the parent, the load still finds the three old slots, W2 at latitude 2.5, not the
    // five-letter plan.
    reset_and_load_plan(state.flight_plan, state.brightness);
    EXPECT_EQ(state.flight_plan.last_index, 2);
    EXPECT_STREQ(state.flight_plan.waypoints[2].ident, "W2");
    EXPECT_EQ(state.flight_plan.waypoints[2].latitude, 2.5);
}

// --- The README's example ------------------------------------------------------

// The README's registry file example: its first fenced block that begins
// with the REGEDIT4 line, without the fences.
std::string readme_registry_example() {
    // Each fence line toggles inside and clears the block. A closing fence returns the block only
    // if it starts with REGEDIT4; otherwise scanning goes on. With no such block, or no readable
    // README, the result is an empty string.
    std::ifstream in(README_FILE);
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.starts_with("```")) {
            if (inside && block.starts_with("REGEDIT4\n")) return block;
            inside = !inside;
            block.clear();
        } else if (inside) {
            block += line + "\n";
        }
    }
    return {};
}

// The plan key's section of a registry file, its lines ending in LF.
std::string plan_section_of(const std::string& text) {
    std::istringstream in(text);
    std::string line, section;
    bool inside = false;
    while (std::getline(in, line)) {
        // Stripping CR lets CRLF and LF files compare equal. Each line starting with [ opens or
        // closes the section, and blank lines are dropped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) inside = line == gps_test::plan_section;
        if (inside && !line.empty()) section += line + "\n";
    }
    return section;
}

// The README shows the plan as the GPS keeps it: the GPS loads its two
// waypoints, and saving them writes the same values.
TEST_F(PlanRegistry, TheReadmesExampleIsThePlanTheGpsKeeps) {
    const std::string example = readme_registry_example();
    ASSERT_FALSE(example.empty()) << "no REGEDIT4 block in " << README_FILE;
    // The example becomes the registry file byte for byte before the load.
    std::ofstream(registry.file(), std::ios::binary) << example;
    reset_and_load_plan(state.flight_plan, state.brightness);
    EXPECT_EQ(state.flight_plan.last_index, 1);
    EXPECT_EQ(state.brightness, 1);
    // Exact comparisons: the loaded doubles must be the very values the example holds, and the
    // idents keep their trailing space.
    EXPECT_EQ(state.flight_plan.waypoints[0].latitude, 47.449);
    EXPECT_EQ(state.flight_plan.waypoints[0].longitude, -122.309);
    EXPECT_STREQ(state.flight_plan.waypoints[0].ident, "KSEA ");
    EXPECT_EQ(state.flight_plan.waypoints[1].latitude, 45.589);
    EXPECT_EQ(state.flight_plan.waypoints[1].longitude, -122.598);
    EXPECT_STREQ(state.flight_plan.waypoints[1].ident, "KPDX ");

    // Saved into an empty registry, the plan key holds the same lines (the
    // file also names the key's parents, made with it).
    std::filesystem::remove(registry.file());
    // Removing the file makes the save start from an empty registry, so the only plan lines are
    // the ones the save writes.
    save_plan_to_registry(state.flight_plan, state.brightness);
    std::stringstream saved;
    saved << std::ifstream(registry.file(), std::ios::binary).rdbuf();
    // Guards that the example has a plan section at all, so the comparison cannot pass on two
    // empty strings.
    EXPECT_NE(plan_section_of(example), "");
    EXPECT_EQ(plan_section_of(saved.str()), plan_section_of(example));
}

}  // namespace
