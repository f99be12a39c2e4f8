// The GPS navigator driven as the pilot does: its buttons and knob halves
// clicked through the stand-in host, its three lines read after an update,
// its plan stored in the stand-in registry before the start and read back
// after the kill.
//
//     start_with_plan({"K", "L", "M"});
//     press(Button::prg);
//     turn(Half::right, outer);
//     EXPECT_EQ(lines(), (Lines{" MODIFY WAYPOINT:", "   #3  OF 3    ", "ENT=OK CLR=CANCEL"}));
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/tokens.h"
#include "tests/gps/registry_text.h"
#include "tests/support/gauge_fixture.h"

namespace gps_test {

using Lines = std::array<std::string, 3>;

enum class Button { pos, nav, prg, cpl, clr, ent, brt };
enum class Half { left, right };

// A point inside each control's area.
struct Point {
    int x, y;
};
constexpr Point button_points[] = {{120, 145}, {190, 145}, {320, 145}, {380, 145}, {40, 70}, {450, 70}, {440, 20}};
constexpr Point knob_points[] = {{430, 120}, {480, 120}};

constexpr FLAGS32 inner = MOUSE_LEFTSINGLE;
constexpr FLAGS32 outer = MOUSE_RIGHTSINGLE;

// A button pressed, or a knob half turned by one step (inner or outer), on
// the native library or the Windows file.
template <class Access>
auto press(host::LoadedGauge<Access>& gps, Button button) {
    const Point p = button_points[static_cast<int>(button)];
    return gps.click(p.x, p.y, MOUSE_LEFTSINGLE);
}
template <class Access>
auto turn(host::LoadedGauge<Access>& gps, Half half, FLAGS32 knob) {
    const Point p = knob_points[static_cast<int>(half)];
    return gps.click(p.x, p.y, knob);
}

// A waypoint as the registry keeps it.
struct StoredWaypoint {
    std::string ident;
    double latitude = 0.0;
    double longitude = 0.0;
};

// A table case's test name: its description.
inline constexpr auto description_name = [](const auto& info) { return std::string(info.param.description); };

// The host's units for a position in degrees.
inline double latitude_units(double degrees) { return degrees * 5000875 / 45; }
inline double longitude_units(double degrees) { return degrees / 360 * 1e8 * 2814750; }

class GpsPanel : public gauge_test::GaugeTest {
protected:
    void start_with_plan(const std::vector<StoredWaypoint>& plan, std::vector<std::string> host_values = {}) {
        std::vector<std::string> values{plan_int("ActWp", static_cast<std::int32_t>(plan.size()) - 1)};
        for (std::size_t i = 0; i < plan.size(); ++i) {
            values.push_back(plan_double("Lat" + std::to_string(i), plan[i].latitude));
            values.push_back(plan_double("Lon" + std::to_string(i), plan[i].longitude));
            values.push_back(plan_text("ID" + std::to_string(i), plan[i].ident));
        }
        write_registry(values, host_values.empty() ? std::nullopt : std::optional(host_values));
        load_and_start("QZV_Varnel.GPS");
    }
    // Waypoints named by the letters, one letter each.
    void start_with_letters(const std::string& letters) {
        std::vector<StoredWaypoint> plan;
        for (std::size_t i = 0; i < letters.size(); ++i)
            plan.push_back({.ident = std::string(1, letters[i]), .latitude = 10.0 + i, .longitude = -20.0 - i});
        start_with_plan(plan);
    }

    void press(Button button) { gps_test::press(*gauge, button); }
    void turn(Half half, FLAGS32 flags, int times = 1) {
        for (int i = 0; i < times; ++i) gps_test::turn(*gauge, half, flags);
    }

    // The three lines after the next update.
    Lines lines() {
        update();
        return {text(0), text(1), text(2)};
    }

    // The plan the registry holds after the kill: each waypoint's ident.
    std::vector<std::string> stored_idents() {
        gauge->kill();
        const std::int32_t last_index = stored_last_index();
        std::vector<std::string> idents;
        for (std::int32_t i = 0; i <= last_index && i < 40; ++i) {
            const auto id = stored(("ID" + std::to_string(i)).c_str());
            idents.push_back(id ? std::string(reinterpret_cast<const char*>(id->data())) : "(none)");
        }
        return idents;
    }
    // "ActWp" as stored; 6878 when missing.
    std::int32_t stored_last_index() {
        const auto last = stored("ActWp");
        std::int32_t value = 6878;
        if (last && last->size() == 4) std::memcpy(&value, last->data(), 4);
        return value;
    }
};

}  // namespace gps_test
