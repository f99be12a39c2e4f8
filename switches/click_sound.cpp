// The click sound module: device, slot, buffer and resource steps in the
// order the gauges rely on. State is library-wide: every appearance of the
// gauge shares the device and the slot, a second start-up reuses them, and
// either appearance's kill releases them for both.
#include "switches/click_sound.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char own_module_name[] = GAUGE_MODULE_NAME;

// Buffer descriptions are given in 32-bit Windows' layout up to the format
// pointer (20 bytes) in both builds; sizeof would tell the platform another
// layout (36 bytes with mingw's header, more on a 64-bit build).
constexpr DWORD buffer_description_size = 20;
constexpr DWORD click_buffer_flags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// What DirectSound reads of a format: 16 bytes of PCM, 18 + cbSize of any
// other kind.
constexpr std::uint64_t pcm_format_bytes = 16;
constexpr std::uint64_t extended_format_bytes = 18;

LPDIRECTSOUND sound_device = nullptr;
LPDIRECTSOUNDBUFFER sound_slot_buffers[sound_slot_count] = {};

std::uint32_t half_at(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint64_t format_bytes_read(const WaveFormatChunk& chunk) {
    if (half_at(chunk.data) == WAVE_FORMAT_PCM) return pcm_format_bytes;
    if (chunk.room < extended_format_bytes) return extended_format_bytes;
    return extended_format_bytes + half_at(chunk.data + 16);
}

bool valid_slot(int slot) { return slot >= 0 && slot < sound_slot_count; }

}  // namespace

char sound_slot_names[sound_slot_count][sound_name_bytes] = {"STOP"};

// A short format at the image's end would have DirectSound read past it: it
// gets a zeroed copy of the chunk's first bytes (at most 16), cbSize 0. The
// platform copies the format as it makes the buffer, so the copy need not
// outlive that call.
LPWAVEFORMATEX sound_buffer_format(const WaveFormatChunk& chunk, WAVEFORMATEX& copy) {
    // DirectSound only reads the format; the resource stays untouched.
    if (chunk.room >= format_bytes_read(chunk))
        return reinterpret_cast<LPWAVEFORMATEX>(const_cast<std::uint8_t*>(chunk.data));
    copy = {};
    std::memcpy(&copy, chunk.data, std::min<std::uint32_t>(chunk.size, pcm_format_bytes));
    return &copy;
}

int click_sound_open_device(HWND host_window) {
    if (sound_device != nullptr) return 1;
    // A failed create may leave anything in its out pointer.
    LPDIRECTSOUND created = nullptr;
    if (DirectSoundCreate(nullptr, &created, nullptr) != DS_OK) return 0;
    sound_device = created;
    if (sound_device->SetCooperativeLevel(host_window, DSSCL_NORMAL) != DS_OK) {
        click_sound_close_device();
        return 0;
    }
    return 1;
}

int click_sound_close_device() {
    if (sound_device != nullptr) {
        sound_device->Release();
        sound_device = nullptr;
    }
    return 1;
}

int click_sound_startup(HWND host_window) {
    click_sound_open_device(host_window);
    if (sound_device == nullptr) return 1;
    for (int slot = 0; slot < sound_slot_count; ++slot) click_sound_create_slot(slot);
    // The primary buffer set playing keeps the device's mixer running; a
    // device that will not give one still plays the click.
    const DSBUFFERDESC primary{.dwSize = buffer_description_size,
                               .dwFlags = DSBCAPS_PRIMARYBUFFER,
                               .dwBufferBytes = 0,
                               .dwReserved = 0,
                               .lpwfxFormat = nullptr};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    if (sound_device->CreateSoundBuffer(&primary, &buffer, nullptr) >= 0) {
        buffer->Play(0, 0, DSBPLAY_LOOPING);
        buffer->Release();
    }
    return 1;
}

int click_sound_create_slot(int slot) {
    if (!valid_slot(slot)) return 0;
    if (sound_device != nullptr && sound_slot_buffers[slot] == nullptr && sound_slot_names[slot][0] != '\0')
        sound_slot_buffers[slot] = sound_buffer_from_resource(sound_device, sound_slot_names[slot]);
    return sound_slot_buffers[slot] != nullptr ? 1 : 0;
}

LPDIRECTSOUNDBUFFER sound_buffer_from_resource(LPDIRECTSOUND device, const char* name) {
    const HMODULE module = GetModuleHandleA(own_module_name);
    WaveFormatChunk format{};
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    if (!find_wave_resource(module, name, &format, &data, &length)) return nullptr;
    WAVEFORMATEX copy{};
    const DSBUFFERDESC click{.dwSize = buffer_description_size,
                             .dwFlags = click_buffer_flags,
                             .dwBufferBytes = length,
                             .dwReserved = 0,
                             .lpwfxFormat = sound_buffer_format(format, copy)};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    if (device->CreateSoundBuffer(&click, &buffer, nullptr) < 0) return nullptr;
    if (!sound_buffer_fill(buffer, data, length)) {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

int find_wave_resource(HMODULE module, const char* name, WaveFormatChunk* format, const std::uint8_t** data,
                       std::uint32_t* length) {
    // No module of our name is loaded (the file was renamed): a null module
    // would search the host's executable, whose resources are not ours.
    if (module == nullptr) return 0;
    const HRSRC found = FindResourceA(module, name, "WAV");
    if (found == nullptr) return 0;
    const HGLOBAL loaded = LoadResource(module, found);
    if (loaded == nullptr) return 0;
    const void* locked = LockResource(loaded);
    if (locked == nullptr) return 0;
    return parse_wave_image(static_cast<const std::uint8_t*>(locked), SizeofResource(module, found), format, data,
                            length);
}

int sound_buffer_fill(LPDIRECTSOUNDBUFFER buffer, const std::uint8_t* data, std::uint32_t length) {
    if (buffer == nullptr || data == nullptr || length == 0) return 0;
    LPVOID first = nullptr, second = nullptr;
    DWORD first_bytes = 0, second_bytes = 0;
    if (buffer->Lock(0, length, &first, &first_bytes, &second, &second_bytes, 0) < 0) return 0;
    // The regions may together be longer than asked: N bytes are copied.
    const std::uint32_t into_first = std::min<std::uint32_t>(first_bytes, length);
    const std::uint32_t into_second = std::min<std::uint32_t>(second_bytes, length - into_first);
    std::memcpy(first, data, into_first);
    if (into_second != 0) std::memcpy(second, data + into_first, into_second);
    buffer->Unlock(first, first_bytes, second, second_bytes);
    return 1;
}

int click_sound_play(int slot) {
    if (sound_device == nullptr || !valid_slot(slot) || sound_slot_buffers[slot] == nullptr) return 0;
    LPDIRECTSOUNDBUFFER buffer = sound_slot_buffers[slot];
    // One voice: a click while the last still sounds starts it over.
    buffer->SetCurrentPosition(0);
    HRESULT result = buffer->Play(0, 0, 0);
    if (result == DSERR_BUFFERLOST) {
        result = buffer->Restore();
        if (result == DS_OK) {
            if (sound_buffer_reload(buffer, sound_slot_names[slot])) {
                buffer->SetCurrentPosition(0);
                result = buffer->Play(0, 0, 0);
            } else {
                // The buffer stays in its slot; the next click tries again.
                result = DSERR_GENERIC;
            }
        }
    }
    return result == DS_OK ? 1 : 0;
}

int sound_buffer_reload(LPDIRECTSOUNDBUFFER buffer, const char* name) {
    const HMODULE module = GetModuleHandleA(own_module_name);
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    if (!find_wave_resource(module, name, nullptr, &data, &length)) return 0;
    if (buffer->Restore() < 0) return 0;
    return sound_buffer_fill(buffer, data, length);
}

int click_sound_release_slot(int slot) {
    if (valid_slot(slot) && sound_slot_buffers[slot] != nullptr) {
        sound_slot_buffers[slot]->Release();
        sound_slot_buffers[slot] = nullptr;
    }
    return 1;
}

int click_sound_shutdown() {
    for (int slot = 0; slot < sound_slot_count; ++slot) click_sound_release_slot(slot);
    click_sound_close_device();
    return 1;
}
