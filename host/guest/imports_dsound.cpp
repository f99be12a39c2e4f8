// dsound: DirectSoundCreate hands the guest a COM object of its own: an
// object in guest memory whose first word points at a method table in
// guest memory, each method a host function calling the same method of the
// platform's object. Lock hands out guest memory holding the platform
// buffer's bytes; Unlock copies them back before the platform's Unlock.
// A method the platform does not have stops the run naming it.
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "host/guest/adapter.h"
#include "platform/direct_sound.h"

namespace guest {

namespace {

// The interfaces' method tables, in their order.
constexpr std::array<std::string_view, 11> sound_methods{
    "QueryInterface", "AddRef", "Release", "CreateSoundBuffer", "GetCaps", "DuplicateSoundBuffer",
    "SetCooperativeLevel", "Compact", "GetSpeakerConfig", "SetSpeakerConfig", "Initialize"};
// Slot i of a guest method table is at table + 4 * i, so these lists must keep the interfaces'
// order; in the buffer list, Lock is slot 11 and Unlock is slot 19.
constexpr std::array<std::string_view, 21> buffer_methods{
    "QueryInterface", "AddRef",  "Release",   "GetCaps",   "GetCurrentPosition", "GetFormat", "GetVolume",
    "GetPan",         "GetFrequency", "GetStatus", "Initialize", "Lock",       "Play",      "SetCurrentPosition",
    "SetFormat",      "SetVolume", "SetPan",    "SetFrequency", "Stop",      "Unlock",    "Restore"};

// A platform buffer region handed out by Lock: its native pointer and length, kept until Unlock
// copies the guest copy back into it.
struct Region {
    void* native;
    std::uint32_t bytes;
};

// Per-machine state: the two method tables, built once, and maps from guest addresses to platform
// objects and to locked regions.
struct Sound {
    Address sound_table = 0, buffer_table = 0;
    std::unordered_map<Address, IUnknown*> objects;  // guest object -> platform object
    std::unordered_map<Address, Region> locked;      // guest region -> the platform's
};

// Kept in the machine's adapter state, so each machine has its own tables, objects and locked
// regions.
Sound& sound(Machine& machine) { return machine.adapter_state<Sound>(); }

template <class Interface>
Interface* object_arg(const Call& call) {
    const auto& objects = sound(call.machine()).objects;
    // Word 0 is the object the method was called on; one not made by guest_object stops the run
    // with a Fault naming the caller.
    const auto found = objects.find(call.arg(0));
    if (found == objects.end())
        throw Fault(call.machine().describe(call.return_address()) + ": a DirectSound call on no DirectSound object");
    return static_cast<Interface*>(found->second);
}

Address guest_object(Machine& machine, Address table, IUnknown* native) {
    // An 8-byte guest object whose first word is the method table address, which the guest reads
    // to find each method.
    const Address object = machine.allocate(8);
    machine.write32(object, table);
    sound(machine).objects.emplace(object, native);
    return object;
}

void result(Call& call, HRESULT value) { call.set_result(static_cast<std::uint32_t>(value)); }

void release(Call& call) {
    IUnknown* native = object_arg<IUnknown>(call);
    const auto scope = as_caller(call);
    const ULONG left = native->Release();
    // The guest object is forgotten and its guest memory freed only when the platform count
    // reaches zero; earlier releases keep it callable.
    if (left == 0) {
        sound(call.machine()).objects.erase(call.arg(0));
        call.machine().release(call.arg(0));
    }
    call.set_result(left);
}

void create_sound_buffer(Call& call) {
    Machine& machine = call.machine();
    IDirectSound* device = object_arg<IDirectSound>(call);
    // The 32-bit DSBUFFERDESC: size, flags, bytes, reserved, format, then the 3D algorithm's GUID.
    DSBUFFERDESC description{};
    // Reads the first five words (20 bytes); a null description pointer is passed on as null.
    const auto* words = static_cast<const std::uint32_t*>(pointer_arg(call, 1, 20));
    WAVEFORMATEX format{};
    if (words != nullptr) {
        description = {.dwSize = words[0], .dwFlags = words[1], .dwBufferBytes = words[2], .dwReserved = words[3]};
        if (words[4] != 0) {
            // Copies 16 bytes of the format, up to the bits per sample; the native format's
            // extra-size field stays zero.
            std::memcpy(&format, machine.host(words[4], 16), 16);
            description.lpwfxFormat = &format;
        }
        // A size of 36 or more means the 16-byte algorithm GUID follows the five words, at offset
        // 20.
        if (words[0] >= 36) std::memcpy(&description.guid3DAlgorithm, machine.host(call.arg(1) + 20, 16), 16);
    }
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    const auto scope = as_caller(call);
    const HRESULT hr = device->CreateSoundBuffer(words == nullptr ? nullptr : &description,
                                                 call.arg(2) == 0 ? nullptr : &buffer,
                                                 reinterpret_cast<LPUNKNOWN>(pointer_arg(call, 3, 4)));
    // The new buffer gets its own guest object over the buffer table; the guest gets 0 when the
    // platform made no buffer.
    if (call.arg(2) != 0)
        machine.write32(call.arg(2),
                        buffer == nullptr ? 0 : guest_object(machine, sound(machine).buffer_table, buffer));
    result(call, hr);
}

void set_cooperative_level(Call& call) {
    IDirectSound* device = object_arg<IDirectSound>(call);
    const auto scope = as_caller(call);
    result(call, device->SetCooperativeLevel(static_cast<HWND>(handles(call.machine()).to_native(call.arg(1))),
                                             call.arg(2)));
}

// A region the platform handed out, copied into guest memory.
Address guest_region(Machine& machine, void* native, std::uint32_t bytes) {
    // A missing region stays 0; a zero-length region is still allocated and recorded, so Unlock
    // can find it.
    if (native == nullptr) return 0;
    const Address region = machine.allocate(bytes);
    if (bytes != 0) std::memcpy(machine.host(region, bytes), native, bytes);
    sound(machine).locked.emplace(region, Region{native, bytes});
    return region;
}

void lock(Call& call) {
    Machine& machine = call.machine();
    IDirectSoundBuffer* buffer = object_arg<IDirectSoundBuffer>(call);
    void* region1 = nullptr;
    void* region2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    const auto scope = as_caller(call);
    // Only the outputs the guest asked for are requested from the platform.
    const HRESULT hr = buffer->Lock(call.arg(1), call.arg(2), call.arg(3) ? &region1 : nullptr,
                                    call.arg(4) ? &bytes1 : nullptr, call.arg(5) ? &region2 : nullptr,
                                    call.arg(6) ? &bytes2 : nullptr, call.arg(7));
    // On success, each region is copied into fresh guest memory and the guest receives that
    // address, with the byte counts unchanged.
    if (hr == DS_OK) {
        if (call.arg(3) != 0) machine.write32(call.arg(3), guest_region(machine, region1, bytes1));
        if (call.arg(4) != 0) machine.write32(call.arg(4), bytes1);
        if (call.arg(5) != 0) machine.write32(call.arg(5), guest_region(machine, region2, bytes2));
        if (call.arg(6) != 0) machine.write32(call.arg(6), bytes2);
    }
    result(call, hr);
}

// The guest's bytes back into the platform's region; the platform's
// pointer for the call (a region never locked is passed as the guest's own
// memory, which the platform refuses).
void* returned_region(Machine& machine, Address region, std::uint32_t bytes) {
    if (region == 0) return nullptr;
    auto& locked = sound(machine).locked;
    const auto found = locked.find(region);
    if (found == locked.end()) return machine.host(region, bytes);
    const Region native = found->second;
    // Copies back no more than the locked length: a 4096-byte lock unlocked with a count of 2048
    // copies 2048 bytes, and a count above 4096 is capped at 4096. The guest copy is then freed
    // and forgotten, so each lock is returned only once.
    std::memcpy(native.native, machine.host(region, native.bytes), std::min(bytes, native.bytes));
    locked.erase(found);
    machine.release(region);
    return native.native;
}

void unlock(Call& call) {
    Machine& machine = call.machine();
    IDirectSoundBuffer* buffer = object_arg<IDirectSoundBuffer>(call);
    // Both copies back happen before the platform's Unlock, so the platform sees the guest's
    // writes.
    void* region1 = returned_region(machine, call.arg(1), call.arg(2));
    void* region2 = returned_region(machine, call.arg(3), call.arg(4));
    const auto scope = as_caller(call);
    result(call, buffer->Unlock(region1, call.arg(2), region2, call.arg(4)));
}

void play(Call& call) {
    IDirectSoundBuffer* buffer = object_arg<IDirectSoundBuffer>(call);
    const auto scope = as_caller(call);
    result(call, buffer->Play(call.arg(1), call.arg(2), call.arg(3)));
}

void set_current_position(Call& call) {
    IDirectSoundBuffer* buffer = object_arg<IDirectSoundBuffer>(call);
    const auto scope = as_caller(call);
    result(call, buffer->SetCurrentPosition(call.arg(1)));
}

void restore(Call& call) {
    IDirectSoundBuffer* buffer = object_arg<IDirectSoundBuffer>(call);
    const auto scope = as_caller(call);
    result(call, buffer->Restore());
}

struct Method {
    std::string_view name;
    int argument_words;  // the object included
    void (*body)(Call&);
};

// Only these methods are served. argument_words includes the object word, so Lock takes 8: the
// object and its seven arguments.
constexpr Method served_sound[] = {
    {"Release", 1, release},
    {"CreateSoundBuffer", 4, create_sound_buffer},
    {"SetCooperativeLevel", 3, set_cooperative_level},
};
constexpr Method served_buffer[] = {
    {"Release", 1, release}, {"Lock", 8, lock}, {"Play", 4, play}, {"SetCurrentPosition", 2, set_current_position},
    {"Unlock", 5, unlock},   {"Restore", 1, restore},
};

template <std::size_t n, std::size_t m>
Address method_table(Machine& machine, std::string_view interface, const std::array<std::string_view, n>& methods,
                     const Method (&served)[m]) {
    // Each slot gets a host function named Interface::Method. A method with no served entry gets a
    // zero-argument function that throws a Fault naming it when the guest calls it.
    const Address table = machine.allocate(4 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string name = std::string(interface) + "::" + std::string(methods[i]);
        const Method* method = nullptr;
        for (const Method& candidate : served) {
            if (candidate.name == methods[i]) method = &candidate;
        }
        const Address function =
            method != nullptr
                ? machine.host_function(name, Convention::stdcall, method->argument_words, method->body)
                : machine.host_function(name, Convention::stdcall, 0, [name](Call& call) {
                      throw Fault(call.machine().describe(call.return_address()) + ": calls " + name +
                                  ", which the emulated host does not serve");
                  });
        machine.write32(table + 4 * static_cast<Address>(i), function);
    }
    return table;
}

void direct_sound_create(Call& call) {
    Machine& machine = call.machine();
    Sound& state = sound(machine);
    // The tables are built on the first DirectSoundCreate and reused for every later object on
    // this machine.
    if (state.sound_table == 0) {
        state.sound_table = method_table(machine, "IDirectSound", sound_methods, served_sound);
        state.buffer_table = method_table(machine, "IDirectSoundBuffer", buffer_methods, served_buffer);
    }
    GUID device{};
    // The device GUID is copied out of guest memory; a null word passes a null GUID to the
    // platform.
    if (call.arg(0) != 0) std::memcpy(&device, machine.host(call.arg(0), sizeof device), sizeof device);
    LPDIRECTSOUND native = nullptr;
    const auto scope = as_caller(call);
    const HRESULT hr = DirectSoundCreate(call.arg(0) == 0 ? nullptr : &device, call.arg(1) == 0 ? nullptr : &native,
                                         reinterpret_cast<LPUNKNOWN>(pointer_arg(call, 2, 4)));
    if (call.arg(1) != 0)
        machine.write32(call.arg(1), native == nullptr ? 0 : guest_object(machine, state.sound_table, native));
    result(call, hr);
}

// DirectSoundCreate is the only import; every other call is reached through the guest method
// tables.
constexpr Served table[] = {
    {.dll = "dsound.dll", .name = "DirectSoundCreate", .argument_words = 3, .body = direct_sound_create},
};

}  // namespace

std::span<const Served> dsound_imports() { return table; }

}  // namespace guest
