// The HSI's card steps: the frame and compass card of the face, and the
// hand-over to the host. Each draws on the redraw under way; the gauge runs
// them in its order with the pointer steps (ehsi_pointers.h) between.
#pragma once

#include "flight_displays/ehsi_redraw.h"

namespace hsi_step {

void read_and_clear(HsiRedraw& redraw);
void draw_heading_readout(HsiRedraw& redraw);
void draw_selected_heading_marker(HsiRedraw& redraw);
void draw_compass_labels(HsiRedraw& redraw);
void draw_ticks(HsiRedraw& redraw);
void draw_fixed_marks(HsiRedraw& redraw);
void draw_aircraft_symbol(HsiRedraw& redraw);
void draw_course_readout(HsiRedraw& redraw);
void hand_over(HsiRedraw& redraw);

}  // namespace hsi_step
