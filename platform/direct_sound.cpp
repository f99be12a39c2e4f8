// The stand-in DirectSound: one default device, static PCM buffers held as
// bytes, nothing mixed or heard. It refuses what the platform refuses, logs
// every call with its arguments and result, and keeps released objects as
// dead shells so a call through a stale pointer is a logged fault rather
// than a crash.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/call_log.h"
#include "platform/caller.h"
#include "platform/direct_sound.h"
#include "platform/direct_sound_testing.h"
#include "platform/log_text.h"
#include "platform/wav_sink.h"
#include "platform/window_table.h"

namespace {

using namespace platform::direct_sound_testing;

// The dead shells are bounded, as the log is, so a long run stays flat.
constexpr std::size_t dead_limit = 1024;
// Room behind every buffer's bytes for regions answered longer than asked.
constexpr DWORD lock_slack = 256;
// Every slack byte starts as this value, so overrun() counts any other value found there as a
// write past the buffer's end.
constexpr unsigned char slack_fill = 0xA5;
// The only description layouts the platform knows (32-bit bytes).
constexpr DWORD description_sizes[] = {20, 36};
// A PCM format is its first 16 bytes; cbSize is not read.
constexpr std::size_t pcm_format_bytes = 16;

using platform::hex;

// The known DirectSound codes are logged by name and any other as hex, so an injected result
// outside the list still reads plainly.
std::string result_name(HRESULT result) {
    switch (result) {
    case DS_OK: return "DS_OK";
    case DSERR_GENERIC: return "DSERR_GENERIC";
    case DSERR_INVALIDPARAM: return "DSERR_INVALIDPARAM";
    case DSERR_OUTOFMEMORY: return "DSERR_OUTOFMEMORY";
    case DSERR_INVALIDCALL: return "DSERR_INVALIDCALL";
    case DSERR_BADFORMAT: return "DSERR_BADFORMAT";
    case DSERR_NODRIVER: return "DSERR_NODRIVER";
    case DSERR_BUFFERLOST: return "DSERR_BUFFERLOST";
    default: return hex(static_cast<std::uint32_t>(result));
    }
}

// Pointer arguments are logged only as given or null, never as addresses, which would differ from
// run to run.
std::string pointer_or_null(const void* p, const char* given) { return p ? given : "null"; }

// cbSize is left out, as only the first 16 bytes of a format are read.
std::string format_text(const WAVEFORMATEX* f) {
    if (f == nullptr) return "null";
    return "{tag " + std::to_string(f->wFormatTag) + ", " + std::to_string(f->nChannels) + " ch, " +
           std::to_string(f->nSamplesPerSec) + " Hz, " + std::to_string(f->nAvgBytesPerSec) + " B/s, align " +
           std::to_string(f->nBlockAlign) + ", " + std::to_string(f->wBitsPerSample) + " bits}";
}

// A non-null description and its non-null format pointer are read here, so both must point to
// readable memory.
std::string description_text(const DSBUFFERDESC* d) {
    if (d == nullptr) return "null";
    return "{size " + std::to_string(d->dwSize) + ", flags " + hex(d->dwFlags) + ", bytes " +
           std::to_string(d->dwBufferBytes) + ", reserved " + std::to_string(d->dwReserved) + ", format " +
           format_text(d->lpwfxFormat) + "}";
}

// State holds both kinds of object before either class is defined, and a buffer points back at its
// device.
class SoundBuffer;
class SoundDevice;

// A call being answered: who made it and with what; logged with its result.
struct Pending {
    // The file from caller_file, or unknown_caller.
    std::string caller;
    // The object's name and method, such as "buffer 2->Lock".
    std::string call;
    std::string arguments;
};

struct State {
    platform::CallLog<Call> log;
    // Faults stay counted even when the log later drops their lines.
    int faults = 0;
    platform::FaultPlan<Method, HRESULT> planned;
    // Set by split_locks: the length at which a one-region lock is cut in two. 0 leaves locks
    // whole.
    DWORD split = 0;
    // Set by oversize_locks: the bytes added to a lock's last region, already capped at
    // lock_slack.
    DWORD oversize = 0;
    // Only raised until a reset, so a name such as "device 2" is never reused within a run, even
    // after pruning.
    int devices_made = 0;
    int buffers_made = 0;
    std::deque<std::unique_ptr<SoundDevice>> devices;
    std::deque<std::unique_ptr<SoundBuffer>> buffers;
    // When set, every successful Play of a secondary buffer appends that buffer's bytes to this
    // file.
    std::optional<platform::WavSink> sink;
};

// Built on first use.
State& state() {
    static State s;
    return s;
}

// The log and the fault count both live in State, so reset() clears them together.
void log_call(const Pending& p, std::string result, bool fault = false) {
    State& s = state();
    if (fault) ++s.faults;
    s.log.add({.caller = p.caller, .call = p.call, .arguments = p.arguments, .result = std::move(result),
               .fault = fault});
}

// The result is logged by name, with any detail after a space, such as "DS_OK buffer 3". The
// result is then handed back, so a caller can log and return in one step.
HRESULT logged(const Pending& p, HRESULT result, const std::string& detail = "") {
    log_call(p, result_name(result) + (detail.empty() ? "" : " " + detail));
    return result;
}

// The injected failure of this call, if any.
std::optional<HRESULT> injected(Method method) { return state().planned.enter(method); }

// Reference counting shared by the device and its buffers.
class Counted {
public:
    // A count of 0 makes a shell that was never alive: the junk a failed
    // create leaves behind.
    explicit Counted(std::string name, ULONG count = 1) : name_(std::move(name)), count_(count) {}
    const std::string& name() const { return name_; }
    // After the last Release an object stays in State as a dead shell, so a call through an old
    // pointer still lands here and is logged.
    bool alive() const { return count_ > 0; }

protected:
    // Logs the release; a dead object's is a fault.
    ULONG release(const void* from) {
        // The override passes its own return address, because this helper's return address would
        // name this library.
        const Pending p{platform::caller_file(from), name_ + "->Release", ""};
        if (!alive()) {
            log_call(p, "fault: " + name_ + " is not alive", true);
            return 0;
        }
        // The count is lowered only while it is above zero, so the unsigned value cannot wrap.
        --count_;
        log_call(p, std::to_string(count_));
        // died runs once, at the release that takes the count from 1 to 0.
        if (count_ == 0) died(p);
        return count_;
    }

    // A call on a dead object is a fault, answered with DSERR_INVALIDCALL.
    bool dead_call(const Pending& p) {
        // A dead object is answered before the fault plan is consulted, so calls through dead
        // shells are never counted towards a planned nth call.
        if (alive()) return false;
        log_call(p, "fault: " + name_ + " is not alive; " + result_name(DSERR_INVALIDCALL), true);
        return true;
    }

    // The buffer frees its bytes at death; the device looks for buffers it made that are still
    // alive.
    virtual void died(const Pending& p) = 0;
    // Objects are deleted through their own type, by State's unique_ptrs, never through Counted.
    ~Counted() = default;

private:
    std::string name_;
    // A count of 0 at construction marks a shell that never lived.
    ULONG count_;
};

// A primary buffer holds no format or bytes and accepts only a looping Play. A secondary holds its
// PCM format and its bytes, followed by lock_slack bytes of slack.
class SoundBuffer final : public IDirectSoundBuffer, public Counted {
public:
    SoundBuffer(std::string name, SoundDevice* device, const DSBUFFERDESC& d, ULONG count = 1)
        : Counted(std::move(name), count), device_(device), flags_(d.dwFlags) {
        // For a primary, size_ stays 0 and storage_ stays empty; the junk buffer relies on this to
        // read no format.
        if (primary()) return;
        // check_description has already required a non-null PCM format for a secondary.
        std::memcpy(&format_, d.lpwfxFormat, pcm_format_bytes);
        // For example, 1000 bytes asked gives a storage_ of 1256 bytes: the first 1000 are zeroed
        // and the last 256 hold slack_fill.
        storage_.assign(d.dwBufferBytes + lock_slack, slack_fill);
        std::fill_n(storage_.begin(), d.dwBufferBytes, 0);
        size_ = d.dwBufferBytes;
    }

    bool primary() const { return (flags_ & DSBCAPS_PRIMARYBUFFER) != 0; }
    SoundDevice* device() const { return device_; }
    // Only a secondary can be lost; calling lose() on a primary clears the flag.
    void lose() { lost_ = !primary(); }

    // A copy for tests: the buffer's bytes without the slack, and whether any slack was written.
    Buffer view() const {
        return {.name = name(),
                .flags = flags_,
                .format = format_,
                .bytes = std::vector<unsigned char>(storage_.begin(), storage_.begin() + size_),
                .lost = lost_,
                .overrun = overrun(),
                .plays = plays_};
    }

    // Each override calls release itself so that the return address is the guest's.
    ULONG STDMETHODCALLTYPE Release() override { return release(__builtin_return_address(0)); }

    HRESULT STDMETHODCALLTYPE Lock(DWORD offset, DWORD bytes, LPVOID* region1, LPDWORD bytes1, LPVOID* region2,
                                   LPDWORD bytes2, DWORD flags) override {
        const Pending p{platform::caller_file(__builtin_return_address(0)), name() + "->Lock",
                        std::to_string(offset) + ", " + std::to_string(bytes) + ", " +
                            pointer_or_null(region1, "out") + ", " + pointer_or_null(bytes1, "out") + ", " +
                            pointer_or_null(region2, "out") + ", " + pointer_or_null(bytes2, "out") + ", " +
                            std::to_string(flags)};
        // The checks run in this order: dead object, planned failure, primary, lost, then the
        // arguments. The first check that applies decides the answer.
        if (dead_call(p)) return DSERR_INVALIDCALL;
        if (const auto failure = injected(Method::Lock)) return logged(p, *failure);
        if (primary()) return logged(p, DSERR_INVALIDCALL);
        if (lost_) return logged(p, DSERR_BUFFERLOST);
        // Bytes may be at most the buffer's size, so a lock that wraps never covers a byte twice.
        if (region1 == nullptr || bytes1 == nullptr || flags != 0 || bytes == 0 || offset >= size_ || bytes > size_)
            return logged(p, DSERR_INVALIDPARAM);
        // A region running past the end wraps to the start, as in a ring.
        DWORD first = std::min(bytes, size_ - offset);
        // For example, with a size of 1000, an offset of 900 and 300 bytes, the first region is
        // 100 bytes at 900 and the second is 200 bytes at 0.
        DWORD second = bytes - first;
        DWORD second_offset = 0;
        const State& s = state();
        const bool two_regions = region2 != nullptr && bytes2 != nullptr;
        // Splitting applies only to a lock that does not already wrap. The single region is cut
        // into two adjacent parts. For example, with split 64, a lock of 200 bytes at 0 becomes 64
        // bytes at 0 and 136 bytes at 64.
        if (two_regions && second == 0 && s.split != 0 && s.split < first) {
            second = first - s.split;
            second_offset = offset + s.split;
            first = s.split;
        }
        // A caller that gave no second out pointers gets only the first region, even when the lock
        // wrapped.
        if (!two_regions) second = 0;
        // The oversize goes to whichever region ends the lock. For example, with a size of 1000,
        // 100 bytes at 900 and oversize 16, the answer is 116 bytes, ending 16 bytes into the
        // slack.
        DWORD& last = second != 0 ? second : first;
        last += std::min(s.oversize, lock_slack);
        *region1 = storage_.data() + offset;
        *bytes1 = first;
        // The second out pointers are written only when both were given; an empty second region is
        // answered as null.
        if (two_regions) {
            *region2 = second != 0 ? storage_.data() + second_offset : nullptr;
            *bytes2 = second;
        }
        return logged(p, DS_OK, "regions " + std::to_string(first) + " at " + std::to_string(offset) + ", " +
                                    std::to_string(second) + " at " + std::to_string(second_offset));
    }

    HRESULT STDMETHODCALLTYPE Play(DWORD reserved, DWORD priority, DWORD flags) override {
        const Pending p{platform::caller_file(__builtin_return_address(0)), name() + "->Play",
                        std::to_string(reserved) + ", " + std::to_string(priority) + ", " + std::to_string(flags)};
        if (dead_call(p)) return DSERR_INVALIDCALL;
        if (const auto failure = injected(Method::Play)) return logged(p, *failure);
        if (lost_) return logged(p, DSERR_BUFFERLOST);
        // The primary buffer only ever loops.
        const bool looping = (flags & DSBPLAY_LOOPING) != 0;
        // Reserved and priority must be 0, the looping flag is the only flag accepted, and a
        // primary must loop.
        if (reserved != 0 || priority != 0 || (flags & ~DWORD{DSBPLAY_LOOPING}) != 0 || (primary() && !looping))
            return logged(p, DSERR_INVALIDPARAM);
        // Plays of primary buffers are counted too.
        ++plays_;
        // Each successful Play of a secondary appends all of its bytes, whether it loops or not;
        // nothing is mixed.
        if (!primary() && state().sink) state().sink->append(format_, storage_.data(), size_);
        return logged(p, DS_OK);
    }

    HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD position) override {
        const Pending p{platform::caller_file(__builtin_return_address(0)), name() + "->SetCurrentPosition",
                        std::to_string(position)};
        if (dead_call(p)) return DSERR_INVALIDCALL;
        if (const auto failure = injected(Method::SetCurrentPosition)) return logged(p, *failure);
        if (primary()) return logged(p, DSERR_INVALIDCALL);
        // The position is only checked; nothing is stored.
        if (position >= size_) return logged(p, DSERR_INVALIDPARAM);
        return logged(p, DS_OK);
    }

    HRESULT STDMETHODCALLTYPE Unlock(LPVOID region1, DWORD bytes1, LPVOID region2, DWORD bytes2) override {
        // Regions are logged as offsets into the buffer, so a log can be checked against what Lock
        // answered.
        const Pending p{platform::caller_file(__builtin_return_address(0)), name() + "->Unlock",
                        where(region1) + ", " + std::to_string(bytes1) + ", " + where(region2) + ", " +
                            std::to_string(bytes2)};
        if (dead_call(p)) return DSERR_INVALIDCALL;
        if (const auto failure = injected(Method::Unlock)) return logged(p, *failure);
        // The regions only have to lie within the bytes plus slack; the byte counts need not match
        // what Lock answered.
        if (primary() || !inside(region1, bytes1) || (region2 != nullptr && !inside(region2, bytes2)))
            return logged(p, DSERR_INVALIDPARAM);
        return logged(p, DS_OK);
    }

    // The samples are gone with the loss: a restored buffer holds zeros.
    HRESULT STDMETHODCALLTYPE Restore() override {
        const Pending p{platform::caller_file(__builtin_return_address(0)), name() + "->Restore", ""};
        if (dead_call(p)) return DSERR_INVALIDCALL;
        if (const auto failure = injected(Method::Restore)) return logged(p, *failure);
        // A buffer that was not lost keeps its bytes, so on it Restore changes nothing but the
        // log.
        if (lost_) std::fill_n(storage_.begin(), size_, 0);
        lost_ = false;
        return logged(p, DS_OK);
    }

private:
    // Once the bytes and slack are freed, view() shows an empty buffer and overrun() is false.
    void died(const Pending&) override {
        storage_.clear();
        storage_.shrink_to_fit();
        size_ = 0;
    }

    bool overrun() const {
        // Only storage_ past size_ is looked at, which is exactly the slack, untouched since
        // construction unless written through a lock.
        return std::any_of(storage_.begin() + size_, storage_.end(), [](unsigned char b) { return b != slack_fill; });
    }

    // A region handed back must lie in what a lock can answer.
    bool inside(const void* region, DWORD bytes) const {
        const auto* at = static_cast<const unsigned char*>(region);
        // The bound is storage_.size(), bytes plus slack, which is what an oversized lock can
        // reach.
        return at >= storage_.data() && at + bytes <= storage_.data() + storage_.size();
    }

    std::string where(const void* region) const {
        if (region == nullptr) return "null";
        const auto* at = static_cast<const unsigned char*>(region);
        // "foreign" marks a region outside this buffer's storage, including a region from another
        // buffer.
        if (at < storage_.data() || at >= storage_.data() + storage_.size()) return "foreign";
        return std::string("@").append(std::to_string(at - storage_.data()));
    }

    SoundDevice* device_;
    DWORD flags_;
    WAVEFORMATEX format_{};
    std::vector<unsigned char> storage_;  // the buffer's bytes, then the slack
    DWORD size_ = 0;
    bool lost_ = false;
    int plays_ = 0;
};

bool description_size_known(DWORD size) {
    return std::find(std::begin(description_sizes), std::end(description_sizes), size) != std::end(description_sizes);
}

// Why the platform refuses a description, or DS_OK.
HRESULT check_description(const DSBUFFERDESC* d) {
    // A null description, an unknown size or a non-zero reserved field is refused before any flag
    // is read. A primary must come with no bytes and no format.
    if (d == nullptr || !description_size_known(d->dwSize) || d->dwReserved != 0) return DSERR_INVALIDPARAM;
    if ((d->dwFlags & DSBCAPS_PRIMARYBUFFER) != 0)
        return d->dwBufferBytes == 0 && d->lpwfxFormat == nullptr ? DS_OK : DSERR_INVALIDPARAM;
    // A secondary needs a format and a size from DSBSIZE_MIN to DSBSIZE_MAX. Only then is the
    // format tag read, and a non-PCM tag gives DSERR_BADFORMAT.
    if (d->lpwfxFormat == nullptr || d->dwBufferBytes < DSBSIZE_MIN || d->dwBufferBytes > DSBSIZE_MAX)
        return DSERR_INVALIDPARAM;
    if (d->lpwfxFormat->wFormatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
    return DS_OK;
}

// Past the limit the oldest dead shell goes: a call through a pointer that
// old is no longer caught.
template <class Objects>
void prune_dead(Objects& objects) {
    const auto dead = [](const auto& object) { return !object->alive(); };
    // Dead shells are counted on each create. When there are more than dead_limit, one is erased:
    // the first dead one from the front, which is the oldest made.
    if (static_cast<std::size_t>(std::count_if(objects.begin(), objects.end(), dead)) <= dead_limit) return;
    objects.erase(std::find_if(objects.begin(), objects.end(), dead));
}

// What a failed create leaves in its out pointer: an object that was never
// alive, so a call through it is a logged fault.
SoundBuffer& junk_buffer() {
    // It is flagged primary so the constructor reads no format, and it has a count of 0 so every
    // call on it is a dead-object fault. One shared object serves every failed create.
    static SoundBuffer junk("junk buffer", nullptr, {.dwSize = 20, .dwFlags = DSBCAPS_PRIMARYBUFFER}, 0);
    return junk;
}

// The device checks a cooperative level but stores none, and it makes buffers that keep a pointer
// back to it.
class SoundDevice final : public IDirectSound, public Counted {
public:
    using Counted::Counted;

    ULONG STDMETHODCALLTYPE Release() override { return release(__builtin_return_address(0)); }

    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override {
        const Pending p{platform::caller_file(__builtin_return_address(0)), name() + "->SetCooperativeLevel",
                        platform::window_name(window) + ", " + std::to_string(level)};
        if (dead_call(p)) return DSERR_INVALIDCALL;
        if (const auto failure = injected(Method::SetCooperativeLevel)) return logged(p, *failure);
        // The window must be one the window table knows, and the level must lie from DSSCL_NORMAL
        // to DSSCL_WRITEPRIMARY.
        if (!platform::window_exists(window) || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
            return logged(p, DSERR_INVALIDPARAM);
        return logged(p, DS_OK);
    }

    HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                                                LPUNKNOWN outer) override {
        const Pending p{platform::caller_file(__builtin_return_address(0)), name() + "->CreateSoundBuffer",
                        description_text(description) + ", " + pointer_or_null(buffer, "out") + ", " +
                            pointer_or_null(outer, "object")};
        if (dead_call(p)) return DSERR_INVALIDCALL;
        HRESULT result = DS_OK;
        // A planned failure is taken before any argument check, so an injected result is answered
        // even for bad arguments.
        if (const auto failure = injected(Method::CreateSoundBuffer))
            result = *failure;
        else if (buffer == nullptr || outer != nullptr)
            result = DSERR_INVALIDPARAM;
        else
            result = check_description(description);
        if (result != DS_OK) {
            // Even a failed create writes the out pointer when one was given.
            if (buffer != nullptr) *buffer = &junk_buffer();
            return logged(p, result);
        }
        State& s = state();
        // Names count from 1 in each run: the first buffer made is "buffer 1".
        const std::string made = "buffer " + std::to_string(++s.buffers_made);
        s.buffers.push_back(std::make_unique<SoundBuffer>(made, this, *description));
        // Pruning runs after the push and the new buffer is alive, so back() is still the new
        // buffer.
        prune_dead(s.buffers);
        *buffer = s.buffers.back().get();
        return logged(p, DS_OK, made);
    }

private:
    // Buffers outlive a device released before them, as a fault.
    void died(const Pending& p) override {
        // One fault is logged for each live buffer this device made; those buffers stay alive and
        // usable.
        for (const auto& b : state().buffers)
            if (b->alive() && b->device() == this)
                log_call(p, "fault: " + name() + " released before " + b->name(), true);
    }
};

SoundDevice& junk_device() {
    // A count of 0 makes every call through it a dead-object fault.
    static SoundDevice junk("junk device", 0);
    return junk;
}

}  // namespace

// Only the default device, a null guid, exists; a named device gives DSERR_NODRIVER. The order of
// checks matches CreateSoundBuffer: planned failure, then arguments.
HRESULT WINAPI DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* sound, LPUNKNOWN outer) {
    const Pending p{platform::caller_file(__builtin_return_address(0)), "DirectSoundCreate",
                    pointer_or_null(device, "guid") + ", " + pointer_or_null(sound, "out") + ", " +
                        pointer_or_null(outer, "object")};
    HRESULT result = DS_OK;
    if (const auto failure = injected(Method::DirectSoundCreate))
        result = *failure;
    else if (sound == nullptr || outer != nullptr)
        result = DSERR_INVALIDPARAM;
    else if (device != nullptr)
        result = DSERR_NODRIVER;
    if (result != DS_OK) {
        if (sound != nullptr) *sound = &junk_device();
        return logged(p, result);
    }
    State& s = state();
    const std::string made = "device " + std::to_string(++s.devices_made);
    s.devices.push_back(std::make_unique<SoundDevice>(made));
    // The new device is alive, so pruning never removes the one about to be handed out.
    prune_dead(s.devices);
    *sound = s.devices.back().get();
    return logged(p, DS_OK, made);
}

namespace platform::direct_sound_testing {

// For example, "caller buffer 1->Play(0, 0, 1) = DS_OK".
std::string Call::line() const { return caller + ' ' + call + '(' + arguments + ") = " + result; }

// Every object handed out before a reset is destroyed with it, so a test must not use such objects
// afterwards.
void reset() { state() = State{}; }

std::vector<Call> calls() { return state().log.entries(); }

// This also zeroes the dropped count, but not faults().
std::vector<Call> take_calls() { return state().log.take(); }

// Counts faults since the last reset, including those whose lines were dropped or taken.
int faults() { return state().faults; }

int live_devices() {
    const auto& devices = state().devices;
    return static_cast<int>(std::count_if(devices.begin(), devices.end(), [](const auto& d) { return d->alive(); }));
}

// Only live buffers are shown, in the order they were made.
std::vector<Buffer> live_buffers() {
    std::vector<Buffer> views;
    for (const auto& b : state().buffers)
        if (b->alive()) views.push_back(b->view());
    return views;
}

// n counts calls of that method across all objects since the last reset; calls on dead shells are
// not counted.
void fail_call(Method method, int n, HRESULT result) { state().planned.fail(method, n, result); }
// A value no smaller than a lock's length leaves that lock whole.
void split_locks(DWORD first_bytes) { state().split = first_bytes; }
// Capping here keeps every answered region inside storage_, since the slack behind the bytes is
// lock_slack long.
void oversize_locks(DWORD extra) { state().oversize = std::min(extra, lock_slack); }

// Primary buffers are passed too, and lose() leaves them unlost.
void lose_buffers() {
    for (const auto& b : state().buffers)
        if (b->alive()) b->lose();
}

// Any earlier sink is replaced by the new file.
void set_wav_sink(const std::filesystem::path& file) { state().sink.emplace(file); }

}  // namespace platform::direct_sound_testing
