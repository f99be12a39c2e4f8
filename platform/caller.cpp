#include "platform/caller.h"

#include <dlfcn.h>

#include <cstring>

namespace platform {

std::string caller_file(const void* return_address) {
    Dl_info info{};
    if (dladdr(return_address, &info) == 0 || info.dli_fname == nullptr) return "-";
    const char* slash = std::strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

}  // namespace platform
