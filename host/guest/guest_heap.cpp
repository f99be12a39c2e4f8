/*
 * Hands out guest addresses from one region by first fit, keeping two address-ordered maps from
 * block base to byte count: one for free blocks and one for blocks in use. allocate splits the
 * chosen free block into a leading gap, the block itself and a trailing rest. release moves a
 * block back to the free map and joins it with any free block that touches it on either side.
 */
#include "host/guest/guest_heap.h"

#include <iterator>

namespace guest {

namespace {
// Every block is a multiple of this, so a released block always merges
// back whole.
constexpr std::uint64_t granule = 16;
}  // namespace

GuestHeap::GuestHeap(Address base, std::uint32_t size) { free_.emplace(base, size); }

Address GuestHeap::allocate(std::size_t size, std::size_t align) {
    if (align < granule) align = granule;
    // Sizes round up to the granule, and a zero size takes one granule, so a request for 20 bytes
    // takes 32.
    const std::uint64_t wanted = (std::uint64_t{size == 0 ? 1 : size} + granule - 1) / granule * granule;
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        const auto [base, bytes] = *it;
        // With a free block of 0x100 bytes at 0x1010, 20 bytes at alignment 64 start at 0x1040,
        // leaving 0x30 bytes free before the block and 0xB0 after it.
        const std::uint64_t start = (std::uint64_t{base} + align - 1) / align * align;
        const std::uint64_t end = std::uint64_t{base} + bytes;
        if (start + wanted > end) continue;
        free_.erase(it);
        if (start > base) free_.emplace(base, static_cast<std::uint32_t>(start - base));
        if (start + wanted < end)
            free_.emplace(static_cast<Address>(start + wanted), static_cast<std::uint32_t>(end - start - wanted));
        used_.emplace(static_cast<Address>(start), static_cast<std::uint32_t>(wanted));
        return static_cast<Address>(start);
    }
    return 0;
}

bool GuestHeap::release(Address address) {
    const auto found = used_.find(address);
    // A block already released is no longer in used_, so releasing it again returns false.
    if (found == used_.end()) return false;
    Address base = address;
    std::uint32_t bytes = found->second;
    used_.erase(found);
    // The following free block is joined first, then the preceding one; next already points past
    // base, so its predecessor is the only block that can end exactly at base.
    auto next = free_.lower_bound(base);
    if (next != free_.end() && next->first == base + bytes) {
        bytes += next->second;
        next = free_.erase(next);
    }
    if (next != free_.begin()) {
        auto before = std::prev(next);
        if (before->first + before->second == base) {
            base = before->first;
            bytes += before->second;
            free_.erase(before);
        }
    }
    free_.emplace(base, bytes);
    return true;
}

std::size_t GuestHeap::size_of(Address address) const {
    const auto found = used_.find(address);
    return found == used_.end() ? 0 : found->second;
}

}  // namespace guest
