// The stand-in DirectSound: what it refuses, what a buffer holds, lost
// buffers, reference counts, its log and the misbehaviour tests can ask of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/direct_sound_testing.h"
#include "platform/window_table.h"
#include "tests/support/case_printing.h"
#include "tests/support/scratch_dir.h"

namespace {

using gauge_test::PrintTo;
using namespace platform::direct_sound_testing;

// Mono 16-bit PCM: 2 bytes a sample frame, so 22050 frames a second make 22050 × 2 = 44100 bytes a
// second.
constexpr WAVEFORMATEX mono_16bit{.wFormatTag = WAVE_FORMAT_PCM,
                                  .nChannels = 1,
                                  .nSamplesPerSec = 22050,
                                  .nAvgBytesPerSec = 44100,
                                  .nBlockAlign = 2,
                                  .wBitsPerSample = 16,
                                  .cbSize = 0};
// A static secondary buffer with frequency, pan and volume control; the flags every buffer here
// uses unless a case sets its own.
constexpr DWORD click_flags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// Each byte is i * 7 + 1 cut to a byte (1, 8, 15, ...), so no byte is zero and a filled buffer
// never matches a new, silent one.
std::vector<unsigned char> ramp(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    return bytes;
}

// Every test starts from reset state, a window table of one window, and a device whose cooperative
// level is set on that window, so SetUp itself makes one SetCooperativeLevel call.
class DirectSound : public ::testing::Test {
protected:
    WAVEFORMATEX format = mono_16bit;
    IDirectSound* device = nullptr;

    void SetUp() override {
        // Must come first: failure counts run from the reset, which is why SetUp's
        // SetCooperativeLevel is call 1 in InjectedFailures.
        reset();
        platform::set_windows({{"FS98MAIN", "Microsoft Flight Simulator 2000"}});
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
        ASSERT_EQ(device->SetCooperativeLevel(FindWindowA("FS98MAIN", nullptr), DSSCL_NORMAL), DS_OK);
    }

    // dwSize is 20, not sizeof(DSBUFFERDESC): the Descriptions cases show that 20 and 36 are
    // accepted and the native struct size is refused.
    DSBUFFERDESC click_description(DWORD bytes) {
        return {.dwSize = 20, .dwFlags = click_flags, .dwBufferBytes = bytes, .lpwfxFormat = &format};
    }

    IDirectSoundBuffer* make_buffer(DWORD bytes) {
        const DSBUFFERDESC description = click_description(bytes);
        IDirectSoundBuffer* buffer = nullptr;
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
        return buffer;
    }

    // Locks the whole buffer, copies each region's share of data, unlocks.
    static HRESULT fill(IDirectSoundBuffer* buffer, const std::vector<unsigned char>& data) {
        void *first = nullptr, *second = nullptr;
        DWORD first_bytes = 0, second_bytes = 0;
        const DWORD size = static_cast<DWORD>(data.size());
        // Lock may answer one region or two; the second, when present, takes the data from where
        // the first ended.
        const HRESULT locked = buffer->Lock(0, size, &first, &first_bytes, &second, &second_bytes, 0);
        if (locked != DS_OK) return locked;
        // The min bounds keep each copy inside data when a region is longer than asked, as an
        // oversized lock makes it.
        std::memcpy(first, data.data(), std::min(first_bytes, size));
        if (second != nullptr) std::memcpy(second, data.data() + first_bytes, std::min(second_bytes, size - first_bytes));
        return buffer->Unlock(first, first_bytes, second, second_bytes);
    }

    // Renders each logged call as "call(arguments) = result", the form the log checks compare
    // against.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const Call& c : calls()) out.push_back(c.call + '(' + c.arguments + ") = " + c.result);
        return out;
    }
};

// ---- What the platform refuses ----

struct DescriptionCase {
    std::string description;
    DWORD size, flags, bytes;
    // A zero tag also leaves lpwfxFormat null in the description.
    WORD format_tag;  // 0: no format
    HRESULT result;
};

// The accepted sizes are 20 and 36, buffers run from 4 bytes to below 0x10000000, and a primary
// buffer must give neither bytes nor a format.
std::vector<DescriptionCase> description_cases() {
    return {
        {"ClickOfTwentyBytes", 20, click_flags, 5752, WAVE_FORMAT_PCM, DS_OK},
        {"ClickOfThirtySixBytes", 36, click_flags, 5752, WAVE_FORMAT_PCM, DS_OK},
        {"SizeOfTheNativeStruct", sizeof(DSBUFFERDESC), click_flags, 5752, WAVE_FORMAT_PCM, DSERR_INVALIDPARAM},
        {"SizeZero", 0, click_flags, 5752, WAVE_FORMAT_PCM, DSERR_INVALIDPARAM},
        {"SmallestBuffer", 20, click_flags, 4, WAVE_FORMAT_PCM, DS_OK},
        {"BufferOfThreeBytes", 20, click_flags, 3, WAVE_FORMAT_PCM, DSERR_INVALIDPARAM},
        {"BufferBeyondTheLargest", 20, click_flags, 0x10000000, WAVE_FORMAT_PCM, DSERR_INVALIDPARAM},
        {"NotPcm", 20, click_flags, 5752, 2, DSERR_BADFORMAT},
        {"SecondaryWithoutFormat", 20, click_flags, 5752, 0, DSERR_INVALIDPARAM},
        {"Primary", 20, DSBCAPS_PRIMARYBUFFER, 0, 0, DS_OK},
        {"PrimaryWithBytes", 20, DSBCAPS_PRIMARYBUFFER, 5752, 0, DSERR_INVALIDPARAM},
        {"PrimaryWithFormat", 20, DSBCAPS_PRIMARYBUFFER, 0, WAVE_FORMAT_PCM, DSERR_INVALIDPARAM},
    };
}

class Descriptions : public DirectSound, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(Descriptions, AreAcceptedOrRefused) {
    const DescriptionCase& c = GetParam();
    format.wFormatTag = c.format_tag;
    const DSBUFFERDESC description{
        .dwSize = c.size, .dwFlags = c.flags, .dwBufferBytes = c.bytes, .lpwfxFormat = c.format_tag ? &format : nullptr};
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), c.result);
    // Even a refused create writes a non-null pointer; releasing it still returns 0, but it counts
    // one fault only when the create was refused.
    ASSERT_NE(buffer, nullptr);  // a refusal leaves junk behind
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(faults(), c.result == DS_OK ? 0 : 1) << "releasing the junk of a refusal is a fault";
}

INSTANTIATE_TEST_SUITE_P(Platform, Descriptions, ::testing::ValuesIn(description_cases()),
                         [](const auto& info) { return info.param.description; });

TEST_F(DirectSound, CooperativeLevelNeedsAWindowThatExists) {
    // The lookup ignores case in both class and title: these spellings differ from the table entry
    // and still find the window.
    const HWND window = FindWindowA("fs98main", "MICROSOFT FLIGHT SIMULATOR 2000");
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DSERR_INVALIDPARAM);
    EXPECT_EQ(device->SetCooperativeLevel(window, DSSCL_NORMAL), DS_OK);
    // A new table makes handles from the old one invalid, even though it holds the same window.
    platform::set_windows({{"FS98MAIN", "Microsoft Flight Simulator 2000"}});
    EXPECT_EQ(device->SetCooperativeLevel(window, DSSCL_NORMAL), DSERR_INVALIDPARAM) << "a handle of an old table";
    const std::vector<std::string> log = lines();
    // The last three entries are the three SetCooperativeLevel calls; a missing window is logged
    // as null and a found one by its title.
    EXPECT_EQ(log[log.size() - 3], "device 1->SetCooperativeLevel(null, 1) = DSERR_INVALIDPARAM");
    EXPECT_EQ(log[log.size() - 2], "device 1->SetCooperativeLevel(\"Microsoft Flight Simulator 2000\", 1) = DS_OK");
}

// ---- What a buffer holds ----

TEST_F(DirectSound, CopiesSixteenBytesOfAPcmFormat) {
    // The format ends its memory: an 18-byte read would be caught.
    auto exact = std::make_unique<unsigned char[]>(16);
    // Only the first 16 bytes are copied, leaving out cbSize, into a block of exactly 16, yet the
    // held format is expected to show cbSize 0.
    std::memcpy(exact.get(), &mono_16bit, 16);
    const DSBUFFERDESC description{.dwSize = 20,
                                   .dwFlags = click_flags,
                                   .dwBufferBytes = 100,
                                   .lpwfxFormat = reinterpret_cast<WAVEFORMATEX*>(exact.get())};
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    // Zeroing the caller's memory after creation must leave the held format at 22050 Hz and 16
    // bits.
    std::memset(exact.get(), 0, 16);  // the buffer keeps its own copy
    // at(0) throws if no buffer is live; here the only buffer is the one just made.
    const Buffer held = live_buffers().at(0);
    EXPECT_EQ(held.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(held.format.wBitsPerSample, 16);
    EXPECT_EQ(held.format.cbSize, 0);
    EXPECT_EQ(held.flags, click_flags);
}

TEST_F(DirectSound, HoldsTheBytesCopiedAndLosesThemWithTheBuffer) {
    IDirectSoundBuffer* buffer = make_buffer(64);
    EXPECT_EQ(live_buffers().at(0).bytes, std::vector<unsigned char>(64, 0)) << "a new buffer is silent";
    ASSERT_EQ(fill(buffer, ramp(64)), DS_OK);
    EXPECT_EQ(live_buffers().at(0).bytes, ramp(64));
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);

    // From here every Play and Lock answers DSERR_BUFFERLOST until Restore, which brings the
    // buffer back with all its bytes zero.
    lose_buffers();
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST) << "lost until restored";
    EXPECT_EQ(fill(buffer, ramp(64)), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Restore(), DS_OK);
    EXPECT_EQ(live_buffers().at(0).bytes, std::vector<unsigned char>(64, 0)) << "restored empty";
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
    // Only successful plays count: the one before the loss and the one after Restore, not the two
    // refused.
    EXPECT_EQ(live_buffers().at(0).plays, 2);
}

struct CallCase {
    std::string description;
    // The cases pass capture-less lambdas, which convert to this plain function pointer.
    HRESULT (*call)(IDirectSoundBuffer*);
    HRESULT result;
};

// A lock of the first bytes, asking for one region only.
HRESULT lock_first(IDirectSoundBuffer* buffer, DWORD bytes) {
    void* region = nullptr;
    DWORD region_bytes = 0;
    // Null pointers for the second region ask for one region only.
    return buffer->Lock(0, bytes, &region, &region_bytes, nullptr, nullptr, 0);
}

// On a 64-byte buffer, position 64 is one past the last byte and is refused, as are locks of 0
// bytes and of 65.
std::vector<CallCase> buffer_call_cases() {
    return {
        {"PlayOnce", [](IDirectSoundBuffer* b) { return b->Play(0, 0, 0); }, DS_OK},
        {"PlayLooping", [](IDirectSoundBuffer* b) { return b->Play(0, 0, DSBPLAY_LOOPING); }, DS_OK},
        {"PlayReservedNotZero", [](IDirectSoundBuffer* b) { return b->Play(1, 0, 0); }, DSERR_INVALIDPARAM},
        {"PlayWithPriority", [](IDirectSoundBuffer* b) { return b->Play(0, 1, 0); }, DSERR_INVALIDPARAM},
        {"RewindToStart", [](IDirectSoundBuffer* b) { return b->SetCurrentPosition(0); }, DS_OK},
        {"PositionAtTheEnd", [](IDirectSoundBuffer* b) { return b->SetCurrentPosition(64); }, DSERR_INVALIDPARAM},
        {"LockNothing", [](IDirectSoundBuffer* b) { return lock_first(b, 0); }, DSERR_INVALIDPARAM},
        {"LockMoreThanTheBuffer", [](IDirectSoundBuffer* b) { return lock_first(b, 65); }, DSERR_INVALIDPARAM},
        {"UnlockForeignMemory",
         [](IDirectSoundBuffer* b) {
             // This memory never came from a Lock of this buffer, so Unlock is expected to refuse
             // it.
             unsigned char foreign[8];
             return b->Unlock(foreign, 8, nullptr, 0);
         },
         DSERR_INVALIDPARAM},
    };
}

class BufferCalls : public DirectSound, public ::testing::WithParamInterface<CallCase> {};

TEST_P(BufferCalls, AnswerAsThePlatform) {
    IDirectSoundBuffer* buffer = make_buffer(64);
    EXPECT_EQ(GetParam().call(buffer), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Platform, BufferCalls, ::testing::ValuesIn(buffer_call_cases()),
                         [](const auto& info) { return info.param.description; });

TEST_F(DirectSound, ThePrimaryBufferOnlyLoops) {
    const DSBUFFERDESC description{.dwSize = 20, .dwFlags = DSBCAPS_PRIMARYBUFFER};
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    // A primary buffer refuses Play without DSBPLAY_LOOPING.
    EXPECT_EQ(primary->Play(0, 0, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(primary->Release(), 0u);
}

// ---- Lock regions ----

TEST_F(DirectSound, SplitLockAnswersTwoRegionsThatFillInOrder) {
    IDirectSoundBuffer* buffer = make_buffer(64);
    // From now on locks come back as two regions with the first 10 bytes long and the second right
    // after it, so 64 bytes split as 10 + 54.
    split_locks(10);
    void *first = nullptr, *second = nullptr;
    DWORD first_bytes = 0, second_bytes = 0;
    ASSERT_EQ(buffer->Lock(0, 64, &first, &first_bytes, &second, &second_bytes, 0), DS_OK);
    EXPECT_EQ(first_bytes, 10u);
    EXPECT_EQ(second_bytes, 54u);
    EXPECT_EQ(static_cast<unsigned char*>(second), static_cast<unsigned char*>(first) + 10);
    EXPECT_EQ(buffer->Unlock(first, first_bytes, second, second_bytes), DS_OK);
    // fill copies bytes 0 to 9 to the first region and 10 to 63 to the second; the held bytes must
    // come out as the whole ramp.
    ASSERT_EQ(fill(buffer, ramp(64)), DS_OK);
    EXPECT_EQ(live_buffers().at(0).bytes, ramp(64));
}

TEST_F(DirectSound, OversizedLockMarksAWriteBeyondTheBuffer) {
    IDirectSoundBuffer* buffer = make_buffer(64);
    // Locks now report 16 bytes more than asked, 64 + 16 = 80; writing the first 64 stays in
    // bounds, and writing all 80 marks an overrun.
    oversize_locks(16);
    void* first = nullptr;
    DWORD first_bytes = 0;
    ASSERT_EQ(buffer->Lock(0, 64, &first, &first_bytes, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(first_bytes, 80u);
    std::memset(first, 1, 64);
    EXPECT_FALSE(live_buffers().at(0).overrun);
    std::memset(first, 1, first_bytes);
    EXPECT_TRUE(live_buffers().at(0).overrun);
}

// ---- Injected failures ----

struct FailureCase {
    std::string description;
    Method method;
    // Makes one call of method, using the fixture's device or its buffer.
    HRESULT (*call)(IDirectSound*, IDirectSoundBuffer*);
};

std::vector<FailureCase> failure_cases() {
    return {
        {"SetCooperativeLevel", Method::SetCooperativeLevel,
         [](IDirectSound* d, IDirectSoundBuffer*) { return d->SetCooperativeLevel(FindWindowA(nullptr, nullptr), 1); }},
        {"Play", Method::Play, [](IDirectSound*, IDirectSoundBuffer* b) { return b->Play(0, 0, 0); }},
        {"SetCurrentPosition", Method::SetCurrentPosition,
         [](IDirectSound*, IDirectSoundBuffer* b) { return b->SetCurrentPosition(0); }},
        {"Restore", Method::Restore, [](IDirectSound*, IDirectSoundBuffer* b) { return b->Restore(); }},
        {"Lock", Method::Lock,
         [](IDirectSound*, IDirectSoundBuffer* b) {
             void* p = nullptr;
             DWORD n = 0;
             const HRESULT r = b->Lock(0, 8, &p, &n, nullptr, nullptr, 0);
             // Unlocks after a successful lock so that the next call finds the buffer unlocked
             // again.
             if (r == DS_OK) b->Unlock(p, n, nullptr, 0);
             return r;
         }},
        {"Unlock", Method::Unlock,
         [](IDirectSound*, IDirectSoundBuffer* b) {
             void* p = nullptr;
             DWORD n = 0;
             // The Lock's result is ignored: only Unlock is the planned failure in this case.
             b->Lock(0, 8, &p, &n, nullptr, nullptr, 0);
             return b->Unlock(p, n, nullptr, 0);
         }},
    };
}

class InjectedFailures : public DirectSound, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InjectedFailures, FailOnlyTheNthCall) {
    const FailureCase& c = GetParam();
    IDirectSoundBuffer* buffer = make_buffer(64);
    // Counted since reset: SetUp made one SetCooperativeLevel call already.
    const int done = c.method == Method::SetCooperativeLevel ? 1 : 0;
    // The failure lands on the second call from now, which is call 3 since reset for
    // SetCooperativeLevel and call 2 for the rest; so the calls answer OK, failure, OK.
    fail_call(c.method, done + 2, DSERR_OUTOFMEMORY);
    EXPECT_EQ(c.call(device, buffer), DS_OK);
    EXPECT_EQ(c.call(device, buffer), DSERR_OUTOFMEMORY);
    EXPECT_EQ(c.call(device, buffer), DS_OK);
}

INSTANTIATE_TEST_SUITE_P(Platform, InjectedFailures, ::testing::ValuesIn(failure_cases()),
                         [](const auto& info) { return info.param.description; });

TEST_F(DirectSound, FailedCreatesWriteJunkThatIsNoObject) {
    // SetUp made the first DirectSoundCreate, so 2 is the next one; CreateSoundBuffer has not been
    // called yet, so 1 is the next. With no result given, both are expected to answer
    // DSERR_GENERIC.
    fail_call(Method::DirectSoundCreate, 2);
    fail_call(Method::CreateSoundBuffer, 1);
    IDirectSound* second = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_GENERIC);
    IDirectSoundBuffer* buffer = nullptr;
    const DSBUFFERDESC description = click_description(64);
    EXPECT_EQ(device->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_GENERIC);
    // The failed creates still write non-null pointers, which cost no fault until they are used;
    // each call through one answers DSERR_INVALIDCALL and counts a fault, and no live object
    // stands behind them.
    ASSERT_NE(second, nullptr);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(faults(), 0);
    EXPECT_EQ(second->SetCooperativeLevel(nullptr, 1), DSERR_INVALIDCALL);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_INVALIDCALL);
    EXPECT_EQ(faults(), 2);
    EXPECT_EQ(live_devices(), 1);
    EXPECT_TRUE(live_buffers().empty());
}

// ---- Reference counts ----

TEST_F(DirectSound, ReleasesInOrderLeaveNothingAndNoFault) {
    IDirectSoundBuffer* buffer = make_buffer(64);
    // Buffer first, then device: each Release reaches 0 with no fault.
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(live_devices(), 0);
    EXPECT_TRUE(live_buffers().empty());
    EXPECT_EQ(faults(), 0);
}

TEST_F(DirectSound, TheDeviceBeforeItsBuffersIsAFault) {
    IDirectSoundBuffer* buffer = make_buffer(64);
    // Releasing the device first still returns 0, but logs a fault that names both objects;
    // releasing the buffer after that adds no fault.
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(faults(), 1);
    EXPECT_EQ(calls().back().result, "fault: device 1 released before buffer 1");
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(faults(), 1);
}

TEST_F(DirectSound, ADeadObjectIsAFaultNotACrash) {
    IDirectSoundBuffer* buffer = make_buffer(64);
    // The second buffer Release, the Play on the dead buffer and the second device Release each
    // count a fault, giving 3.
    buffer->Release();
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_INVALIDCALL);
    device->Release();
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(faults(), 3);
}

// ---- The log ----

TEST_F(DirectSound, LogsEveryCallWithArgumentsAndResult) {
    // Empties the log of SetUp's calls, so the expected lines start with CreateSoundBuffer.
    take_calls();
    IDirectSoundBuffer* buffer = make_buffer(8);
    fill(buffer, ramp(8));
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, 0);
    buffer->Release();
    device->Release();
    const std::vector<std::string> expected = {
        "device 1->CreateSoundBuffer({size 20, flags 0xE2, bytes 8, reserved 0, format {tag 1, 1 ch, 22050 Hz, "
        "44100 B/s, align 2, 16 bits}}, out, null) = DS_OK buffer 1",
        "buffer 1->Lock(0, 8, out, out, out, out, 0) = DS_OK regions 8 at 0, 0 at 0",
        "buffer 1->Unlock(@0, 8, null, 0) = DS_OK",
        "buffer 1->SetCurrentPosition(0) = DS_OK",
        "buffer 1->Play(0, 0, 0) = DS_OK",
        "buffer 1->Release() = 0",
        "device 1->Release() = 0",
    };
    EXPECT_EQ(lines(), expected);
    // Each entry carries the caller's name, and line() puts it before the rendered call, separated
    // by a space.
    EXPECT_EQ(calls().front().caller, "platform_tests");
    EXPECT_EQ(calls().front().line().substr(0, 31), "platform_tests device 1->Create");
    // take_calls hands back all seven entries and leaves the log empty.
    EXPECT_TRUE(take_calls().size() == expected.size() && calls().empty()) << "take clears the log";
}

TEST_F(DirectSound, PlayedSamplesGoToTheWavSink) {
    const auto sink = gauge_test::scratch_dir() / "direct_sound_sink.wav";
    // Each Play adds the buffer's bytes to this WAV file, so two plays of 8 bytes give 16 data
    // bytes.
    set_wav_sink(sink);
    IDirectSoundBuffer* buffer = make_buffer(8);
    fill(buffer, ramp(8));
    buffer->Play(0, 0, 0);
    buffer->Play(0, 0, 0);
    reset();  // closes the file
    std::ifstream in(sink, std::ios::binary);
    const std::vector<unsigned char> wav{std::istreambuf_iterator<char>(in), {}};
    // A 44-byte RIFF header, then the 16 data bytes.
    ASSERT_EQ(wav.size(), 44u + 16u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size is 36 + 16 = 52, small enough that its low byte holds it all.
    EXPECT_EQ(wav[4], 36 + 16);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // Bytes 24 and 25 hold the low half of the little-endian sample rate, 22050.
    EXPECT_EQ(wav[24] | wav[25] << 8, 22050);
    EXPECT_EQ(wav[40], 16) << "data chunk length";
    std::vector<unsigned char> twice = ramp(8);
    const std::vector<unsigned char> once = ramp(8);
    twice.insert(twice.end(), once.begin(), once.end());
    // The data is the ramp twice, in the order played.
    EXPECT_EQ(std::vector<unsigned char>(wav.begin() + 44, wav.end()), twice);
}

}  // namespace
