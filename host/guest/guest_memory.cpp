/*
 * Backs guest address ranges with anonymous host mappings and registers each one with the Unicorn
 * engine at a fixed guest address, tracking them in a map keyed by guest base. is_free and
 * free_range find room in the 32-bit guest space. map and unmap add and remove a region in both
 * the host and the engine. host and guest translate an address either way, within one region.
 */
#include "host/guest/guest_memory.h"

#include <sys/mman.h>

#include <stdexcept>

namespace guest {

namespace {
std::uint64_t rounded(std::uint64_t size) {
    return (size + GuestMemory::page - 1) / GuestMemory::page * GuestMemory::page;
}
}  // namespace

GuestMemory::~GuestMemory() {
    for (const auto& [base, region] : regions_) munmap(region.bytes, region.size);
}

bool GuestMemory::is_free(Address base, std::uint32_t size) const {
    // The range is checked whole pages long; base 0 and anything reaching past the 4 GiB guest
    // space count as taken.
    const std::uint64_t end = std::uint64_t{base} + rounded(size);
    if (base == 0 || end > 0x1'0000'0000) return false;
    auto next = regions_.lower_bound(base);
    if (next != regions_.end() && next->first < end) return false;
    // With a region of 0x2000 bytes at 0x10000, is_free(0x11000, 1) finds that region as the
    // predecessor and fails, because it ends at 0x12000.
    if (next == regions_.begin()) return true;
    const auto& [before, region] = *std::prev(next);
    return std::uint64_t{before} + region.size <= base;
}

std::optional<Address> GuestMemory::free_range(Address from, std::uint32_t size, std::uint32_t alignment) const {
    // Tries each aligned base upward from `from` in turn, so the first free one found is the
    // lowest.
    for (std::uint64_t base = (std::uint64_t{from} + alignment - 1) / alignment * alignment;
         base + size <= 0x1'0000'0000; base += alignment) {
        if (is_free(static_cast<Address>(base), size)) return static_cast<Address>(base);
    }
    return std::nullopt;
}

bool GuestMemory::map(Address base, std::uint32_t size) {
    if (base % page != 0 || size == 0 || !is_free(base, size)) return false;
    const auto bytes = static_cast<std::uint32_t>(rounded(size));
    // Reserved, not committed: a large heap costs only the pages it touches.
    void* host = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (host == MAP_FAILED) return false;
    // The engine reads and writes the same host pages, so host() pointers see the guest's stores
    // directly; if the engine refuses, the host mapping is undone and no region is recorded.
    if (uc_mem_map_ptr(engine_, base, bytes, UC_PROT_ALL, host) != UC_ERR_OK) {
        munmap(host, bytes);
        return false;
    }
    regions_.emplace(base, Region{bytes, static_cast<std::uint8_t*>(host)});
    return true;
}

void GuestMemory::unmap(Address base) {
    const auto found = regions_.find(base);
    if (found == regions_.end()) return;
    uc_mem_unmap(engine_, base, found->second.size);
    munmap(found->second.bytes, found->second.size);
    regions_.erase(found);
}

std::uint8_t* GuestMemory::host(Address address, std::size_t size) const {
    // upper_bound followed by prev gives the region with the highest base at or below address; a
    // range running past that region's end gives null, e.g. 8 bytes at 0x11FFC in a 0x2000-byte
    // region at 0x10000.
    auto after = regions_.upper_bound(address);
    if (after == regions_.begin()) return nullptr;
    const auto& [base, region] = *std::prev(after);
    const std::uint64_t offset = address - base;
    if (offset + size > region.size) return nullptr;
    return region.bytes + offset;
}

std::optional<Address> GuestMemory::guest(const void* host_pointer) const {
    const auto* p = static_cast<const std::uint8_t*>(host_pointer);
    // A linear scan, because regions are keyed by guest address, not by host pointer.
    for (const auto& [base, region] : regions_) {
        if (p >= region.bytes && p < region.bytes + region.size)
            return static_cast<Address>(base + static_cast<std::uint32_t>(p - region.bytes));
    }
    return std::nullopt;
}

}  // namespace guest
