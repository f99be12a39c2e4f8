/*
 * Finds the host function served for a guest import across the per-library tables, and names the
 * guest module that holds an address.
 */
#include "host/guest/imports.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/caller.h"

namespace guest {

const Served* find_served(std::string_view dll, std::string_view name) {
    std::string lower(dll);
    // Only the library name is lower-cased to match the tables; function names must match exactly.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto table : {advapi32_imports(), dsound_imports(), gdi32_imports(), kernel32_imports(),
                             msvcrt_imports(), user32_imports()}) {
        for (const Served& served : table) {
            if (served.dll == lower && served.name == name) return &served;
        }
    }
    return nullptr;
}

std::string caller_module(const Machine& machine, Address address) {
    const Module* module = machine.module_at(address);
    return module != nullptr ? module->file_name : std::string(platform::unknown_caller);
}

}  // namespace guest
