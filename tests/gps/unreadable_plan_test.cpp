// A stored plan that the GPS cannot read at its first initialize: the
// registry refused the read (a file call failed), or "ActWp" is not 4
// bytes. The GPS shows the empty plan and its kill writes nothing, so the
// stored plan stays byte for byte for a later run that can read it; the
// native library and the Windows file alike.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/guest/machine.h"
#include "host/guest_access.h"
#include "platform/registry_testing.h"
#include "tests/gps/gps_panel.h"
#include "tests/support/case_printing.h"
#include "tests/support/file_text.h"

namespace {

using gauge_test::PrintTo;
using gps_test::Button;
using platform::registry_testing::FileCall;

struct UnreadableCase {
    std::string description;
    std::optional<FileCall> failing;  // the first such call fails with EIO
    std::string last_index_line;      // the stored "ActWp"
    bool windows;
};

const std::string five_waypoints = "\"ActWp\"=hex:04,00,00,00";

std::vector<UnreadableCase> unreadable_cases() {
    const std::vector<UnreadableCase> faults = {
        {"OpenFails", FileCall::open, five_waypoints, false},
        {"FstatFails", FileCall::fstat, five_waypoints, false},
        {"ReadFails", FileCall::read, five_waypoints, false},
        {"ActWpOfThreeBytes", std::nullopt, "\"ActWp\"=hex:04,00,00", false},
        {"ActWpOfEightBytes", std::nullopt, "\"ActWp\"=hex:04,00,00,00,00,00,00,00", false},
    };
    std::vector<UnreadableCase> cases = faults;
    if (!std::string(WINDOWS_GAUGES_DIR).empty())
        for (UnreadableCase c : faults) {
            c.description += "_windows";
            c.windows = true;
            cases.push_back(c);
        }
    return cases;
}

// The emulated machine outlives the host, which unloads its libraries.
struct EmulatedMachine {
    std::optional<guest::Machine> machine;
};

class UnreadablePlan : protected EmulatedMachine,
                       public gps_test::GpsPanel,
                       public testing::WithParamInterface<UnreadableCase> {
protected:
    // The five-waypoint plan with the case's "ActWp".
    std::string stored_text() {
        std::vector<std::string> values{GetParam().last_index_line};
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i);
            values.push_back(gps_test::plan_double("Lat" + n, 40.0 + i));
            values.push_back(gps_test::plan_double("Lon" + n, -120.0 - i));
            values.push_back(gps_test::plan_text("ID" + n, "WPT" + n));
        }
        gps_test::write_registry(values);
        return gauge_test::read_file(registry.file());
    }

    // Start, see the plan page, kill; what the nav page showed.
    template <class Gauge>
    std::string run(Gauge& gps) {
        gps.install();
        if (GetParam().failing) platform::registry_testing::fail_file_call(*GetParam().failing, 1, EIO);
        testing::internal::CaptureStderr();
        gps.initialize();
        testing::internal::GetCapturedStderr();
        gps_test::press(gps, Button::nav);
        update(18);
        const std::string shown = gps.text(1);
        gps.kill();
        return shown;
    }
};

TEST_P(UnreadablePlan, ShowsTheEmptyPlanAndLeavesTheStoredOne) {
    const std::string before = stored_text();
    std::string shown;
    if (GetParam().windows) {
        machine.emplace();
        shown = run(host.load_windows(std::filesystem::path(WINDOWS_GAUGES_DIR) / "QZV_Varnel.GPS.gau"));
    } else {
        shown = run(load("QZV_Varnel.GPS"));
    }
    EXPECT_EQ(shown, "NO FLIGHTPLAN");
    EXPECT_EQ(gauge_test::read_file(registry.file()), before);
}

INSTANTIATE_TEST_SUITE_P(Reads, UnreadablePlan, testing::ValuesIn(unreadable_cases()), gps_test::description_name);

}  // namespace
