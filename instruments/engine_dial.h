// The engine dial family: twenty round engine, fuel and vacuum dials built on
// one 283 x 284 face with one or two needles of one 79 x 14 bitmap turning
// about the pivot (142, 141).
//
// A member is data: its file in instruments/dials/ holds its gauge header,
// its needles (callback, variable, table, failure list), its mouse list of
// help texts and its needle readings. Members that differ only in their
// engine, lag, callbacks and name share those records (instruments/dials/
// dial_pairs.h), their own files naming only what differs. This file holds
// what every member shares: the record builders, the registered engine-1 RPM
// scaler record and the initialize routine that registers it, the unit
// conversions, and the two needle callback designs:
// - lagged_needle_cb: the needle's variable is the tick counter, ignored; the
//   callback looks up the member's source token (and the piston RPM dials
//   their scaler token) itself, converts it, delays it through the member's
//   NeedleLag by N calls and clamps the value that comes out;
// - clamped_needle_cb (needle_readings.h): converts and clamps the needle's
//   own variable.
// The host then turns each needle through its table (engine_dial_scales.h).
//
// Reads, all as FLOAT64: tok_tick_counter, the engine-1 and engine-2 RPM,
// fuel flow, TIT, CHT, oil temperature and pressure, manifold pressure and
// RPM scaler tokens, tok_fuel_left and tok_fuel_right. Sends no key events.
#pragma once

#include <cstdint>
#include <span>

#include "frame/gauge_library.h"
#include "frame/numbers.h"
#include "frame/tokens.h"
#include "instruments/engine_dial_scales.h"
#include "instruments/needle_readings.h"

// The dial's width in background pixels.
inline constexpr std::int32_t dial_width = 283;
inline constexpr std::uint32_t BITMAP_DIAL_NEEDLE = 0x2000;

// Registered by every member's initialize routine; the engine-1 piston RPM
// dial reads its scaler through it.
extern MODULE_VAR eng1_rpm_scaler;

// The root element list, the background alone; the background's next list,
// needle 1 alone, is the member's.
extern ELEMENT_HEADER* dial_root_list[];
extern ELEMENT_HEADER* dial_needles[];

// Failure lists of the needles: host failure 2 (the fuel quantity dial: 10),
// action 2.
extern FAILURE_RECORD engine_needle_failures[];
extern FAILURE_RECORD fuel_needle_failures[];

void GAUGE_API engine_dial_initialize();

// --- Needle readings ---------------------------------------------------------

// The converted values of a lagged needle's last N calls. Zero at load and
// never reset, so a dial shown again resumes where it stopped.
template <int N>
struct NeedleLag {
    FLOAT64 ring[N];
    std::int32_t pos;     // next slot to write
    std::int32_t filled;  // 1 once the ring has been written N times
};

// t: the source token's value; s: the scaler token's value, read only where
// the member names a scaler.
using LaggedConversion = FLOAT64 (*)(FLOAT64 t, FLOAT64 s);

template <int N>
struct LaggedNeedle {
    MODULE_VAR source;                // looked up, never registered
    MODULE_VAR* scaler;               // looked up after the source; nullptr for none
    LaggedConversion convert;
    FLOAT64 lo, hi;
    NeedleLag<N> lag;
};

// Shows the value converted N calls ago (the call's own value until the ring
// is full). The ring keeps unclamped values; only what comes out is clamped,
// so a NaN leaves the ring as the low bound.
template <int N>
FLOAT64 lagged_needle_cb(LaggedNeedle<N>& needle) {
    const FLOAT64 t = frame::looked_up_value(needle.source);
    const FLOAT64 s = needle.scaler ? frame::looked_up_value(*needle.scaler) : 0.0;
    const FLOAT64 v = needle.convert(t, s);
    NeedleLag<N>& lag = needle.lag;
    const FLOAT64 out = lag.filled == 1 ? lag.ring[lag.pos] : v;
    lag.ring[lag.pos] = v;
    if (++lag.pos >= N) {
        lag.pos = 0;
        lag.filled = 1;
    }
    return clamp_rule(out, needle.lo, needle.hi);
}

// --- Record builders ---------------------------------------------------------

constexpr GAUGEHDR engine_dial_header(const char* gauge_name) {
    return frame::make_gauge_header(gauge_name, dial_root_list, dial_width, {.initialize = host_entry<engine_dial_initialize>});
}

struct DialNeedle {
    GAUGE_TOKEN var;  // tok_tick_counter for a lagged needle
    VarCallback var_cb;
    std::span<NONLINEARITY> rows;
    FAILURE_RECORD* failures = engine_needle_failures;
    ELEMENT_HEADER** next = nullptr;  // needle 1 of a two-needle dial: needle 2
};

constexpr ELEMENT_NEEDLE dial_needle(const DialNeedle& needle) {
    return {
        .header = {
            .element_type = ELEMENT_TYPE_NEEDLE,
            .resource_id = BITMAP_DIAL_NEEDLE,
            .position = dial_scales::pivot,
            .host_previous_position = {0, 0},
            .ofs = {0, 6},
            .gauge_header = &gauge_header,
            .host_previous_element = nullptr,
            .next_element = needle.next,
            .failure_systems = needle.failures,
            .image_flags = IMAGE_HOST_4000 | IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE,
            .aircraft_special_instrumentation = 0,
            .reserved = 0,
        },
        .var = {.id = needle.var},
        .var_cb = needle.var_cb,
        .host_23_25 = {},
        .reference = {192, 75},
        .nonlinearity = needle.rows.data(),
        .nonlinearity_rows = static_cast<std::int32_t>(needle.rows.size()),
        .max_degrees_per_tick = 0,
        .host_31_55 = {},
    };
}

// Mouse list records: the dials have no click areas, only help texts.
constexpr MOUSERECT help_area(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t help_id) {
    return {.rect_type = MOUSE_RECT_PARENT, .x = x, .y = y, .w = w, .h = h, .cursor = CURSOR_NONE,
            .help_id = help_id, .mouse_flags = 0, .event_id = 0, .mouse_function = nullptr, .api_data = 0};
}
constexpr MOUSERECT whole_dial(std::int32_t help_id) { return help_area(0, 0, 0, 0, help_id); }
constexpr MOUSERECT left_half(std::int32_t help_id) { return help_area(0, 0, 143, 282, help_id); }
constexpr MOUSERECT right_half(std::int32_t help_id) { return help_area(144, 0, 143, 282, help_id); }
constexpr MOUSERECT end_area() { return {.rect_type = MOUSE_RECT_END_PARENT, .cursor = CURSOR_NONE}; }
constexpr MOUSERECT end_of_list() { return {.rect_type = MOUSE_RECT_EOL, .cursor = CURSOR_NONE}; }

// The help id of a two-needle dial's whole-gauge area.
inline constexpr std::int32_t two_needle_dial_help = 0xA020;
