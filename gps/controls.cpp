// The GPS navigator's buttons and double knob as the host sees them: the
// mouse list over the bezel's controls. The callbacks take every click and
// do nothing with it yet: the pages and the editor they drive come with the
// display's pages.
#include "frame/mouse_areas.h"
#include "frame/gauge_library.h"

namespace {

constexpr std::int32_t click_taken = 1;
// Either button, held down or not: the flags say which knob.
constexpr FLAGS32 knob_flags = MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE | MOUSE_DOWN_REPEAT;

std::int32_t GAUGE_API gps_pos_click(PIXPOINT*, FLAGS32) { return click_taken; }
std::int32_t GAUGE_API gps_nav_click(PIXPOINT*, FLAGS32) { return click_taken; }
std::int32_t GAUGE_API gps_prg_click(PIXPOINT*, FLAGS32) { return click_taken; }
std::int32_t GAUGE_API gps_cpl_click(PIXPOINT*, FLAGS32) { return click_taken; }
std::int32_t GAUGE_API gps_clr_click(PIXPOINT*, FLAGS32) { return click_taken; }
std::int32_t GAUGE_API gps_ent_click(PIXPOINT*, FLAGS32) { return click_taken; }
std::int32_t GAUGE_API gps_brt_click(PIXPOINT*, FLAGS32) { return click_taken; }
std::int32_t GAUGE_API gps_knob_ccw_click(PIXPOINT*, FLAGS32) { return click_taken; }
std::int32_t GAUGE_API gps_knob_cw_click(PIXPOINT*, FLAGS32) { return click_taken; }

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    //         box                   cursor            help flags             callback        bezel control
    click_area({98, 135, 49, 24},  CURSOR_HAND,      0, left_click,  gps_pos_click),       // POS
    click_area({166, 135, 49, 24}, CURSOR_HAND,      0, left_click,  gps_nav_click),       // NAV
    click_area({294, 135, 49, 24}, CURSOR_HAND,      0, left_click,  gps_prg_click),       // PRG
    click_area({359, 135, 49, 24}, CURSOR_HAND,      0, left_click,  gps_cpl_click),       // CPL
    click_area({20, 57, 49, 24},   CURSOR_HAND,      0, left_click,  gps_clr_click),       // CLR
    click_area({426, 57, 49, 24},  CURSOR_HAND,      0, left_click,  gps_ent_click),       // ENT
    click_area({426, 12, 40, 27},  CURSOR_HAND,      0, left_click,  gps_brt_click),       // BRT knob
    click_area({420, 85, 42, 74},  CURSOR_DOWNARROW, 0, knob_flags,  gps_knob_ccw_click),  // knob, left half
    click_area({462, 85, 34, 74},  CURSOR_UPARROW,   0, knob_flags,  gps_knob_cw_click),   // knob, right half
    end_parent,
    end_of_list,
};
