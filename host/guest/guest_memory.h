// The guest's address space: regions of host memory (anonymous mappings)
// each mapped into the emulator at a fixed guest address, so a guest
// address has one host pointer for the region's life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include <unicorn/unicorn.h>

namespace guest {

using Address = std::uint32_t;

class GuestMemory {
public:
    explicit GuestMemory(uc_engine* engine) : engine_(engine) {}
    ~GuestMemory();
    GuestMemory(const GuestMemory&) = delete;
    GuestMemory& operator=(const GuestMemory&) = delete;

    static constexpr std::uint32_t page = 0x1000;

    // Maps `size` zeroed bytes (rounded up to pages) at `base`; false when
    // any of it is taken.
    bool map(Address base, std::uint32_t size);
    void unmap(Address base);
    bool is_free(Address base, std::uint32_t size) const;
    // The lowest free base at or above `from`, aligned to `alignment`.
    std::optional<Address> free_range(Address from, std::uint32_t size, std::uint32_t alignment) const;

    // The host pointer of [address, address + size), null when any byte is unmapped.
    std::uint8_t* host(Address address, std::size_t size) const;
    std::optional<Address> guest(const void* host_pointer) const;

private:
    struct Region {
        std::uint32_t size;
        std::uint8_t* bytes;
    };
    uc_engine* engine_;
    std::map<Address, Region> regions_;  // by base
};

}  // namespace guest
