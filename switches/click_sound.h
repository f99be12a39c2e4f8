// The click sound the nine switch gauges play through DirectSound: the
// device opened on the host's main window, one static buffer (slot 0) filled
// from the library's own WAV resource "STOP", played from its start on
// every click, restored and refilled when the platform reports it lost.
//
// Every failure leaves the gauge silent and nothing else: the callers send
// their key events whatever the sound does, and nothing is reported.
//
// The library's own module name (its file name, which GetModuleHandleA
// goes by) is the build's GAUGE_MODULE_NAME.
#pragma once

#include <cstdint>

#include "frame/calling.h"
#include "platform/win32_subset.h"
#include "switches/wave_image.h"

inline constexpr int sound_slot_count = 1;
inline constexpr int sound_name_bytes = 260;
// The resource each slot plays ("STOP" for slot 0); an empty name is a slot
// never created.
extern char sound_slot_names[sound_slot_count][sound_name_bytes];

// Called by the gauges.
int click_sound_startup(HWND host_window);  // always 1
int click_sound_play(int slot);             // 1 when the sound started
// The gauge header's kill routine of the nine gauges.
void GAUGE_API sound_gauge_kill();

// The module's own steps.
int click_sound_shutdown();
int click_sound_open_device(HWND host_window);
int click_sound_close_device();
int click_sound_create_slot(int slot);
int click_sound_release_slot(int slot);
LPDIRECTSOUNDBUFFER sound_buffer_from_resource(LPDIRECTSOUND device, const char* name);
int sound_buffer_reload(LPDIRECTSOUNDBUFFER buffer, const char* name);
int find_wave_resource(HMODULE module, const char* name, WaveFormatChunk* format, const std::uint8_t** data,
                       std::uint32_t* length);
int sound_buffer_fill(LPDIRECTSOUNDBUFFER buffer, const std::uint8_t* data, std::uint32_t length);
// The format a new buffer is described with: the chunk in place when all
// DirectSound reads of it lies inside the image, else `copy` made from it.
LPWAVEFORMATEX sound_buffer_format(const WaveFormatChunk& chunk, WAVEFORMATEX& copy);
