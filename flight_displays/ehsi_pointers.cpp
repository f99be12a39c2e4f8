// The HSI's pointers and readouts over the card: ADF and NAV2 pointers,
// course pointer with its deviation bar, glideslope, DME readouts, TO/FROM
// triangle and marker letter. The face does not show them yet; each step
// already has its place in the redraw and finds the device context as the
// card's steps leave it (after the ticks: white pen, the mode's brush and
// label font, baseline-centre white text on a transparent background; after
// the course readout: large font, white text on opaque black, green pen).
#include "flight_displays/ehsi.h"

void draw_adf_pointer(const HsiReadings&, const HsiCard&) {}
void draw_nav2_pointer(const HsiReadings&, const HsiCard&) {}
void draw_course_pointer(const HsiReadings&, const HsiCard&) {}
void draw_glideslope(const HsiReadings&) {}
void draw_dme_readouts() {}
void draw_to_from(const HsiCard&) {}
void draw_marker_letter() {}
