// The host's folder, where the gauges look it up: the value "Path" of
// HKEY_LOCAL_MACHINE "SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\7.0",
// a REG_SZ with its NUL, as the simulator's setup writes it.
#pragma once

#include <filesystem>

namespace host {

inline constexpr const char* host_folder_key = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0";

// Writes the folder (made absolute) into the stand-in registry; throws
// GaugeError when the registry refuses.
void write_host_folder(const std::filesystem::path& folder);

}  // namespace host
