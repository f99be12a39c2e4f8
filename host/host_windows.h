// The top-level windows the stand-in host shows: by default its own main
// window, which every gauge's window search finds; panel-host's
// --host-windows names others, or none.
#pragma once

#include <string>
#include <vector>

#include "platform/window_table.h"

namespace host {

// The host's main window: the class and title the simulator's 2000
// edition gives it, on every list the switch gauges search.
std::vector<platform::Window> main_window();

// "none", or "CLASS=TITLE;CLASS=TITLE..." (a title may hold '='; neither
// may be empty). Throws std::invalid_argument naming the bad part.
std::vector<platform::Window> parse_host_windows(const std::string& text);

}  // namespace host
