// Test hooks of the stand-in LocalAlloc.
#pragma once

namespace platform_testing {

// Makes the next LocalAlloc answer NULL (or stops a pending failure).
__attribute__((visibility("default"))) void fail_next_local_alloc(bool fail = true);

}  // namespace platform_testing
