// The registry file's path, the file a save replaces, and its saves' temporary
// and lock files.
#include "platform/registry_location.h"

#include <cstdlib>
#include <random>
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
    return target.string() + ".tmp." + own_process_mark() + "." + std::to_string(std::random_device()());
}

std::filesystem::path lock_file(const std::filesystem::path& target) { return target.string() + ".lock"; }

// A live process of the mark in a temporary file's name still owns the
// file. The mark is "<pid>.<start time>"; a random part follows it, except
// in the names saves of earlier versions left.
void remove_dead_temporaries(const std::filesystem::path& target) {
    const std::string prefix = temporary_prefix(target);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string owner = name.substr(prefix.size());
        const std::string mark = owner.substr(0, owner.find('.', owner.find('.') + 1));
        if (is_process_mark(mark) && !process_running(mark)) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace platform::registry
