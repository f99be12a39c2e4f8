// Where the stand-in registry keeps its file, and the temporary files its
// saves write beside it.
#pragma once

#include <filesystem>

namespace platform::registry {

// The file the registry uses now, looked up at every call so that a test or
// the host can point it elsewhere: $GAUGE_REGISTRY_FILE (panel-host's
// --registry sets it), else the per-user default ($XDG_STATE_HOME or
// ~/.local/state, then quorvane-gauges/registry.reg).
std::filesystem::path file();

// The temporary file this process's saves write before renaming it over
// file(): "<file>.tmp.<pid>.<start time>", so that a later save removes
// one left by a process that died, and never one of a live process.
std::filesystem::path temporary_file();

// Removes the temporary files beside `file` whose process has died.
void remove_dead_temporaries(const std::filesystem::path& file);

}  // namespace platform::registry
