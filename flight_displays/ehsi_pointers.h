// The HSI's pointer and readout steps, drawn over the card: the radio
// navigation of the face. Each draws on the redraw under way; the gauge runs
// them in its order between the card's steps (ehsi_card.h).
#pragma once

#include "flight_displays/ehsi_redraw.h"

namespace hsi_step {

void draw_adf_pointer(HsiRedraw& redraw);
void draw_nav2_pointer(HsiRedraw& redraw);
// Sets the redraw's nav1_flagged.
void draw_course_pointer(HsiRedraw& redraw);
void draw_glideslope(HsiRedraw& redraw);
void draw_dme_readouts(HsiRedraw& redraw);
void draw_to_from(HsiRedraw& redraw);
void draw_marker_letter(HsiRedraw& redraw);

}  // namespace hsi_step
