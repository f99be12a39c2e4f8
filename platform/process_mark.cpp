// Process marks from /proc.
#include "platform/process_mark.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace platform {

namespace {

// A process's start time in clock ticks since boot (field 22 of
// /proc/<pid>/stat); empty when no such process runs.
std::string start_time(std::string_view pid) {
    std::ifstream in("/proc/" + std::string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The process name in field 2 sits between parentheses and may itself hold spaces or ')', so
    // fields are split only after the last ')'; a process that does not exist leaves `stat` empty,
    // and the result empty.
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return {};
    std::istringstream fields(stat.substr(name_end + 1));
    std::string field;
    // Reading fields 3 to 22 leaves field 22 in `field`; a line with fewer fields fails the stream
    // and gives an empty text.
    for (int number = 3; number <= 22; ++number) fields >> field;
    return fields ? field : std::string();
}

}  // namespace

std::string own_process_mark() {
    const std::string pid = std::to_string(::getpid());
    return pid + "." + start_time(pid);
}

bool is_process_mark(std::string_view mark) {
    const std::size_t dot = mark.find('.');
    // "12.345" passes; ".5", "12.", "1.2.3" and "1a.2" fail.
    return dot != std::string_view::npos && dot != 0 && dot + 1 != mark.size() &&
           mark.find_first_not_of("0123456789.") == std::string_view::npos && mark.find('.', dot + 1) == std::string_view::npos;
}

bool process_running(std::string_view mark) {
    const std::size_t dot = mark.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string started = start_time(mark.substr(0, dot));
    // A reused id has another start time, so an old mark stays "not running".
    return !started.empty() && started == mark.substr(dot + 1);
}

}  // namespace platform
