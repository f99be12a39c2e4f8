/*
 * Gives DIB pixel stores their bytes. With no DibMemoryScope on this thread they come from calloc
 * and are freed with free; otherwise they come from the innermost scope's allocate. Each scope
 * saves the outer pointer and restores it when destroyed.
 */
#include "platform/dib_memory.h"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {
thread_local const DibMemory* current = nullptr;
}  // namespace

DibMemoryScope::DibMemoryScope(DibMemory memory) : outer_(current), memory_(std::move(memory)) {
    current = &memory_;
}

DibMemoryScope::~DibMemoryScope() { current = outer_; }

PixelStore::PixelStore(std::size_t bytes) {
    if (current == nullptr) {
        // At least one byte is asked for, so that a zero-byte store still gets a pointer.
        void* heap = std::calloc(bytes == 0 ? 1 : bytes, 1);
        if (heap != nullptr) bytes_.reset(static_cast<unsigned char*>(heap), std::free);
        return;
    }
    void* placed = current->allocate(bytes);
    // The deleter is a copy of the scope's release, so these pixels still go back there after the
    // scope has ended.
    if (placed != nullptr) bytes_.reset(static_cast<unsigned char*>(placed), current->release);
}

}  // namespace platform
