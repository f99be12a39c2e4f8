// Data file bytes into the navigation data file loader: it never reads
// outside its buffers, always says one of its messages, leaves the plan as
// it was unless it says it loaded, and leaves a plan every part of the
// navigator can use. Each input is read twice: from memory, and as
// "navpak.prg" in the host's folder that the registry's "Path" names, as
// the pilot's LOAD reads it; both give the same message and plan.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "gps/gps_state.h"
#include "gps/nav_data_file.h"
#include "platform/win32_subset.h"
#include "tests/fuzz/gps_invariants.h"

namespace {

GpsState state = gps_state_at_load;

// A plan the loader must either keep whole or replace.
void set_old_plan() {
    state.flight_plan = FlightPlan{.waypoints = {}, .last_index = 1, .active_index = 1};
    state.flight_plan.waypoints[0] = {.latitude = 1.5, .longitude = -2.5, .ident = "OLD1"};
    state.flight_plan.waypoints[1] = {.latitude = 3.5, .longitude = -4.5, .ident = "OLD2"};
    state.coupling.coupled = 1;
}

std::filesystem::path host_folder;

// The registry's "Path" names the host's folder.
void store_host_folder() {
    const std::string folder = host_folder.string();
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0", 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS ||
        RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>(folder.size() + 1)) != ERROR_SUCCESS)
        gps_fuzz::fail("cannot store the host's folder");
    RegCloseKey(key);
}

// The loader's message and plan for the input, read from memory.
struct Outcome {
    GpsMessage message;
    FlightPlan plan;
    std::int32_t coupled;
};

Outcome load_from_memory(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = size == 0 ? std::tmpfile() : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) gps_fuzz::fail("cannot open the input as a file");
    load_nav_data_from(file, state.flight_plan, state.coupling, state.message);
    std::fclose(file);
    return {state.message, state.flight_plan, state.coupling.coupled};
}

bool is_loaded_message(const char* text, std::int32_t count) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "LOADED %2d WPTS", count);
    return std::strcmp(text, expected) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("gps-fuzz-navpak-" + std::to_string(::getpid()));
    host_folder = scratch / "host";
    std::filesystem::create_directories(host_folder);
    ::setenv("GAUGE_REGISTRY_FILE", (scratch / "registry.reg").c_str(), 1);
    store_host_folder();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(host_folder.parent_path(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    set_old_plan();
    state.message = no_message;
    const Outcome from_memory = load_from_memory(data, size);

    std::ofstream(host_folder / "navpak.prg", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                       static_cast<std::streamsize>(size));
    set_old_plan();
    const FlightPlan before = state.flight_plan;
    state.message = no_message;
    load_nav_data_file(state.flight_plan, state.coupling, state.message);
    if (std::strcmp(state.message.text, from_memory.message.text) != 0 ||
        state.coupling.coupled != from_memory.coupled)
        gps_fuzz::fail("the host folder's file and the same bytes in memory load differently");
    gps_fuzz::check_same_plan(from_memory.plan, state.brightness, state.flight_plan, state.brightness);

    if (state.message.timer != 18) gps_fuzz::fail("no message");
    if (std::strcmp(state.message.text, " CORRUPT FILE ") == 0) {
        gps_fuzz::check_same_plan(before, state.brightness, state.flight_plan, state.brightness);
        if (state.flight_plan.active_index != before.active_index || state.coupling.coupled != 1)
            gps_fuzz::fail("a corrupt file changed the active waypoint or the coupling");
    } else if (is_loaded_message(state.message.text, state.flight_plan.last_index + 1)) {
        if (state.flight_plan.active_index != 0 || state.coupling.coupled != 0)
            gps_fuzz::fail("a load left the old state");
        for (std::int32_t i = 0; i <= state.flight_plan.last_index; ++i)
            if (std::strlen(state.flight_plan.waypoints[i].ident) != 5)
                gps_fuzz::fail("a loaded ident is not 5 characters");
    } else {
        gps_fuzz::fail("an unknown message");
    }
    gps_fuzz::check_plan(state.flight_plan);
    return 0;
}
