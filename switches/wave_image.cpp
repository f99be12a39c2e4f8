// The RIFF/WAVE walk. Words are read byte by byte: a chunk may start at any
// offset, and the image's own alignment is unknown.
#include "switches/wave_image.h"

#include <cstring>

namespace {

// The "RIFF" id, the 32-bit RIFF size and the "WAVE" id take 4 + 4 + 4 bytes, so the first chunk
// header starts at offset 12.
constexpr std::uint64_t riff_header_bytes = 12;
constexpr std::uint64_t chunk_header_bytes = 8;
constexpr std::uint32_t shortest_format = 14;

// Builds the little-endian word from single bytes, so no unaligned load is made; bytes 10 00 00 00
// give 16.
std::uint32_t word_at(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Compares only the four id characters; the literal's terminating NUL is never compared.
bool is_id(const std::uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

}  // namespace

int parse_wave_image(const std::uint8_t* image, std::uint64_t image_size, WaveFormatChunk* format,
                     const std::uint8_t** data, std::uint32_t* length) {
    if (format != nullptr) *format = {.data = nullptr, .size = 0, .room = 0};
    if (data != nullptr) *data = nullptr;
    if (length != nullptr) *length = 0;
    bool format_set = false, data_set = false, length_set = false;
    // A result counts as done when it is not wanted or already set; data_done needs both the data
    // pointer and the length.
    const auto format_done = [&] { return format == nullptr || format_set; };
    const auto data_done = [&] { return (data == nullptr || data_set) && (length == nullptr || length_set); };

    if (image == nullptr || image_size < riff_header_bytes) return 0;
    if (!is_id(image, "RIFF") || !is_id(image + 8, "WAVE")) return 0;
    // The RIFF size counts the bytes after its own size field, so the RIFF ends at 8 plus that
    // size; the 64-bit sum cannot wrap even at 0xFFFFFFFF.
    const std::uint64_t riff_end = chunk_header_bytes + word_at(image + 4);
    // A RIFF size of 1000 in a 600-byte image gives an end of 600.
    const std::uint64_t end = riff_end < image_size ? riff_end : image_size;

    for (std::uint64_t at = riff_header_bytes; at < end;) {
        // A header cut short by the end fails the whole walk; it is not skipped.
        if (end - at < chunk_header_bytes) return 0;
        const std::uint8_t* header = image + at;
        const std::uint32_t size = word_at(header + 4);
        const std::uint64_t start = at + chunk_header_bytes;
        // Written as end - start so the sum cannot overflow; start never passes end, by the check
        // above.
        if (end - start < size) return 0;
        if (is_id(header, "fmt ") && !format_done()) {
            if (size < shortest_format) return 0;
            *format = {.data = image + start, .size = size, .room = end - start};
            format_set = true;
            // Returns at once when data was already found or not wanted, so later chunks are never
            // read.
            if (data_done()) return 1;
        } else if (is_id(header, "data") && !data_done()) {
            if (data != nullptr) {
                *data = image + start;
                data_set = true;
            }
            if (length != nullptr) {
                *length = size;
                length_set = true;
            }
            if (format_done()) return 1;
        }
        // Odd sizes are padded: a 15-byte chunk whose header is at 12 moves the walk to 20 + 15 +
        // 1 = 36.
        at = start + size + (size & 1u);
    }
    return 0;
}
