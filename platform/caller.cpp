/*
 * Names the library a platform call came from. While a CallerScope lives on this thread, that
 * scope's file is the answer; otherwise dladdr finds the loaded object holding the return address,
 * and its file name is given without the folder.
 */
#include "platform/caller.h"

#include <dlfcn.h>

#include <cstring>
#include <utility>

namespace platform {

namespace {
thread_local std::string scoped_file;
thread_local bool scoped = false;
}  // namespace

std::string caller_file(const void* return_address) {
    if (scoped) return scoped_file;
    Dl_info info{};
    if (dladdr(return_address, &info) == 0 || info.dli_fname == nullptr) return std::string(unknown_caller);
    const char* slash = std::strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

// Scopes nest: the outer file and flag are saved here, and the destructor puts them back, so the
// outer scope is in force again when this one ends.
CallerScope::CallerScope(std::string file) : outer_(std::exchange(scoped_file, std::move(file))), had_outer_(scoped) {
    scoped = true;
}

CallerScope::~CallerScope() {
    scoped_file = std::move(outer_);
    scoped = had_outer_;
}

}  // namespace platform
