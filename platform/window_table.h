// The top-level windows the stand-in FindWindowA finds. The host registers
// its own main window; tests and panel-host's --host-windows set others.
#pragma once

#include <string>
#include <vector>

#include "platform/find_window.h"

namespace platform {

struct Window {
    std::string class_name;
    std::string title;
};

// Replaces the table (handles of the old windows become unknown) and
// clears the search log.
void set_windows(const std::vector<Window>& windows);

// A window as logs show it: its title quoted, "null", or "unknown 0x..."
std::string window_name(HWND window);
bool window_exists(HWND window);

// FindWindowA's searches since the last set_windows or take, oldest first,
// the newest platform::log_capacity of them.
struct WindowSearch {
    std::string caller;      // the library that searched (platform/caller.h)
    std::string class_name;  // "null" when not given, else quoted
    std::string title;
    std::string found;       // window_name of the result
};
std::vector<WindowSearch> take_window_searches();

}  // namespace platform
