// Any bytes as the click sound's resource image: the walk never reads
// outside them (AddressSanitizer; libFuzzer hands exactly `size` bytes),
// always ends, and what it finds lies inside them, whichever results are
// asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "switches/wave_image.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

bool inside(const std::uint8_t* p, std::uint64_t bytes, const std::uint8_t* begin, std::size_t size) {
    return p >= begin && p <= begin + size && bytes <= static_cast<std::uint64_t>(begin + size - p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* image, std::size_t size) {
    WaveFormatChunk format{};
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    if (parse_wave_image(image, size, &format, &data, &length) == 1) {
        require(format.size >= 14 && inside(format.data, format.size, image, size));
        require(inside(format.data, format.room, image, size));
        require(inside(data, length, image, size));
    }
    // The reload asks for the samples alone.
    if (parse_wave_image(image, size, nullptr, &data, &length) == 1) require(inside(data, length, image, size));
    return 0;
}
