/*
 * Builds RIFF/WAVE byte images for tests: shipped_click reads the committed file whole from the
 * source tree, and riff assembles one chunk by chunk with little-endian size fields that a caller
 * may force to disagree with the bytes written.
 */
#include "tests/switches/wave_images.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace wave_images {

Bytes shipped_click() {
    const std::filesystem::path file = std::filesystem::path(SOURCE_DIR) / "resources/switches/click.wav";
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // Binary mode keeps every byte as stored.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_word(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes riff(std::initializer_list<Chunk> chunks, std::int64_t riff_size) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Chunk& chunk : chunks) {
        body.insert(body.end(), chunk.id.begin(), chunk.id.end());
        put_word(body, static_cast<std::uint32_t>(chunk.size >= 0 ? chunk.size : std::int64_t(chunk.data.size())));
        body.insert(body.end(), chunk.data.begin(), chunk.data.end());
        // The pad byte follows odd data but is never counted in the chunk's size field.
        if (chunk.data.size() % 2 != 0) body.push_back(0);
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    // By default the size counts everything after this field: "WAVE" and each chunk with its pad.
    put_word(out, static_cast<std::uint32_t>(riff_size >= 0 ? riff_size : std::int64_t(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes pcm_format(std::size_t bytes) {
    Bytes f = {1, 0, 1, 0};    // PCM, mono
    put_word(f, 22050);
    put_word(f, 44100);
    f.insert(f.end(), {2, 0, 16, 0});  // block align 2, 16 bits
    f.resize(bytes);
    return f;
}

}  // namespace wave_images
