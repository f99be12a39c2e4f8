// Writing the WAV sink: RIFF, a 16-byte PCM "fmt " chunk, one "data" chunk.
#include "platform/wav_sink.h"

#include <cstring>
#include <limits>

namespace platform {

namespace {

// The 12-byte RIFF header, the 8-byte "fmt " chunk header with its 16 bytes, and the 8-byte "data"
// chunk header add up to 44, where samples start.
constexpr std::uint32_t header_bytes = 44;
constexpr std::uint32_t pcm_format_bytes = 16;

void put32(std::ofstream& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

}  // namespace

WavSink::WavSink(const std::filesystem::path& file) : out_(file, std::ios::binary | std::ios::trunc) {}

void WavSink::append(const WAVEFORMATEX& format, const unsigned char* samples, std::size_t size) {
    if (!format_) format_ = format;
    // Only the 16 PCM bytes are compared.
    if (std::memcmp(&*format_, &format, pcm_format_bytes) != 0) return;
    // Keeps the file size within 32 bits, written so the subtraction cannot wrap.
    if (size > std::numeric_limits<std::uint32_t>::max() - header_bytes - data_bytes_) return;
    // Seeks past the samples already written, because write_header leaves the position at 44.
    out_.seekp(header_bytes + data_bytes_);
    out_.write(reinterpret_cast<const char*>(samples), static_cast<std::streamsize>(size));
    data_bytes_ += static_cast<std::uint32_t>(size);
    write_header();
}

void WavSink::write_header() {
    out_.seekp(0);
    out_.write("RIFF", 4);
    // Counts everything after its own first 8 bytes: 1000 data bytes give 36 + 1000 = 1036.
    put32(out_, header_bytes - 8 + data_bytes_);
    out_.write("WAVEfmt ", 8);
    put32(out_, pcm_format_bytes);
    out_.write(reinterpret_cast<const char*>(&*format_), pcm_format_bytes);
    out_.write("data", 4);
    put32(out_, data_bytes_);
    out_.flush();
}

}  // namespace platform
