// The registry file's path and its saves' temporary files.
#include "platform/registry_location.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace platform::registry {

namespace {

// A process's start time in clock ticks since boot (field 22 of
// /proc/<pid>/stat): with the process id it names one process for good.
std::string start_time(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return {};
    std::istringstream fields(stat.substr(name_end + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) fields >> field;
    return fields ? field : std::string();
}

std::string temporary_prefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp."; }

}  // namespace

std::filesystem::path file() {
    if (const char* given = std::getenv("GAUGE_REGISTRY_FILE"); given != nullptr && *given != '\0') return given;
    const std::filesystem::path relative = std::filesystem::path("quorvane-gauges") / "registry.reg";
    if (const char* state_home = std::getenv("XDG_STATE_HOME"); state_home != nullptr && *state_home != '\0')
        return state_home / relative;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "state" / relative;
    return relative;
}

std::filesystem::path temporary_file() {
    const std::string pid = std::to_string(::getpid());
    return file().string() + ".tmp." + pid + "." + start_time(pid);
}

// A live process of the id and start time in a temporary file's name
// still owns the file.
void remove_dead_temporaries(const std::filesystem::path& file) {
    const std::string prefix = temporary_prefix(file);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string owner = name.substr(prefix.size());
        const std::size_t dot = owner.find('.');
        if (dot == std::string::npos || dot == 0 || owner.find_first_not_of("0123456789.") != std::string::npos)
            continue;
        if (start_time(owner.substr(0, dot)) != owner.substr(dot + 1)) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace platform::registry
