// Where the stand-in registry keeps its file, the file a save replaces, and
// the temporary and lock files its saves use beside that one.
#pragma once

#include <filesystem>

namespace platform::registry {

// The file the registry uses now, looked up at every call so that a test or
// the host can point it elsewhere: $GAUGE_REGISTRY_FILE (panel-host's
// --registry sets it), else the per-user default ($XDG_STATE_HOME or
// ~/.local/state, then quorvane-gauges/registry.reg).
std::filesystem::path file();

// The file a save of `file` replaces: `file` with its own symbolic links
// followed, so that a save through a link writes the link's target and
// leaves the link. (A link in a parent folder needs no following: the
// rename goes through it.)
std::filesystem::path save_target(const std::filesystem::path& file);

// A new name for a temporary file beside `target`:
// "<target>.tmp.<pid>.<start time>.<random>", so that a later save removes
// one left by a process that died, never one of a live process, and no
// one can guess the name before it is created.
std::filesystem::path temporary_file(const std::filesystem::path& target);

// "<target>.lock": the file whose lock keeps other processes' saves out
// while one save reads the file afresh, writes and renames. It is never
// removed, so every process locks the same file.
std::filesystem::path lock_file(const std::filesystem::path& target);

// Removes the temporary files beside `target` whose process has died.
void remove_dead_temporaries(const std::filesystem::path& target);

}  // namespace platform::registry
