// LocalAlloc and LocalFree over the C heap, with a test hook that makes the
// next allocation fail as a short heap would.
#include "platform/local_memory_testing.h"
#include "platform/local_memory.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/call_log.h"

namespace {

constexpr std::string_view alloc_call = "LocalAlloc";

platform::FaultPlan<std::string, HLOCAL>& planned() {
    static platform::FaultPlan<std::string, HLOCAL> plan;
    return plan;
}

}  // namespace

PLATFORM_API HLOCAL WINAPI LocalAlloc(UINT, std::size_t bytes) {
    if (const auto failed = planned().enter(alloc_call)) return *failed;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

PLATFORM_API HLOCAL WINAPI LocalFree(HLOCAL block) {
    std::free(block);
    return nullptr;
}

namespace platform_testing {

void fail_next_local_alloc(bool fail) {
    if (fail)
        planned().fail_next(alloc_call, nullptr);
    else
        planned().reset();
}

}  // namespace platform_testing
