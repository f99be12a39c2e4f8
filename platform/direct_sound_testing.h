// What tests see of the stand-in DirectSound: its call log, its live
// objects and their bytes, and ways to make it misbehave as a real device
// can. reset() starts clean (the test support calls it before every test).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/direct_sound.h"

namespace platform::direct_sound_testing {

enum class Method {
    DirectSoundCreate,
    SetCooperativeLevel,
    CreateSoundBuffer,
    Lock,
    Unlock,
    Play,
    SetCurrentPosition,
    Restore,
};

// One call as the log holds it. Objects are named by kind and serial
// ("device 1", "buffer 2"), windows by title.
struct Call {
    std::string caller;     // file name of the library that called (platform/caller.h)
    std::string call;       // "DirectSoundCreate", "device 1->CreateSoundBuffer" ...
    std::string arguments;  // "null, 1" ...
    std::string result;     // "DS_OK buffer 2", "DSERR_BUFFERLOST", "0" (a release's count) ...
    bool fault = false;     // a misuse: a dead object, the device before its buffers, a junk pointer

    // "<caller> <call>(<arguments>) = <result>", as panel-host writes it.
    std::string line() const;
};

// A live secondary buffer.
struct Buffer {
    std::string name;                // "buffer 2"
    DWORD flags;
    WAVEFORMATEX format;             // the 16 bytes copied at creation, cbSize 0
    std::vector<unsigned char> bytes;
    bool lost;
    bool overrun;                    // a lock region's bytes beyond the buffer were written
    int plays;                       // successful Play calls
};

void reset();

// The calls since reset or the last take, oldest first, the newest
// platform::log_capacity of them; take clears them.
std::vector<Call> calls();
std::vector<Call> take_calls();
int faults();

int live_devices();
std::vector<Buffer> live_buffers();

// The n-th call (from 1, counted since reset) of the method answers result
// and does nothing else; a failed create writes junk to its out pointer.
// (Release has no failure: it only counts.)
void fail_call(Method method, int n, HRESULT result = DSERR_GENERIC);
// Locks answer two regions: the first at most first_bytes long, the second
// the rest of what was asked.
void split_locks(DWORD first_bytes);
// Locks answer regions extra bytes (at most 256) longer than asked; the
// memory is there, and writing into it marks the buffer overrun.
void oversize_locks(DWORD extra);
// Every live buffer reports itself lost until restored.
void lose_buffers();

// Every successful Play appends the buffer's samples to this WAV file
// (plays whose format differs from the first one's are left out).
void set_wav_sink(const std::filesystem::path& file);

}  // namespace platform::direct_sound_testing
