// The throttle quadrants' lever drags: the pointer's height on the gauge as
// drawn gives a lever value 0 .. 16383, sent with the lever's SET event on
// every call, the press included (the callbacks act whatever the flags and
// ignore x).
//
// H is the height at which the host draws the gauge (the root's HostImage),
// read at each call; y the pointer's, from the gauge's top, anywhere (a
// drag may leave the gauge, above or below).
//
// Quadrant levers (QZV_Varnel.tq): z = H x k is the height that gives 0;
// the lever value is (z - y, truncated) x 16383 / z, truncated, then held
// to 0 .. 16383. Jet levers (XJQ_throttle.twin_jet): (H - y) x 16383 / H.
//
// The products are computed exactly in doubles (below 2^47) and every
// truncation is truncate_to_int32, so each value is defined for any H and y
// and never rises as y grows: a quotient beyond int32 saturates to the
// nearer end, and a zero height gives 0 at and below the top and 16383
// above it.
#pragma once

#include <cstdint>

#include "frame/gauge_library.h"

inline constexpr std::int32_t lever_full = 16383;

// A lever's area answers the press and the drag that follows.
inline constexpr FLAGS32 lever_drag_flags = MOUSE_LEFTSINGLE | MOUSE_LEFTDRAG;

std::int32_t quadrant_lever_value(std::int32_t height, double k, std::int32_t y);
std::int32_t jet_lever_value(std::int32_t height, std::int32_t y);

struct QuadrantLever {
    double k;  // z = H x k
    KeyEventId event;
};

struct JetLever {
    KeyEventId event;
};

template <const QuadrantLever& Lever>
std::int32_t GAUGE_API quadrant_lever_drag(PIXPOINT* point, FLAGS32) {
    const std::int32_t v = quadrant_lever_value(frame::root_image().height, Lever.k, point->y);
    frame::trigger_key_event(Lever.event, static_cast<std::uint32_t>(v));
    return 0;
}

template <const JetLever& Lever>
std::int32_t GAUGE_API jet_lever_drag(PIXPOINT* point, FLAGS32) {
    const std::int32_t v = jet_lever_value(frame::root_image().height, point->y);
    frame::trigger_key_event(Lever.event, static_cast<std::uint32_t>(v));
    return 0;
}
