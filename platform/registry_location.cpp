// The registry file's path, the file a save replaces, and its saves' temporary
// and lock files.
#include "platform/registry_location.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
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

std::filesystem::path save_target(const std::filesystem::path& file) {
    // As many links as the system follows when it opens a path.
    constexpr int most_links = 40;
    std::filesystem::path target = file;
    for (int links = 0; links < most_links; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error)) break;
        const std::filesystem::path to = std::filesystem::read_symlink(target, error);
        if (error) break;
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    return target;
}

std::filesystem::path temporary_file(const std::filesystem::path& target) {
    const std::string pid = std::to_string(::getpid());
    return target.string() + ".tmp." + pid + "." + start_time(pid) + "." + std::to_string(std::random_device()());
}

std::filesystem::path lock_file(const std::filesystem::path& target) { return target.string() + ".lock"; }

// A live process of the id and start time in a temporary file's name
// still owns the file. (Names without the random part are left by saves
// of earlier versions.)
void remove_dead_temporaries(const std::filesystem::path& target) {
    const std::string prefix = temporary_prefix(target);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string owner = name.substr(prefix.size());
        const std::size_t dot = owner.find('.');
        if (dot == std::string::npos || dot == 0 || owner.find_first_not_of("0123456789.") != std::string::npos)
            continue;
        const std::string started = owner.substr(dot + 1, owner.find('.', dot + 1) - (dot + 1));
        if (start_time(owner.substr(0, dot)) != started) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace platform::registry
