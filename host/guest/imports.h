// What the emulated host serves to a guest library's imports: for each
// system library and name, a host function (its convention and argument
// words). One table per system library,
// each in its own file (imports_<library>.cpp), over the same platform
// stand-ins the native gauges call.
#pragma once

#include <span>
#include <string_view>

#include "host/guest/machine.h"

namespace guest {

struct Served {
    std::string_view dll;  // lower case: "gdi32.dll"
    std::string_view name;
    Convention convention = Convention::stdcall;
    int argument_words = 0;
    void (*body)(Call&) = nullptr;
};

std::span<const Served> advapi32_imports();
std::span<const Served> dsound_imports();
std::span<const Served> gdi32_imports();
std::span<const Served> kernel32_imports();
std::span<const Served> msvcrt_imports();
std::span<const Served> user32_imports();

// Null when nothing serves `dll`!`name` (`dll` in any case).
const Served* find_served(std::string_view dll, std::string_view name);

// The file name of the guest module holding `address`
// (platform::unknown_caller when none), for the platform's logs.
std::string caller_module(const Machine& machine, Address address);

}  // namespace guest
