// The switches' click: 2876 signed 16-bit mono samples at 22050 samples per
// second (about 0.13 s) in a RIFF/WAVE file of exactly 5796 bytes.
//
// A switch's snap is a short burst of noise over two damped resonances, the
// toggle's lever (2.4 kHz) and the panel behind it (780 Hz), dying away
// within the first 40 ms; the rest of the buffer is a quiet tail that keeps
// every click the same length. The noise comes from a fixed linear
// congruential sequence, so the file is the same on every run.
#include <cmath>
#include <cstdint>

#include "tools/artwork/artwork.h"

namespace artwork {
namespace {

constexpr std::uint32_t sample_rate = 22050;
constexpr std::uint32_t sample_count = 2876;
constexpr std::uint32_t data_bytes = 2 * sample_count;  // 5752

void put_word(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_half(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put_id(std::vector<std::uint8_t>& out, const char (&id)[5]) { out.insert(out.end(), id, id + 4); }

// Uniform in -1 .. 1 from a 32-bit LCG.
double noise(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
}

std::int16_t click_sample(std::uint32_t n, std::uint32_t& seed) {
    constexpr double two_pi = 6.283185307179586;
    const double t = static_cast<double>(n) / sample_rate;
    const double lever = std::sin(two_pi * 2400.0 * t) * std::exp(-t / 0.004);
    const double panel = std::sin(two_pi * 780.0 * t) * std::exp(-t / 0.012);
    const double snap = noise(seed) * std::exp(-t / 0.0015);
    const double v = 0.45 * lever + 0.35 * panel + 0.2 * snap;
    return static_cast<std::int16_t>(std::lround(v * 30000.0));
}

}  // namespace

std::vector<std::uint8_t> click_wav() {
    std::vector<std::uint8_t> out;
    put_id(out, "RIFF");
    put_word(out, 4 + (8 + 16) + (8 + data_bytes));  // 5788
    put_id(out, "WAVE");
    put_id(out, "fmt ");
    put_word(out, 16);
    put_half(out, 1);                // PCM
    put_half(out, 1);                // mono
    put_word(out, sample_rate);
    put_word(out, 2 * sample_rate);  // bytes per second
    put_half(out, 2);                // block align
    put_half(out, 16);               // bits per sample
    put_id(out, "data");
    put_word(out, data_bytes);
    std::uint32_t seed = 0x5EED;
    for (std::uint32_t n = 0; n < sample_count; ++n)
        put_half(out, static_cast<std::uint16_t>(click_sample(n, seed)));
    return out;
}

}  // namespace artwork
