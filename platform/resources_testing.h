// The host executable's own resources, which FindResourceA searches for a
// null module: empty unless a test fills it; reset() empties it again.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/resource_table.h"

namespace platform::resources_testing {

// The entries' data must outlive their use.
void set_executable_resources(const std::vector<ResourceEntry>& entries);
// FindResourceA calls with a null module since reset.
std::size_t null_module_searches();
void reset();

}  // namespace platform::resources_testing
