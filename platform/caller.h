// The library a platform call came from, for the logs that name it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name every log gives a call whose library is not known.
inline constexpr std::string_view unknown_caller = "-";

// The file name (no folder) of the loaded object holding return_address,
// unknown_caller when none does. While a CallerScope is alive on this
// thread, its file instead.
std::string caller_file(const void* return_address);

// Calls made while this is alive are logged as coming from `file`. The
// emulated host's adapters call the platform for a guest library whose code
// the dynamic loader does not know, so the return address says nothing.
class CallerScope {
public:
    explicit CallerScope(std::string file);
    ~CallerScope();
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;

private:
    std::string outer_;
    bool had_outer_;
};

}  // namespace platform
