// The RIFF/WAVE walk over images of every shape, each held in memory of
// exactly its own size, so a read past its end fails under AddressSanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "switches/wave_image.h"
#include "tests/support/case_printing.h"
#include "tests/switches/wave_images.h"

namespace {

using gauge_test::PrintTo;
using namespace wave_images;

constexpr std::int64_t none = -1;  // an out the walk leaves unset

// One walk's expectation: the return value, the offsets of the format data and sample data from
// the image's start, and the data length; refused cases carry none and 0, which the test never
// reads because it returns after checking the result.
struct ParseCase {
    std::string description;
    Bytes image;
    int result;
    std::int64_t format_at;  // offsets into the image
    std::int64_t data_at;
    std::uint32_t length;
};

// Three bytes, so riff() appends a pad byte that the walk must skip along with the chunk.
Bytes odd_chunk() { return {1, 2, 3}; }
Bytes samples(std::size_t n) { return Bytes(n, 0x55); }

// The shipped click cut to its first n bytes, for the truncated-header cases.
Bytes first_bytes(std::size_t n) {
    Bytes image = shipped_click();
    image.resize(n);
    return image;
}

// Writes size little-endian into bytes 4 to 7, the RIFF size field, leaving the chunks as shipped.
Bytes shipped_with_riff_size(std::uint32_t size) {
    Bytes image = shipped_click();
    image[4] = static_cast<std::uint8_t>(size);
    image[5] = static_cast<std::uint8_t>(size >> 8);
    image[6] = static_cast<std::uint8_t>(size >> 16);
    image[7] = static_cast<std::uint8_t>(size >> 24);
    return image;
}

// Offsets follow the layout: a 12-byte header, then per chunk an 8-byte header, the data and a pad
// after odd data. In the odd-chunk case LIST takes 12 + 8 + 3 + 1, so fmt's data starts at 32,
// junk's header at 48 and data's payload at 48 + 8 + 5 + 1 + 8 = 70. A RIFF size of 30 ends the
// walk at byte 38, two bytes into the data chunk's header at 36.
std::vector<ParseCase> parse_cases() {
    return {
        // Found.
        {"shipped click", shipped_click(), 1, 20, 44, 5752},
        {"data before fmt", riff({{"data", samples(8)}, {"fmt ", pcm_format()}}), 1, 36, 20, 8},
        {"foreign and odd chunks skipped with their pad byte",
         riff({{"LIST", odd_chunk()}, {"fmt ", pcm_format()}, {"junk", Bytes(5, 9)}, {"data", samples(4)}}), 1, 32,
         70, 4},
        {"14-byte fmt is enough", riff({{"fmt ", pcm_format(14)}, {"data", samples(4)}}), 1, 20, 42, 4},
        {"RIFF size past the image end: the image's end bounds the walk", shipped_with_riff_size(0xFFFFFFF8), 1, 20,
         44, 5752},
        {"an empty data chunk", riff({{"fmt ", pcm_format()}, {"data", {}}}), 1, 20, 44, 0},
        // Refused.
        {"12-byte fmt", riff({{"fmt ", pcm_format(12)}, {"data", samples(4)}}), 0, none, none, 0},
        {"no data chunk", riff({{"fmt ", pcm_format()}, {"LIST", odd_chunk()}}), 0, none, none, 0},
        {"no fmt chunk", riff({{"data", samples(4)}}), 0, none, none, 0},
        {"data chunk longer than the image", riff({{"fmt ", pcm_format()}, {"data", samples(4), 400}}), 0, none,
         none, 0},
        {"chunk size 0xFFFFFFF8", riff({{"LIST", samples(8), 0xFFFFFFF8}, {"fmt ", pcm_format()}}), 0, none, none, 0},
        {"chunk size 0xFFFFFFFF", riff({{"fmt ", pcm_format()}, {"data", samples(8), 0xFFFFFFFF}}), 0, none, none, 0},
        {"RIFF size ending inside a chunk header", riff({{"fmt ", pcm_format()}, {"data", samples(4)}}, 30), 0, none,
         none, 0},
        {"RIFF size ending before the fmt data does", riff({{"fmt ", pcm_format()}, {"data", samples(4)}}, 20), 0,
         none, none, 0},
        {"truncated header: the image ends after 10 bytes", first_bytes(10),
         0, none, none, 0},
        {"exactly 12 bytes: no chunk", first_bytes(12), 0, none, none, 0},
        {"RIFX is not RIFF", [] { Bytes b = shipped_click(); b[3] = 'X'; return b; }(), 0, none, none, 0},
        {"not WAVE", [] { Bytes b = shipped_click(); b[8] = 'A'; return b; }(), 0, none, none, 0},
        {"empty", {}, 0, none, none, 0},
    };
}

// A heap copy of exactly the image's size.
std::unique_ptr<std::uint8_t[]> exact_copy(const Bytes& image) {
    // Sized exactly, so any read past the end trips AddressSanitizer; the empty case still gets a
    // zero-length allocation.
    auto copy = std::make_unique<std::uint8_t[]>(image.size());
    std::copy(image.begin(), image.end(), copy.get());
    return copy;
}

// Maps a null out to none, so unset pointers compare with the case's offsets like found ones.
std::int64_t offset_in(const std::uint8_t* p, const std::uint8_t* image) { return p ? p - image : none; }

class ParseWaveImage : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseWaveImage, FindsFormatAndDataInsideTheImageOrNothing) {
    const ParseCase& c = GetParam();
    // The walk reads the exact copy, not the vector, whose spare capacity could hide a read past
    // the end.
    const auto image = exact_copy(c.image);
    WaveFormatChunk format{};
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    ASSERT_EQ(parse_wave_image(image.get(), c.image.size(), &format, &data, &length), c.result);
    // Refused cases check only the return value.
    if (c.result == 0) return;
    EXPECT_EQ(offset_in(format.data, image.get()), c.format_at);
    EXPECT_EQ(offset_in(data, image.get()), c.data_at);
    EXPECT_EQ(length, c.length);
    // The data must end inside the image, even where the RIFF size claims more.
    EXPECT_LE(c.data_at + length, static_cast<std::int64_t>(c.image.size()));
    // room counts the bytes from the format data to the image's end, e.g. the image size minus 20
    // for the shipped click.
    EXPECT_EQ(format.room, c.image.size() - static_cast<std::uint64_t>(c.format_at));
}

// Named by index, since the descriptions hold spaces and punctuation that test names cannot.
INSTANTIATE_TEST_SUITE_P(Images, ParseWaveImage, ::testing::ValuesIn(parse_cases()),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

TEST(ParseWaveImageOuts, OnlyTheWantedOutsAreSetAndTheWalkStopsWhenTheyAre) {
    // The data chunk's size runs past the end, but the walk stops at fmt.
    const Bytes bytes = riff({{"fmt ", pcm_format()}, {"data", samples(4), 4000}});
    const auto image = exact_copy(bytes);
    WaveFormatChunk format{};
    // Only the format is wanted, so the walk returns at fmt before reaching the data chunk whose
    // claimed 4000 bytes would be refused.
    EXPECT_EQ(parse_wave_image(image.get(), bytes.size(), &format, nullptr, nullptr), 1);
    EXPECT_EQ(format.data, image.get() + 20);
    EXPECT_EQ(format.size, 16u);
    // A second walk, with format already filled, finds the same chunk.
    EXPECT_EQ(parse_wave_image(image.get(), bytes.size(), &format, nullptr, nullptr), 1);

    // Data wanted, no format: a 12-byte fmt is skipped, not refused.
    const Bytes short_format = riff({{"fmt ", pcm_format(12)}, {"data", samples(6)}});
    const auto second = exact_copy(short_format);
    // Non-zero starting values, so the checks below show the walk wrote both outs.
    const std::uint8_t* data = reinterpret_cast<const std::uint8_t*>(1);
    std::uint32_t length = 99;
    EXPECT_EQ(parse_wave_image(second.get(), short_format.size(), nullptr, &data, &length), 1);
    // 12 + 8 + 12 puts the data chunk's header at 32 and its payload at 40.
    EXPECT_EQ(data, second.get() + 40);
    EXPECT_EQ(length, 6u);

    // A failed walk leaves the given outs cleared.
    EXPECT_EQ(parse_wave_image(second.get(), 11, nullptr, &data, &length), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
}

}  // namespace
