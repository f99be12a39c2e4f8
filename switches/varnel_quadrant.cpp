// QZV_Varnel.tq: the light twin's quadrant, a throttle, propeller and mixture
// lever per engine. Each lever is a slider that follows its host variable on
// both axes; dragging on a lever's area sets it (switches/lever_drag.h).
//
// Reads, as FLOAT64 lever positions 0 .. 16384: tok_eng1_throttle 128,
// tok_eng1_prop 129, tok_eng1_mixture 130 and the engine-2 ones 163, 164,
// 165.
// Sends: evt_eng1_throttle_set, evt_eng2_throttle_set, evt_eng1_prop_set,
// evt_eng2_prop_set, evt_eng1_mixture_set, evt_eng2_mixture_set with the
// dragged value.
#include "frame/mouse_areas.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/shared_callbacks.h"
#include "frame/tokens.h"
#include "switches/lever_drag.h"
#include "switches/silent_gauge_records.h"

namespace {

// --- Drag family: the height that gives 0 is 0.838 H for the throttles,
// 0.624 H for the propeller and mixture levers.

constexpr QuadrantLever throttle1{.k = 0.838, .event = evt_eng1_throttle_set};
constexpr QuadrantLever throttle2{.k = 0.838, .event = evt_eng2_throttle_set};
constexpr QuadrantLever prop1{.k = 0.624, .event = evt_eng1_prop_set};
constexpr QuadrantLever prop2{.k = 0.624, .event = evt_eng2_prop_set};
constexpr QuadrantLever mixture1{.k = 0.624, .event = evt_eng1_mixture_set};
constexpr QuadrantLever mixture2{.k = 0.624, .event = evt_eng2_mixture_set};

constexpr MouseCallback throttle1_lever_drag = host_entry<quadrant_lever_drag<throttle1>>;
constexpr MouseCallback throttle2_lever_drag = host_entry<quadrant_lever_drag<throttle2>>;
constexpr MouseCallback prop1_lever_drag = host_entry<quadrant_lever_drag<prop1>>;
constexpr MouseCallback prop2_lever_drag = host_entry<quadrant_lever_drag<prop2>>;
constexpr MouseCallback mixture1_lever_drag = host_entry<quadrant_lever_drag<mixture1>>;
constexpr MouseCallback mixture2_lever_drag = host_entry<quadrant_lever_drag<mixture2>>;

// --- Sliders: a lever at 16383 sits 12 or 13 pixels left of and 112 to 151
// pixels above where it sits at 0.

constexpr SliderRow lever(std::int32_t resource_id, PIXPOINT position, GAUGE_TOKEN var, double x_pixels,
                          double y_pixels) {
    return {.resource_id = resource_id,
            .position = position,
            .x = {.var = var, .var_cb = host_entry<clamp_position_cb>, .scale = x_pixels / lever_full},
            .y = {.var = var, .var_cb = host_entry<clamp_position_cb>, .scale = y_pixels / lever_full}};
}

// Drawn in this order, the engine-1 throttle on top; each the only entry of
// the next list of the one before.
extern ELEMENT_SLIDER levers[6];
ELEMENT_HEADER* after_root[] = {&levers[0].header, nullptr};
ELEMENT_HEADER* after_lever[5][2] = {
    {&levers[1].header, nullptr}, {&levers[2].header, nullptr}, {&levers[3].header, nullptr},
    {&levers[4].header, nullptr}, {&levers[5].header, nullptr},
};

ELEMENT_SLIDER levers[6] = {
    //                  bitmap  position              variable           x     y
    lever_slider(lever(0x4000, {.x = 294, .y = 164}, tok_eng2_mixture,  -12.0, -114.0), after_lever[0]),
    lever_slider(lever(0x4000, {.x = 259, .y = 164}, tok_eng1_mixture,  -12.0, -114.0), after_lever[1]),
    lever_slider(lever(0x3000, {.x = 191, .y = 169}, tok_eng2_prop,     -12.0, -112.0), after_lever[2]),
    lever_slider(lever(0x3000, {.x = 156, .y = 169}, tok_eng1_prop,     -12.0, -112.0), after_lever[3]),
    lever_slider(lever(0x2003, {.x = 93, .y = 161},  tok_eng2_throttle, -13.0, -151.0), after_lever[4]),
    lever_slider(lever(0x2000, {.x = 5, .y = 161},   tok_eng1_throttle, -13.0, -151.0), nullptr),
};

ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY, after_root);
ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    //         box                  cursor       help    flags             callback
    click_area({5, 11, 82, 223},   CURSOR_HAND, 0xA019, lever_drag_flags, throttle1_lever_drag),
    click_area({93, 11, 63, 223},  CURSOR_HAND, 0xA019, lever_drag_flags, throttle2_lever_drag),
    click_area({157, 52, 35, 166}, CURSOR_HAND, 0xA024, lever_drag_flags, prop1_lever_drag),
    click_area({194, 52, 38, 166}, CURSOR_HAND, 0xA024, lever_drag_flags, prop2_lever_drag),
    click_area({256, 52, 42, 166}, CURSOR_HAND, 0xA025, lever_drag_flags, mixture1_lever_drag),
    click_area({299, 52, 42, 166}, CURSOR_HAND, 0xA025, lever_drag_flags, mixture2_lever_drag),
    end_parent,
    end_of_list,
};

// Narrower than its 370-pixel background.
GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.tq", root_list, 363);
