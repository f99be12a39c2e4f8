// The engine dial family: twenty round engine, fuel and vacuum dials built on
// one 283 x 284 face with one or two needles of one 79 x 14 bitmap turning
// about the pivot (142, 141).
//
// A member is data: its file in instruments/dials/ defines its element tree
// as a constinit instance of a class template below (or of one in
// instruments/dials/dial_members.h, which adds the lagged needle's reading),
// then its gauge header, its mouse list of help texts and its needle
// callbacks. Members that differ only in their engine, lag and callbacks
// share a design in dial_members.h. This file holds what every member shares:
// the record builders and element trees, the registered engine-1 RPM scaler
// record and the initialize routine that registers it, and the two needle
// callback designs:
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

#include <cstddef>
#include <cstdint>
#include <span>

#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/tokens.h"
#include "instruments/engine_dial_scales.h"
#include "instruments/needle_readings.h"

// The dial's width in background pixels.
inline constexpr std::int32_t dial_width = 283;
inline constexpr std::uint32_t dial_needle_bitmap = 0x2000;

// Registered by every member's initialize routine; the engine-1 piston RPM
// dial reads its scaler through it.
extern MODULE_VAR eng1_rpm_scaler;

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
    const FLOAT64 t = host_quantity(frame::looked_up_value(needle.source));
    const FLOAT64 s = needle.scaler ? host_quantity(frame::looked_up_value(*needle.scaler)) : 0.0;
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

// --- Records -----------------------------------------------------------------

constexpr GAUGEHDR engine_dial_header(const char* gauge_name, ELEMENT_HEADER** root) {
    return frame::make_gauge_header(gauge_name, root, dial_width, {.initialize = host_entry<engine_dial_initialize>});
}

// What sets one needle apart besides its table.
struct DialNeedle {
    GAUGE_TOKEN var;  // tok_tick_counter for a lagged needle
    VarCallback var_cb;
    FAILURE_RECORD* failures = engine_needle_failures;
};

// The needle bitmap turns about its own point (0, 6), held over the pivot.
constexpr ELEMENT_NEEDLE dial_needle(const DialNeedle& needle, std::span<NONLINEARITY> rows, ELEMENT_HEADER** next) {
    return frame::needle({.resource_id = dial_needle_bitmap,
                          .pivot = dial_scales::pivot,
                          .ofs = {.x = 0, .y = 6},
                          .var = needle.var,
                          .var_cb = needle.var_cb,
                          .reference = {.x = 192, .y = 75},
                          .rows = rows,
                          .failures = needle.failures},
                         next);
}

// The element trees. The face is the root, alone in its list; needle 1 is
// alone in the face's next list, needle 2 alone in needle 1's. Each tree
// keeps its own copy of its tables: the host keeps its angles in the rows.
// A member defines its tree as a constinit instance, so every pointer in it
// is fixed when the library is built.

template <std::size_t Rows>
struct OneNeedleElements {
    dial_scales::Scale<Rows> rows;
    ELEMENT_NEEDLE needle;
    ELEMENT_HEADER* over_face[2];
    ELEMENT_STATIC_IMAGE face;
    ELEMENT_HEADER* root[2];

    constexpr OneNeedleElements(const DialNeedle& n, const dial_scales::Scale<Rows>& table)
        : rows(table),
          needle(dial_needle(n, rows, nullptr)),
          over_face{&needle.header, nullptr},
          face(static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, over_face)),
          root{&face.header, nullptr} {}
};

// Needle 1 sweeps the left half of the face, needle 2 the right half.
template <std::size_t LeftRows, std::size_t RightRows>
struct TwoNeedleElements {
    dial_scales::Scale<LeftRows> left_rows;
    dial_scales::Scale<RightRows> right_rows;
    ELEMENT_NEEDLE right_needle;
    ELEMENT_HEADER* after_left_needle[2];
    ELEMENT_NEEDLE left_needle;
    ELEMENT_HEADER* over_face[2];
    ELEMENT_STATIC_IMAGE face;
    ELEMENT_HEADER* root[2];

    constexpr TwoNeedleElements(const DialNeedle& left, const dial_scales::Scale<LeftRows>& left_table,
                                const DialNeedle& right, const dial_scales::Scale<RightRows>& right_table)
        : left_rows(left_table),
          right_rows(right_table),
          right_needle(dial_needle(right, right_rows, nullptr)),
          after_left_needle{&right_needle.header, nullptr},
          left_needle(dial_needle(left, left_rows, after_left_needle)),
          over_face{&left_needle.header, nullptr},
          face(static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, over_face)),
          root{&face.header, nullptr} {}
};

// --- Mouse lists ---------------------------------------------------------------
// The dials have no click areas, only help texts: a one-needle dial's list
// is top_parent(help), end_parent, end_of_list; a two-needle dial's whole
// area holds a parent area over each half.

// The help id of a two-needle dial's whole area.
inline constexpr std::int32_t two_needle_dial_help = 0xA020;

// A half of a two-needle dial, inside the whole area: the help text of the
// needle that sweeps it.
constexpr MOUSERECT dial_half(Box box, std::int32_t help_id) {
    return {.rect_type = MOUSE_RECT_PARENT, .x = box.x, .y = box.y, .w = box.w, .h = box.h, .cursor = CURSOR_NONE,
            .help_id = help_id, .mouse_flags = 0, .event_id = 0, .mouse_function = nullptr, .api_data = 0};
}
constexpr MOUSERECT left_half(std::int32_t help_id) { return dial_half({0, 0, 143, 282}, help_id); }
constexpr MOUSERECT right_half(std::int32_t help_id) { return dial_half({144, 0, 143, 282}, help_id); }
