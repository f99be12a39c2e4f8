// The plan the GPS saves at its kill, through the stand-in host as the real
// host calls it: the kill routine's 2 + 3n writes are one registry batch,
// so a process that dies right before or right after any file call of the
// host's run, or a write that fails, leaves the old plan or the new one,
// whole; never a mix of the two.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry_testing.h"
#include "tests/gps/gps_panel.h"
#include "tests/support/case_printing.h"
#include "tests/support/scratch_dir.h"

namespace {

using gauge_test::PrintTo;
using gps_test::Button;
using gps_test::Half;
using gps_test::StoredWaypoint;
using platform::registry_testing::FileCall;

const std::vector<StoredWaypoint> old_plan = {
    {"K", 10.0, -20.0}, {"L", 11.0, -21.0}, {"M", 12.0, -22.0}, {"N", 13.0, -23.0}, {"P", 14.0, -24.0}};

std::vector<StoredWaypoint> reversed(std::vector<StoredWaypoint> plan) { return {plan.rbegin(), plan.rend()}; }

const std::vector<StoredWaypoint> loaded_plan = {{"KSEA ", 47.5, -122.25}, {"KPDX ", 45.5, -122.5}};

struct CrashCase {
    std::string description;
    std::vector<StoredWaypoint> new_plan;
    int menu_item;  // the flight-plan menu's item the pilot runs: steps after ADD
};

// The plan the registry holds now, as another process would load it.
std::vector<StoredWaypoint> stored_plan() {
    std::vector<StoredWaypoint> plan;
    const auto last = gps_test::stored("ActWp");
    std::int32_t last_index = -1;
    if (last && last->size() == 4) std::memcpy(&last_index, last->data(), 4);
    for (std::int32_t i = 0; i <= last_index && i < 32; ++i) {
        const std::string n = std::to_string(i);
        StoredWaypoint w{.ident = "(none)", .latitude = 6878.0, .longitude = 6878.0};
        if (const auto id = gps_test::stored(("ID" + n).c_str())) w.ident = reinterpret_cast<const char*>(id->data());
        if (const auto lat = gps_test::stored(("Lat" + n).c_str()); lat && lat->size() == 8)
            std::memcpy(&w.latitude, lat->data(), 8);
        if (const auto lon = gps_test::stored(("Lon" + n).c_str()); lon && lon->size() == 8)
            std::memcpy(&w.longitude, lon->data(), 8);
        plan.push_back(w);
    }
    return plan;
}

bool same(const std::vector<StoredWaypoint>& a, const std::vector<StoredWaypoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.ident == y.ident && x.latitude == y.latitude && x.longitude == y.longitude;
    });
}

std::string listed(const std::vector<StoredWaypoint>& plan) {
    std::string out;
    for (const auto& w : plan) out += w.ident + "(" + std::to_string(w.latitude) + "," + std::to_string(w.longitude) + ") ";
    return out;
}

// The file call at which the child process dies: counting the moments right
// before and right after each file call, from 1.
int dying_point = 0;
int points_passed = 0;
constexpr int died = 3;

void die_at_the_point(FileCall, bool) {
    if (++points_passed == dying_point) ::_exit(died);
}

class PlanCrash : public gps_test::GpsPanel, public testing::WithParamInterface<CrashCase> {
protected:
    void SetUp() override {
        const std::filesystem::path folder = gauge_test::scratch_dir();
        std::ofstream(folder / "navpak.prg") << "KSEA\nSeattle\nW122 15\nN47 30\nKPDX\nPortland\nW122 30\nN45 30\n";
        start_with_plan(old_plan, {gps_test::value_line("Path", folder.c_str(), folder.string().size() + 1, 1)});
    }
    // The pilot runs the case's menu item; the host kills the gauge.
    void change_and_kill() {
        press(Button::prg);
        turn(Half::right, gps_test::outer, GetParam().menu_item);
        press(Button::ent);
        gauge->kill();
    }
};

TEST_P(PlanCrash, AProcessDyingAtAnyFileCallLeavesTheOldPlanOrTheNew) {
    const CrashCase& c = GetParam();
    int old_plans = 0, new_plans = 0;
    for (dying_point = 1;; ++dying_point) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            points_passed = 0;
            platform::registry_testing::around_file_calls(die_at_the_point);
            change_and_kill();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "at point " << dying_point;
        const auto plan = stored_plan();
        if (same(plan, old_plan)) {
            ++old_plans;
        } else if (same(plan, c.new_plan)) {
            ++new_plans;
        } else {
            ADD_FAILURE() << "dying at point " << dying_point << " left " << listed(plan);
        }
        if (WEXITSTATUS(status) == 0) break;  // the run ended before the point: every point was tried
    }
    std::printf("%s: died at each of %d points: the old plan after %d, the new one after %d; then the whole run\n",
                c.description.c_str(), dying_point - 1, old_plans, new_plans - 1);
    EXPECT_GT(old_plans, 0);
    EXPECT_EQ(new_plans, 4) << "dying right after the rename, right before and after the folder's sync, "
                               "and the whole run";
}

// A write that fails (a full disk) leaves the old plan whole; the host says
// so in one line naming the file.
TEST_P(PlanCrash, AFailedWriteLeavesTheOldPlanAndTheHostSaysSo) {
    platform::registry_testing::fail_file_call(FileCall::write, 1, ENOSPC);
    testing::internal::CaptureStderr();
    change_and_kill();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(same(stored_plan(), old_plan)) << listed(stored_plan());
    EXPECT_NE(said.find("stand-in host: " + registry.file().string()), std::string::npos) << said;
    EXPECT_NE(said.find(std::strerror(ENOSPC)), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanCrash,
                         testing::Values(CrashCase{"Reverse", reversed(old_plan), 4},
                                         CrashCase{"LoadAShorterPlan", loaded_plan, 5}),
                         gauge_test::description_of<CrashCase>);

}  // namespace
