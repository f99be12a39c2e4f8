// The host's logs of what the gauges did (service calls, key events) keep
// the newest entries only, at most platform::log_capacity like the
// platform's own logs, so a panel running for hours uses as much memory as
// one running for a minute. Tests read them after a few frames, long
// before the bound.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/call_log.h"

namespace host {

using platform::log_capacity;

// When the log is full the older half goes at once, so appending stays
// cheap on average. Gives the number of entries dropped.
template <class Entry>
std::size_t append_bounded(std::vector<Entry>& log, Entry entry) {
    std::size_t dropped = 0;
    if (log.size() >= log_capacity) {
        dropped = log_capacity / 2;
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
    log.push_back(std::move(entry));
    return dropped;
}

}  // namespace host
