// Test hooks of the stand-in registry (platform/registry.cpp): make a
// chosen call or file call fail, count the keys left open, stop a save
// where a crash would, and start each test afresh. Tests give each case its own file
// through GAUGE_REGISTRY_FILE (platform/registry_location.h).
#pragma once

#include <functional>

#include "platform/registry.h"

namespace platform::registry_testing {

enum class Call { open, query, create, set, close };

// The nth call of `call` after the last reset (1: the first) returns
// `result` and does nothing else: no output is written, no key opened.
void fail_call(Call call, int nth, LONG result);

// Keys opened or created and not yet closed.
int open_keys();

// The file calls the registry makes when it reads its file (open, fstat,
// read) and when it writes it: taking the lock (opening the lock file and
// locking it), reading the file again (open, fstat, read), creating the
// temporary file, writing, syncing and closing it, renaming it over the
// file and syncing the folder.
enum class FileCall { open, fstat, read, lock, create, write, sync, close, rename, sync_folder };

// The nth file call of `call` after the last reset (1: the first) fails
// with errno `error` (ENOSPC: a full disk, EIO: a bad sector) and does
// nothing else.
void fail_file_call(FileCall call, int nth, int error);

// Runs right before (after = false) and right after each file call: a test
// ends the process at any of them as a crash would. It replaces the action
// before_rename set.
void around_file_calls(std::function<void(FileCall call, bool after)> action);

// Runs after a save has written its temporary file, before the rename that
// replaces the registry file: the around-calls action at the rename, in
// place of the one around_file_calls set.
void before_rename(std::function<void()> action);

// Forgets the open keys, the failures, the call counts, the actions and an
// open batch with its changes.
void reset();

}  // namespace platform::registry_testing
