// LocalAlloc and LocalFree over the C heap, with a test hook that makes the
// next allocation fail as a short heap would.
#include "platform/local_memory_testing.h"
#include "platform/local_memory.h"

#include <cstdlib>

namespace {
bool fail_next = false;
}  // namespace

PLATFORM_API HLOCAL WINAPI LocalAlloc(UINT, std::size_t bytes) {
    if (fail_next) {
        fail_next = false;
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

PLATFORM_API HLOCAL WINAPI LocalFree(HLOCAL block) {
    std::free(block);
    return nullptr;
}

namespace platform_testing {
void fail_next_local_alloc(bool fail) { fail_next = fail; }
}  // namespace platform_testing
