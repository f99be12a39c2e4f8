// The scenario's view of the GDI stand-in's call log (`gdi_log <file>`).
#pragma once

#include <filesystem>
#include <vector>

#include "host/panel_host/scenario.h"

namespace host {

// The log runs only for scenarios that read it, from before the first
// gauge is loaded.
void start_gdi_log(const std::vector<ScenarioCommand>& commands);

// The calls since the last gdi_log (or the start), one a line: the gauge
// file that made it, the call, its arguments and result; then the log is
// emptied, so it never holds more than one stretch of the scenario.
void write_gdi_log(const std::filesystem::path& file);

}  // namespace host
