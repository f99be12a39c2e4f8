// XJQ_viewpan.2down: an 8 x 9 gauge without click areas. Whenever host token
// 5 changes, its icon callback re-pans the view: the pan reset once and the
// pan down step twice.
//
// Reads: tok_view_pan_trigger 5, as FLOAT64.
// Sends: evt_view_pan_reset, then evt_view_pan_down twice, each with 0.
#include "frame/element_builders.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/tokens.h"

namespace {

// The view value, truncated, at the previous call; library-wide.
std::int32_t remembered_view = 0;

// Always picture 0.
FLOAT64 GAUGE_API reapply_view_pan_cb(MODULE_VAR* var) {
    if (whole_number_changed(remembered_view, var->var_value.n)) {
        frame::trigger_key_event(evt_view_pan_reset, 0);
        frame::trigger_key_event(evt_view_pan_down, 0);
        frame::trigger_key_event(evt_view_pan_down, 0);
    }
    return 0.0;
}

// Both pictures (0x1000, 0x1003) are black: nothing shows.
constinit ELEMENT_ICON view_trigger = frame::icon({.resource_id = BITMAP_BACKGROUND,
                                  .position = {.x = 0, .y = 0},
                                  .flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE,
                                  .var = tok_view_pan_trigger,
                                  .var_cb = host_entry<reapply_view_pan_cb>,
                                  .pictures = 2,
                                  .failures = no_failures},
                                 nullptr);

ELEMENT_HEADER* after_root[] = {&view_trigger.header, nullptr};
ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY, after_root);
ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("XJQ_viewpan.2down", root_list, 8);
