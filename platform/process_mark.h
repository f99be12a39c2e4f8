// A mark naming one process for good: its id and its start time, so that
// files and folders a process leaves behind (the registry's temporary
// files, the host's library copies) can be told from those of a process
// still running, even once the id is reused.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "<pid>.<start time>" of this process.
std::string own_process_mark();

// Whether `mark` is of the form "<pid>.<start time>" (digits, one dot).
bool is_process_mark(std::string_view mark);

// Whether the process `mark` names is still running.
bool process_running(std::string_view mark);

}  // namespace platform
