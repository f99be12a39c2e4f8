// Each test its own stand-in registry: a fresh file (named by process and
// case, so parallel test processes never share one) that the registry uses
// while the object lives, with the registry's test hooks reset around it.
// The file and the lock file its saves leave beside it go with the object.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry_location.h"
#include "platform/registry_testing.h"
#include "platform/win32_subset.h"

namespace gauge_test {

class FreshRegistry {
public:
    FreshRegistry() {
        static int count = 0;
        file_ = std::filesystem::temp_directory_path() /
                ("gauge-registry-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".reg");
        std::filesystem::remove(file_);
        ::setenv("GAUGE_REGISTRY_FILE", file_.c_str(), 1);
        platform::registry_testing::reset();
    }
    ~FreshRegistry() {
        platform::registry_testing::reset();
        ::unsetenv("GAUGE_REGISTRY_FILE");
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
        std::filesystem::remove(platform::registry::lock_file(file_), ignored);
    }
    FreshRegistry(const FreshRegistry&) = delete;
    FreshRegistry& operator=(const FreshRegistry&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// The DWORD value `name` of HKEY_CURRENT_USER\sub_key through a query-only
// key, or the failing result.
inline LONG query_dword(const char* sub_key, const char* name, DWORD& value) {
    HKEY key = nullptr;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, sub_key, 0, KEY_QUERY_VALUE, &key);
    if (result != ERROR_SUCCESS) return result;
    DWORD size = sizeof value;
    result = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return result;
}

}  // namespace gauge_test
