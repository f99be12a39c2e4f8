// RIFF/WAVE images for the click sound's tests and the parser's seed corpus:
// the shipped click, and images built chunk by chunk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace wave_images {

using Bytes = std::vector<std::uint8_t>;

// The committed click sound, resources/switches/click.wav.
Bytes shipped_click();

void put_word(Bytes& out, std::uint32_t value);

struct Chunk {
    std::string id;      // four characters
    Bytes data;
    std::int64_t size = -1;  // the size field; -1 writes the data's size
};

// "RIFF", the RIFF size (-1: what follows it), "WAVE", then the chunks, each
// padded to an even length.
Bytes riff(std::initializer_list<Chunk> chunks, std::int64_t riff_size = -1);

// A PCM format's 16 bytes (22050 Hz, mono, 16 bits), cut to `bytes`.
Bytes pcm_format(std::size_t bytes = 16);

}  // namespace wave_images
