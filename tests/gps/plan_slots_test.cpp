// The plan's slot operations: a waypoint's latitude, longitude and ident
// move together.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gps/plan_slots.h"
#include "tests/gps/plan_builder.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;
using gps_test::plan_idents;
using gps_test::plan_of;

// Each case builds a plan from `before`, runs `operation` on it, and compares the idents of only
// the first after.size() slots, so slots past `after` are not checked.
struct SlotCase {
    std::string description;
    std::string before;  // one letter per waypoint, slots 0.. in order
    std::function<void(FlightPlan&)> operation;
    std::string after;  // slots 0..after.size() - 1
};

// Thirty-two letters, one per slot, so slot 31 holds 'f' and the full-plan cases reach the last
// slot.
constexpr const char* full_plan = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";

// A plain function converts to the `operation` field in the same way the lambdas of the shift
// factories do.
void reverse(FlightPlan& plan) { plan_reverse(plan); }
// `at` is captured by value, so the returned operation stays valid after slot_cases has returned.
std::function<void(FlightPlan&)> shift_right(std::int32_t at) {
    return [at](FlightPlan& plan) { plan_shift_right(plan, at); };
}
std::function<void(FlightPlan&)> shift_left(std::int32_t at) {
    return [at](FlightPlan& plan) { plan_shift_left(plan, at); };
}

// Opening a slot copies rather than blanks it: shift_right(2) on KLMN moves M and N up one slot
// and leaves slot 2's old M in place, giving KLMMN. On the full plan, shift_left(1) leaves 'f' in
// slot 31 as well as moving it to slot 30 ("...eff"), while shift_right(2) drops 'f' and slot 31
// takes 'e'.
std::vector<SlotCase> slot_cases() {
    return {
        {"reverse five", "KLMNP", reverse, "PNMLK"},
        {"reverse four", "KLMN", reverse, "NMLK"},
        {"reverse one changes nothing", "K", reverse, "K"},
        {"reverse an empty plan changes nothing", "", reverse, ""},
        {"shift right at 2 opens slot 2", "KLMN", shift_right(2), "KLMMN"},
        {"shift left at 1 closes slot 1", "KLMN", shift_left(1), "KMN"},
        // A full plan: slot 31 keeps its content going left, is lost going right.
        {"full plan shift left at 1", full_plan, shift_left(1), "ACDEFGHIJKLMNOPQRSTUVWXYZabcdeff"},
        {"full plan shift right at 2", full_plan, shift_right(2), "ABCCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
        {"shift right at 31 moves nothing", full_plan, shift_right(31), full_plan},
    };
}

class PlanSlots : public testing::TestWithParam<SlotCase> {};

TEST_P(PlanSlots, MoveWholeWaypoints) {
    const SlotCase& c = GetParam();
    FlightPlan plan = plan_of(c.before);
    c.operation(plan);
    // plan_idents reads one ident character per slot for as many slots as the expected string has.
    EXPECT_EQ(plan_idents(plan, c.after.size()), c.after);
    // Each slot still holds its ident's own position.
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        // Positions come from each slot's own ident via latitude_of and longitude_of, so an
        // operation that moved idents without their coordinates fails here even when the ident
        // check passes.
        const Waypoint& w = plan.waypoints[i];
        EXPECT_EQ(w.latitude, gps_test::latitude_of(w.ident[0])) << i;
        EXPECT_EQ(w.longitude, gps_test::longitude_of(w.ident[0])) << i;
    }
}

// No name generator is given, so the cases are named by their index.
INSTANTIATE_TEST_SUITE_P(Operations, PlanSlots, testing::ValuesIn(slot_cases()));

TEST(PlanSlotsClear, ClearsPositionsOfEverySlotAndKeepsIdents) {
    FlightPlan plan = plan_of("KLMN");
    // Slot 31 is set beyond the four built waypoints, so the test shows the clear reaches every
    // slot and not only the filled ones.
    plan.waypoints[31] = {.latitude = 5.0, .longitude = 6.0, .ident = "Z"};
    plan_clear_positions(plan);
    // The loop covers every slot in plan.waypoints, including the empty ones between slot 3 and
    // slot 31.
    for (const Waypoint& w : plan.waypoints) {
        EXPECT_EQ(w.latitude, 0.0);
        EXPECT_EQ(w.longitude, 0.0);
    }
    EXPECT_EQ(plan_idents(plan, 4), "KLMN");
    // The idents survive as well, both in the built slots and in the hand-set last slot.
    EXPECT_STREQ(plan.waypoints[31].ident, "Z");
}

}  // namespace
