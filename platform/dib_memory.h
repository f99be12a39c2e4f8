// Where DIB section pixels live. Natively in the platform's own heap; the
// emulated host has them placed in its guest's memory, so the guest library
// reads the very pixels GDI drew and GDI draws what the guest wrote.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#define DIB_MEMORY_API __attribute__((visibility("default")))

namespace platform {

struct DibMemory {
    std::function<void*(std::size_t bytes)> allocate;  // zeroed bytes, or null when there is no room
    std::function<void(void*)> release;
};

// DIB sections created on this thread while this is alive take their pixels
// from `memory`; each releases them there when it is deleted.
class DIB_MEMORY_API DibMemoryScope {
public:
    explicit DibMemoryScope(DibMemory memory);
    ~DibMemoryScope();
    DibMemoryScope(const DibMemoryScope&) = delete;
    DibMemoryScope& operator=(const DibMemoryScope&) = delete;

private:
    const DibMemory* outer_;
    DibMemory memory_;
};

// A DIB section's pixel bytes, from the heap or the scope's memory.
class PixelStore {
public:
    PixelStore() = default;
    explicit PixelStore(std::size_t bytes);  // empty when the memory has no room

    unsigned char* data() const { return bytes_.get(); }
    bool empty() const { return bytes_ == nullptr; }

private:
    std::shared_ptr<unsigned char> bytes_;
};

}  // namespace platform
