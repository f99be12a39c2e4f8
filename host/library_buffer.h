// Memory the host shares with a loaded library (an image's pixels and
// record, a text buffer, an icon's picture array), taken from where the
// library can reach it and given back when the buffer goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace host {

template <class Access>
class LibraryBuffer {
public:
    LibraryBuffer() = default;
    explicit LibraryBuffer(std::size_t bytes)
        : data_(static_cast<std::uint8_t*>(Access::allocate(bytes))), size_(bytes) {}
    ~LibraryBuffer() {
        if (data_ != nullptr) Access::release(data_);
    }
    LibraryBuffer(LibraryBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    LibraryBuffer& operator=(LibraryBuffer&& other) noexcept {
        LibraryBuffer gone(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    // The buffer read as `count` records of type T.
    template <class T>
    T* as() const {
        return reinterpret_cast<T*>(data_);
    }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace host
