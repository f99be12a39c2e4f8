// Reading a RIFF/WAVE image in memory: where its format and its samples are.
//
// The image is a library's own WAV resource, but nothing in it is trusted:
// the walk ends at the smaller of the RIFF size's end and the resource's end,
// every chunk header and chunk must lie wholly inside that bound, and all
// sums are 64-bit, so no size in the file can make the walk leave the image
// or loop.
#pragma once

#include <cstdint>

// The first "fmt " chunk: its data, its size, and how many bytes from its
// data to the end of the walk (the most a reader of the format may touch).
struct WaveFormatChunk {
    const std::uint8_t* data;
    std::uint32_t size;
    std::uint64_t room;
};

// Finds the first "fmt " chunk (at least 14 bytes) and the first "data"
// chunk, in either order, odd chunks padded to even; stops as soon as every
// wanted result is set. Each out may be null (not wanted); each given out is
// cleared first. Returns 1 when every wanted result was found, else 0.
int parse_wave_image(const std::uint8_t* image, std::uint64_t image_size, WaveFormatChunk* format,
                     const std::uint8_t** data, std::uint32_t* length);
