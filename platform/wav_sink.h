// A WAV file the stand-in DirectSound appends played samples to, so a
// person can listen to what a scenario played. The header is rewritten
// after every append, so the file is whole whenever the run stops.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/direct_sound.h"

namespace platform {

class WavSink {
public:
    explicit WavSink(const std::filesystem::path& file);

    // Samples in another format than the first append's are left out.
    void append(const WAVEFORMATEX& format, const unsigned char* samples, std::size_t size);

private:
    void write_header();

    std::ofstream out_;
    std::optional<WAVEFORMATEX> format_;
    std::uint32_t data_bytes_ = 0;
};

}  // namespace platform
