// A guest library's resources, read from its own resource directory in
// guest memory: type, then name, then the first language.
#pragma once

#include <string_view>
#include <variant>

#include "host/guest/machine.h"

namespace guest {

// A resource type or name: an integer id, or a string (matched without
// regard to case; "#123" is the id 123).
using ResourceKey = std::variant<std::uint16_t, std::string_view>;

struct Resource {
    Address entry = 0;  // the data entry: what FindResourceA hands out; 0 when not found
    Address data = 0;
    std::uint32_t size = 0;
};

Resource find_resource(Machine& machine, const Module& module, ResourceKey type, ResourceKey name);

}  // namespace guest
