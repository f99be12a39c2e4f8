// The library a platform call came from, for the logs that name it.
#pragma once

#include <string>

namespace platform {

// The file name (no folder) of the loaded object holding return_address,
// "-" when none does.
std::string caller_file(const void* return_address);

}  // namespace platform
