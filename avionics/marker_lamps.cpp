// QZV_Varnel.audiopanel: the outer, middle and inner marker lamps of the
// audio panel. The rest of the panel is artwork.
//
// Reads: tok_marker_beacon 354 (0 none, 1 outer, 2 middle, 3 inner).
// Sends nothing.
//
// The lamps keep their last state: all three are declared lit, and only a
// value of exactly 0, 1, 2 or 3 changes them.
#include <cstdint>

#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

namespace {

MODULE_VAR marker_beacon_var = token_var(tok_marker_beacon);

constexpr FLAGS32 lamp_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;

constinit ELEMENT_STATIC_IMAGE outer_lamp = static_image(0x2006, {.x = 16, .y = 72}, lamp_flags, nullptr);
constinit ELEMENT_STATIC_IMAGE middle_lamp = static_image(0x2003, {.x = 16, .y = 39}, lamp_flags, nullptr);
constinit ELEMENT_STATIC_IMAGE inner_lamp = static_image(0x2000, {.x = 16, .y = 7}, lamp_flags, nullptr);

ELEMENT_HEADER* background_next[] = {&outer_lamp.header, &middle_lamp.header, &inner_lamp.header, nullptr};
constinit ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, background_next);
ELEMENT_HEADER* marker_root[] = {&background.header, nullptr};

// Each lamp and the beacon value that lights it.
struct MarkerLamp {
    ELEMENT_HEADER& lamp;
    double lit_at;
};
const MarkerLamp lamps[] = {
    {.lamp = outer_lamp.header, .lit_at = 1.0},
    {.lamp = middle_lamp.header, .lit_at = 2.0},
    {.lamp = inner_lamp.header, .lit_at = 3.0},
};

bool changes_lamps(double beacon) {
    if (beacon == 0.0) return true;
    for (const MarkerLamp& l : lamps)
        if (beacon == l.lit_at) return true;
    return false;
}

void GAUGE_API marker_lamps_initialize() {
    frame::register_vars({&marker_beacon_var});
    frame::standard_initialize();
}

void GAUGE_API marker_lamps_update() {
    const double beacon = frame::looked_up_value(marker_beacon_var);
    if (changes_lamps(beacon))
        for (const MarkerLamp& l : lamps) frame::show_element(l.lamp, beacon == l.lit_at);
    frame::standard_update();
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA41C),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.audiopanel", marker_root, 185,
                                                   {.initialize = host_entry<marker_lamps_initialize>,
                                                    .update = host_entry<marker_lamps_update>});
