// Data file bytes into the navigation data file loader: it never reads
// outside its buffers, always says one of its messages, leaves the plan as
// it was unless it says it loaded, and leaves a plan every part of the
// navigator can use.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gps/nav_data_file.h"
#include "gps/navigation.h"
#include "gps/plan_store.h"
#include "tests/fuzz/gps_invariants.h"

namespace {

// A plan the loader must either keep whole or replace.
void set_old_plan() {
    flight_plan = FlightPlan{.waypoints = {}, .last_index = 1, .active_index = 1};
    flight_plan.waypoints[0] = {.latitude = 1.5, .longitude = -2.5, .ident = "OLD1"};
    flight_plan.waypoints[1] = {.latitude = 3.5, .longitude = -4.5, .ident = "OLD2"};
    coupling.coupled = 1;
}

bool is_loaded_message(const char* text, std::int32_t count) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "LOADED %2d WPTS", count);
    return std::strcmp(text, expected) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    set_old_plan();
    const FlightPlan before = flight_plan;
    gps_message = GpsMessage{.text = {}, .timer = 0};

    std::FILE* file = size == 0 ? std::tmpfile() : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) return 0;
    load_nav_data_from(file);
    std::fclose(file);

    if (gps_message.timer != 18) gps_fuzz::fail("no message");
    if (std::strcmp(gps_message.text, " CORRUPT FILE ") == 0) {
        gps_fuzz::check_same_plan(before, brightness, flight_plan, brightness);
        if (flight_plan.active_index != before.active_index || coupling.coupled != 1)
            gps_fuzz::fail("a corrupt file changed the active waypoint or the coupling");
    } else if (is_loaded_message(gps_message.text, flight_plan.last_index + 1)) {
        if (flight_plan.active_index != 0 || coupling.coupled != 0) gps_fuzz::fail("a load left the old state");
        for (std::int32_t i = 0; i <= flight_plan.last_index; ++i)
            if (std::strlen(flight_plan.waypoints[i].ident) != 5) gps_fuzz::fail("a loaded ident is not 5 characters");
    } else {
        gps_fuzz::fail("an unknown message");
    }
    gps_fuzz::check_plan(flight_plan);
    return 0;
}
