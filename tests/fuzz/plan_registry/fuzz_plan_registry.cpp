// Registry file text into the plan load: whatever the stand-in registry's
// file holds, the load leaves a plan every part of the navigator can use,
// and saving that plan and loading it again gives the same plan.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gps/plan_registry.h"
#include "tests/fuzz/gps_invariants.h"

namespace {

std::filesystem::path registry_file;

FlightPlan plan = empty_plan;
std::int32_t brightness = 0;

void write_file(const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(registry_file.c_str(), "wb");
    if (out == nullptr) gps_fuzz::fail("cannot write the registry file");
    if (size > 0 && std::fwrite(data, 1, size, out) != size) gps_fuzz::fail("cannot write the registry file");
    std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registry_file = std::filesystem::temp_directory_path() /
                    ("gps-fuzz-registry-" + std::to_string(::getpid()) + ".reg");
    ::setenv("GAUGE_REGISTRY_FILE", registry_file.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove(registry_file, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_file(data, size);
    reset_and_load_plan(plan, brightness);
    gps_fuzz::check_plan(plan);
    if (brightness != 0 && brightness != 1) gps_fuzz::fail("brightness neither 0 nor 1");

    const FlightPlan loaded = plan;
    const std::int32_t loaded_brightness = brightness;
    save_plan_to_registry(plan, brightness);
    reset_and_load_plan(plan, brightness);
    gps_fuzz::check_same_plan(loaded, loaded_brightness, plan, brightness);
    return 0;
}
