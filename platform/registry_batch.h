// Batches of the stand-in registry: the host opens one around every call it
// makes into a gauge library, so that what the library writes during the
// call reaches the file all together, or not at all.
//
// Inside a batch the file is read at the first registry call, every call
// sees the batch's changes, and a write succeeds at once for the caller;
// the changes are written, atomically as ever, when the outermost batch
// ends. A batch opened inside another joins it.
#pragma once

#include <string>

namespace platform::registry {

void begin_batch();

// Ends the batch; the outermost end writes its changes when `keep`, else
// drops them. Gives the line that says the file could not be written
// (naming the file and why), or "" when it was or nothing was changed.
std::string end_batch(bool keep);

}  // namespace platform::registry
