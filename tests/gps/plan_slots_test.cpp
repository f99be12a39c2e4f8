// The plan's slot operations: a waypoint's latitude, longitude and ident
// move together.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gps/plan_store.h"
#include "tests/gps/plan_builder.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;
using gps_test::plan_idents;
using gps_test::set_plan;

struct SlotCase {
    std::string description;
    std::string before;  // one letter per waypoint, slots 0.. in order
    std::function<void()> operation;
    std::string after;  // slots 0..after.size() - 1
};

constexpr const char* full_plan = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";

std::vector<SlotCase> slot_cases() {
    return {
        {"reverse five", "KLMNP", [] { plan_reverse(); }, "PNMLK"},
        {"reverse four", "KLMN", [] { plan_reverse(); }, "NMLK"},
        {"reverse one changes nothing", "K", [] { plan_reverse(); }, "K"},
        {"reverse an empty plan changes nothing", "", [] { plan_reverse(); }, ""},
        {"shift right at 2 opens slot 2", "KLMN", [] { plan_shift_right(2); }, "KLMMN"},
        {"shift left at 1 closes slot 1", "KLMN", [] { plan_shift_left(1); }, "KMN"},
        // A full plan: slot 31 keeps its content going left, is lost going right.
        {"full plan shift left at 1", full_plan, [] { plan_shift_left(1); }, "ACDEFGHIJKLMNOPQRSTUVWXYZabcdeff"},
        {"full plan shift right at 2", full_plan, [] { plan_shift_right(2); }, "ABCCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
        {"shift right at 31 moves nothing", full_plan, [] { plan_shift_right(31); }, full_plan},
    };
}

class PlanSlots : public testing::TestWithParam<SlotCase> {};

TEST_P(PlanSlots, MoveWholeWaypoints) {
    const SlotCase& c = GetParam();
    set_plan(c.before);
    c.operation();
    EXPECT_EQ(plan_idents(c.after.size()), c.after);
    // Each slot still holds its ident's own position.
    for (std::size_t i = 0; i < c.after.size(); ++i) {
        const Waypoint& w = flight_plan.waypoints[i];
        EXPECT_EQ(w.latitude, gps_test::latitude_of(w.ident[0])) << i;
        EXPECT_EQ(w.longitude, gps_test::longitude_of(w.ident[0])) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, PlanSlots, testing::ValuesIn(slot_cases()));

TEST(PlanSlotsClear, ClearsPositionsOfEverySlotAndKeepsIdents) {
    set_plan("KLMN");
    flight_plan.waypoints[31] = {.latitude = 5.0, .longitude = 6.0, .ident = "Z"};
    plan_clear_positions();
    for (const Waypoint& w : flight_plan.waypoints) {
        EXPECT_EQ(w.latitude, 0.0);
        EXPECT_EQ(w.longitude, 0.0);
    }
    EXPECT_EQ(plan_idents(4), "KLMN");
    EXPECT_STREQ(flight_plan.waypoints[31].ident, "Z");
}

}  // namespace
