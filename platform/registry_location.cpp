// The registry file's path and its saves' temporary files.
#include "platform/registry_location.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/process_mark.h"

namespace platform::registry {

namespace {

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

std::filesystem::path temporary_file() { return file().string() + ".tmp." + own_process_mark(); }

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
        if (is_process_mark(owner) && !process_running(owner)) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace platform::registry
