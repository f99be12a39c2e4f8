// Test hooks of the stand-in registry (platform/registry.cpp): make a
// chosen call fail, count the keys left open, stop a save where a crash
// would, and start each test afresh. Tests give each case its own file
// through GAUGE_REGISTRY_FILE.
#pragma once

#include <filesystem>

#include "platform/registry.h"

namespace platform::registry_testing {

enum class Call { open, query, create, set, close };

// The nth call of `call` after the last reset (1: the first) returns
// `result` and does nothing else: no output is written, no key opened.
void fail_call(Call call, int nth, LONG result);

// Keys opened or created and not yet closed.
int open_keys();

// Runs after a save has written its temporary file, before the rename that
// replaces the registry file: a test ends the process there as a crash would.
void before_rename(void (*action)());

// Forgets the open keys, the failures, the call counts and the action.
void reset();

// The file the registry uses now: $GAUGE_REGISTRY_FILE, else the per-user
// default ($XDG_STATE_HOME or ~/.local/state, then quorvane-gauges/registry.reg).
std::filesystem::path file();

}  // namespace platform::registry_testing
