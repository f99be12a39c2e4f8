// The native stand-in for a library's resource section: each gauge library
// carries a generated table of its resources and registers it, keyed by its
// load base, when the library is loaded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct ResourceEntry {
    const char* type_name;     // string type ("WAV"), or nullptr
    std::uint16_t type_id;     // integer type (2 = bitmap) when type_name is nullptr
    const char* name;          // string name, or nullptr
    std::uint16_t id;          // integer name when name is nullptr
    const unsigned char* data;  // as the PE resource holds it (a bitmap without its file header)
    std::size_t size;
};

// Called by a library's table as it is loaded and unloaded; `probe` is any
// address inside the library.
extern "C" __attribute__((visibility("default"))) void platform_register_resources(const void* probe,
                                                                                   const ResourceEntry* entries,
                                                                                   std::size_t count);
extern "C" __attribute__((visibility("default"))) void platform_unregister_resources(const void* probe);

}  // namespace platform
