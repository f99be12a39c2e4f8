// QZV_Brimat.rmi: the turboprop's radio magnetic indicator. A compass card
// turns with the heading; pointer 1 (single bar) points at the ADF station or
// the NAV1 station, pointer 2 (double bar) at the ADF station or the NAV2
// station, each as its selector knob says. A pointer is two needles of one
// bitmap, one per source: the update routine shows the chosen one and hides
// the other, and the knob's picture with it.
//
// Needle angles are degrees clockwise from 3 o'clock (the needles' reference
// point); the host turns them without a table.
//
// Reads: tok_rmi_heading 84, tok_adf_bearing 39, tok_nav1_radial 25 and
// tok_nav2_radial 28 (65536 per 360 degrees) through the needles;
// tok_adf_signal 20 as FLOAT64, tok_nav1_flags 46 and tok_nav2_flags 55 as
// the int32 in their low half, looked up. Registers tok_spare_335 and
// tok_nav1_to_from 43 as well. Sends no key events.
#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

namespace {

enum RmiPointerSource : std::int32_t { adf_source = 1, vor_source = 2 };

// --- State, shared by every appearance ----------------------------------------

std::int32_t Pointer1Source = adf_source;
std::int32_t Pointer2Source = vor_source;
// The card's angle at its latest callback; the VOR pointers turn with it.
FLOAT64 CardAngle = 0.0;

// --- Standalone variables, in the order they are registered ------------------

MODULE_VAR spare_335 = token_var(tok_spare_335);
MODULE_VAR nav1_to_from = token_var(tok_nav1_to_from);
MODULE_VAR nav1_flags = token_var(tok_nav1_flags);
MODULE_VAR nav2_flags = token_var(tok_nav2_flags);
MODULE_VAR adf_signal = token_var(tok_adf_signal);

// --- Needle callbacks ---------------------------------------------------------

FLOAT64 GAUGE_API rmi_card_cb(MODULE_VAR* heading) {
    CardAngle = 360 - heading->var_value.n;
    return CardAngle;
}

// A bearing of 0 (the nose) points the pointer straight up; below the signal
// threshold it rests at 3 o'clock.
FLOAT64 GAUGE_API rmi_adf_pointer_cb(MODULE_VAR* bearing) {
    if (frame::looked_up_value(adf_signal) >= 2.0) return bearing->var_value.n - 90;
    return 0.0;
}

// Flag bit 3: the receiver has no usable signal.
constexpr std::int32_t nav_flag_no_signal = 8;
// Host radial units per degree (65536 per 360 would be 182.044).
constexpr double radial_units_per_degree = 182.042;

// The bearing to the station relative to the card, less 90 for the 3 o'clock
// reference, brought below 360 by at most two turns.
FLOAT64 vor_pointer_angle(MODULE_VAR& flags, const MODULE_VAR& radial) {
    frame::lookup_var(flags);
    if (flags.var_value.d & nav_flag_no_signal) return 0.0;
    double angle = radial.var_value.n / radial_units_per_degree + CardAngle + 90;
    if (angle >= 360) angle -= 360;
    if (angle >= 360) angle -= 360;
    return angle;
}

FLOAT64 GAUGE_API rmi_vor1_pointer_cb(MODULE_VAR* radial) { return vor_pointer_angle(nav1_flags, *radial); }
FLOAT64 GAUGE_API rmi_vor2_pointer_cb(MODULE_VAR* radial) { return vor_pointer_angle(nav2_flags, *radial); }

// --- Element tree: ten rows, each row's next list the row below alone --------

FAILURE_RECORD needle_failures[] = {
    {.failure_key = 13, .failure_action = 1, .reserved = 0},
    {.failure_key = 11, .failure_action = 1, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constexpr PIXPOINT pivot = {.x = 125, .y = 124};

struct RmiNeedle {
    std::int32_t resource_id;
    PIXPOINT ofs;  // the pivot inside the needle's bitmap
    GAUGE_TOKEN var;
    VarCallback var_cb;
};

constexpr ELEMENT_NEEDLE rmi_needle(const RmiNeedle& n, ELEMENT_HEADER** next) {
    return frame::needle({.resource_id = n.resource_id,
                          .pivot = pivot,
                          .ofs = n.ofs,
                          .var = n.var,
                          .var_cb = n.var_cb,
                          .reference = {.x = 230, .y = 124},
                          .failures = needle_failures},
                         next);
}

constexpr RmiNeedle pointer1_needle(GAUGE_TOKEN var, VarCallback var_cb) {
    return {.resource_id = 0x2003, .ofs = {.x = 87, .y = 8}, .var = var, .var_cb = var_cb};
}
constexpr RmiNeedle pointer2_needle(GAUGE_TOKEN var, VarCallback var_cb) {
    return {.resource_id = 0x3000, .ofs = {.x = 83, .y = 13}, .var = var, .var_cb = var_cb};
}

constinit ELEMENT_NEEDLE pointer1_adf = rmi_needle(pointer1_needle(tok_adf_bearing, host_entry<rmi_adf_pointer_cb>), nullptr);
ELEMENT_HEADER* after_pointer1_vor[] = {&pointer1_adf.header, nullptr};
constinit ELEMENT_NEEDLE pointer1_vor = rmi_needle(pointer1_needle(tok_nav1_radial, host_entry<rmi_vor1_pointer_cb>), after_pointer1_vor);
ELEMENT_HEADER* after_pointer2_adf[] = {&pointer1_vor.header, nullptr};
constinit ELEMENT_NEEDLE pointer2_adf = rmi_needle(pointer2_needle(tok_adf_bearing, host_entry<rmi_adf_pointer_cb>), after_pointer2_adf);
ELEMENT_HEADER* after_pointer2_vor[] = {&pointer2_adf.header, nullptr};
constinit ELEMENT_NEEDLE pointer2_vor = rmi_needle(pointer2_needle(tok_nav2_radial, host_entry<rmi_vor2_pointer_cb>), after_pointer2_vor);
ELEMENT_HEADER* after_card[] = {&pointer2_vor.header, nullptr};
constinit ELEMENT_NEEDLE card = rmi_needle({.resource_id = 0x2000, .ofs = {.x = 96, .y = 96}, .var = tok_rmi_heading,
                                            .var_cb = host_entry<rmi_card_cb>},
                                           after_card);
ELEMENT_HEADER* after_knob2_vor[] = {&card.header, nullptr};
ELEMENT_STATIC_IMAGE knob2_vor = static_image(0x4009, {.x = 160, .y = 170}, overlay_flags, after_knob2_vor);
ELEMENT_HEADER* after_knob2_adf[] = {&knob2_vor.header, nullptr};
ELEMENT_STATIC_IMAGE knob2_adf = static_image(0x4006, {.x = 160, .y = 170}, overlay_flags, after_knob2_adf);
ELEMENT_HEADER* after_knob1_vor[] = {&knob2_adf.header, nullptr};
ELEMENT_STATIC_IMAGE knob1_vor = static_image(0x4003, {.x = 20, .y = 170}, overlay_flags, after_knob1_vor);
ELEMENT_HEADER* after_knob1_adf[] = {&knob1_vor.header, nullptr};
ELEMENT_STATIC_IMAGE knob1_adf = static_image(0x4000, {.x = 20, .y = 170}, overlay_flags, after_knob1_adf);
ELEMENT_HEADER* after_face[] = {&knob1_adf.header, nullptr};
ELEMENT_STATIC_IMAGE face = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, after_face);
ELEMENT_HEADER* root_list[] = {&face.header, nullptr};

// --- Selector knobs -------------------------------------------------------------

constexpr std::int32_t other_source(std::int32_t source) { return source == adf_source ? vor_source : adf_source; }

std::int32_t GAUGE_API rmi_pointer1_click(PIXPOINT*, FLAGS32) {
    Pointer1Source = other_source(Pointer1Source);
    return 1;
}

std::int32_t GAUGE_API rmi_pointer2_click(PIXPOINT*, FLAGS32) {
    Pointer2Source = other_source(Pointer2Source);
    return 1;
}

// --- Routines -------------------------------------------------------------------

void GAUGE_API rmi_initialize() {
    frame::register_vars({&spare_335, &nav1_to_from, &nav1_flags, &nav2_flags, &adf_signal});
    frame::standard_initialize();
}

// The knob picture and the needle of the chosen source show; the other two
// hide. Hiding a row leaves the rows behind it drawn.
void show_source(std::int32_t source, ELEMENT_HEADER& adf_knob, ELEMENT_HEADER& adf_needle, ELEMENT_HEADER& vor_knob,
                 ELEMENT_HEADER& vor_needle) {
    const bool adf = source == adf_source;
    frame::show_element(adf_needle, adf);
    frame::show_element(adf_knob, adf);
    frame::show_element(vor_needle, !adf);
    frame::show_element(vor_knob, !adf);
}

void GAUGE_API rmi_update() {
    show_source(Pointer1Source, knob1_adf.header, pointer1_adf.header, knob1_vor.header, pointer1_vor.header);
    show_source(Pointer2Source, knob2_adf.header, pointer2_adf.header, knob2_vor.header, pointer2_vor.header);
    frame::standard_update();
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA137),
    click_area({.x = 15, .y = 196, .w = 38, .h = 41}, CURSOR_HAND, 0, left_click, host_entry<rmi_pointer1_click>),
    click_area({.x = 198, .y = 196, .w = 38, .h = 41}, CURSOR_HAND, 0, left_click, host_entry<rmi_pointer2_click>),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Brimat.rmi", root_list, 250,
                                                 {.initialize = host_entry<rmi_initialize>, .update = host_entry<rmi_update>});
