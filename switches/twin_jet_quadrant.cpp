// XJQ_throttle.twin_jet: two jet throttles, each a slider that moves only up
// and down with its host variable; dragging on either half of the gauge sets
// that throttle (switches/lever_drag.h).
//
// Reads, as FLOAT64 lever positions 0 .. 16384: tok_eng1_throttle 128,
// tok_eng2_throttle 163.
// Sends: evt_eng1_throttle_set, evt_eng2_throttle_set with the dragged value.
#include "frame/mouse_areas.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/shared_callbacks.h"
#include "frame/tokens.h"
#include "switches/lever_drag.h"
#include "switches/silent_gauge_records.h"

namespace {

constexpr JetLever jet_throttle1{.event = evt_eng1_throttle_set};
constexpr JetLever jet_throttle2{.event = evt_eng2_throttle_set};

constexpr MouseCallback jet_throttle1_lever_drag = host_entry<jet_lever_drag<jet_throttle1>>;
constexpr MouseCallback jet_throttle2_lever_drag = host_entry<jet_lever_drag<jet_throttle2>>;

// The x axis reads nothing and stays put.
constexpr SliderAxis fixed_x{.var = tok_none, .var_cb = nullptr, .scale = 1.0};
// 78 pixels of travel over the lever's range.
constexpr double travel = -78.0 / lever_full;

extern ELEMENT_SLIDER throttles[2];
ELEMENT_HEADER* after_root[] = {&throttles[0].header, nullptr};
ELEMENT_HEADER* after_throttle1[] = {&throttles[1].header, nullptr};

ELEMENT_SLIDER throttles[2] = {
    lever_slider({.resource_id = 0x2000,
                  .position = {.x = 27, .y = 84},
                  .x = fixed_x,
                  .y = {.var = tok_eng1_throttle, .var_cb = host_entry<clamp_position_cb>, .scale = travel}},
                 after_throttle1),
    lever_slider({.resource_id = 0x2003,
                  .position = {.x = 83, .y = 78},
                  .x = fixed_x,
                  .y = {.var = tok_eng2_throttle, .var_cb = host_entry<clamp_position_cb>, .scale = travel}},
                 nullptr),
};

ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY, after_root);
ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    click_area({0, 0, 81, 139},  CURSOR_HAND, 0xA019, lever_drag_flags, jet_throttle1_lever_drag),  // left half
    click_area({83, 0, 78, 139}, CURSOR_HAND, 0xA019, lever_drag_flags, jet_throttle2_lever_drag),  // right half
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("XJQ_throttle.twin_jet", root_list, 162);
