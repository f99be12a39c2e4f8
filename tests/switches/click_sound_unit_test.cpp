// The click sound module's own steps, called directly: this test program is
// built with the module inside it and carries its own "STOP" resources, as a
// gauge library does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/direct_sound_testing.h"
#include "platform/resource_table.h"
#include "platform/resources_testing.h"
#include "platform/window_table.h"
#include "switches/click_sound.h"
#include "tests/switches/wave_images.h"

namespace {

namespace sound = platform::direct_sound_testing;
using namespace wave_images;

int calls_named(const std::string& method) {
    int n = 0;
    for (const sound::Call& call : sound::calls())
        if (call.call.ends_with("->" + method)) ++n;
    return n;
}

// Any address inside this program: the platform keys a module's resources
// by the module it lies in.
const int resource_probe = 0;

// This program's own resources: one WAV "STOP" holding `image`, in memory of
// exactly its size.
class ClickSoundModule : public ::testing::Test {
protected:
    void SetUp() override {
        sound::reset();
        platform::resources_testing::reset();
        platform::set_windows({{"FS98MAIN", "Microsoft Flight Simulator 2000"}});
        std::strcpy(sound_slot_names[0], "STOP");
    }
    void TearDown() override {
        click_sound_shutdown();
        EXPECT_EQ(sound::live_devices(), 0);
        EXPECT_TRUE(sound::live_buffers().empty());
        EXPECT_EQ(sound::faults(), 0);
        platform::platform_unregister_resources(&resource_probe);
    }

    void hold_resource(const Bytes& image) {
        size_ = image.size();
        image_ = std::make_unique<std::uint8_t[]>(size_);
        std::copy(image.begin(), image.end(), image_.get());
        entry_ = {.type_name = "WAV", .type_id = 0, .name = "STOP", .id = 0, .data = image_.get(), .size = size_};
        platform::platform_register_resources(&resource_probe, &entry_, 1);
    }

    std::unique_ptr<std::uint8_t[]> image_;
    std::size_t size_ = 0;
    platform::ResourceEntry entry_{};
};

TEST_F(ClickSoundModule, AnEmptySlotNameIsNeverCreated) {
    hold_resource(shipped_click());
    ASSERT_EQ(click_sound_open_device(FindWindowA("FS98MAIN", nullptr)), 1);
    sound_slot_names[0][0] = '\0';
    EXPECT_EQ(click_sound_create_slot(0), 0);
    EXPECT_EQ(calls_named("CreateSoundBuffer"), 0);
    EXPECT_EQ(click_sound_play(0), 0);

    std::strcpy(sound_slot_names[0], "STOP");
    EXPECT_EQ(click_sound_create_slot(0), 1);
    EXPECT_EQ(sound::live_buffers().size(), 1u);
    EXPECT_EQ(click_sound_play(0), 1);
}

TEST_F(ClickSoundModule, TheShippedFormatIsHandedInPlace) {
    const Bytes image = shipped_click();
    WaveFormatChunk chunk{};
    ASSERT_EQ(parse_wave_image(image.data(), image.size(), &chunk, nullptr, nullptr), 1);
    WAVEFORMATEX copy{};
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(sound_buffer_format(chunk, copy)), chunk.data);
}

// The chunk's 14 bytes end the image, so DirectSound's 16 would run past it.
Bytes short_format_at_the_end() { return riff({{"data", Bytes(8, 0x11)}, {"fmt ", pcm_format(14)}}); }

TEST_F(ClickSoundModule, AShortFormatEndingTheImageIsHandedAsAZeroedCopy) {
    const Bytes image = short_format_at_the_end();
    WaveFormatChunk chunk{};
    ASSERT_EQ(parse_wave_image(image.data(), image.size(), &chunk, nullptr, nullptr), 1);
    WAVEFORMATEX copy;
    std::memset(&copy, 0xAB, sizeof copy);
    const WAVEFORMATEX* handed = sound_buffer_format(chunk, copy);
    ASSERT_EQ(handed, &copy);
    EXPECT_EQ(copy.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(copy.nChannels, 1);
    EXPECT_EQ(copy.nSamplesPerSec, 22050u);
    EXPECT_EQ(copy.nAvgBytesPerSec, 44100u);
    EXPECT_EQ(copy.nBlockAlign, 2);
    EXPECT_EQ(copy.wBitsPerSample, 0);
    EXPECT_EQ(copy.cbSize, 0);
}

TEST_F(ClickSoundModule, AShortFormatEndingTheResourceStillMakesTheBuffer) {
    // The platform copies 16 bytes of the format it is handed: read in place
    // they would run past the resource, which AddressSanitizer reports.
    hold_resource(short_format_at_the_end());
    EXPECT_EQ(click_sound_startup(FindWindowA("FS98MAIN", nullptr)), 1);
    const auto buffers = sound::live_buffers();
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(buffers[0].format.wBitsPerSample, 0);
    EXPECT_EQ(buffers[0].format.nSamplesPerSec, 22050u);
    EXPECT_EQ(buffers[0].bytes, Bytes(8, 0x11));
}

TEST_F(ClickSoundModule, AnExtendedFormatWhoseExtraBytesRunPastTheImageIsCopied) {
    Bytes format = pcm_format(18);
    format[0] = 2;        // not PCM: DirectSound reads 18 + cbSize bytes
    format[16] = 40;      // cbSize beyond the image
    const Bytes image = riff({{"data", Bytes(8, 0)}, {"fmt ", format}});
    WaveFormatChunk chunk{};
    ASSERT_EQ(parse_wave_image(image.data(), image.size(), &chunk, nullptr, nullptr), 1);
    WAVEFORMATEX copy{};
    EXPECT_EQ(sound_buffer_format(chunk, copy), &copy);
    EXPECT_EQ(copy.wFormatTag, 2);
    EXPECT_EQ(copy.cbSize, 0);
}

}  // namespace
