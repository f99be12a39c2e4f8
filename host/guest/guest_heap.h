// The guest's heap: first-fit blocks over one region of guest addresses,
// neighbouring free blocks merged. It hands out addresses only; the bytes
// are the region's guest memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace guest {

using Address = std::uint32_t;

class GuestHeap {
public:
    GuestHeap(Address base, std::uint32_t size);

    // 0 when no free block holds `size` bytes at `align`.
    Address allocate(std::size_t size, std::size_t align);
    // False when `address` is not a live block.
    bool release(Address address);
    std::size_t size_of(Address address) const;  // 0 when not a live block

private:
    std::map<Address, std::uint32_t> free_;  // base -> bytes
    std::map<Address, std::uint32_t> used_;
};

}  // namespace guest
