// The parts the radio gauges' artwork shares: its colours, the window
// frames, buttons, step marks and ridged tuning knobs.
#pragma once

#include "tools/artwork/canvas.h"

namespace artwork::radio {

inline constexpr Colour panel{44, 46, 50};
inline constexpr Colour panel_edge{86, 88, 94};
inline constexpr Colour window_rim{120, 122, 128};
inline constexpr Colour window_glass{8, 8, 8};
inline constexpr Colour legend{226, 226, 220};
inline constexpr Colour button_face{70, 72, 78};
inline constexpr Colour button_rim{150, 152, 158};
inline constexpr Colour knob_ring{100, 102, 108};
inline constexpr Colour knob_face{28, 28, 30};
inline constexpr Colour knob_pointer{236, 236, 236};

// A rim three pixels wide around the window's glass.
void draw_window_frame(Canvas& canvas, Rect box);
void draw_button(Canvas& canvas, Rect r);
// A small triangle pointing up or down, centred at c.
void draw_step_mark(Canvas& canvas, Point c, bool up, Colour colour);
// A knob face inside a ring `ring` pixels wide, with twelve ridges.
void draw_ridged_knob(Canvas& canvas, Point c, double radius, double ring);

}  // namespace artwork::radio
