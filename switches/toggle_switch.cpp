// The toggle switch family: eight libraries built from this one source, each
// taking its row of the member table by its file name (GAUGE_FILE_NAME).
//
// Reads: the member's state token (a FLOAT64; the system is on only when it
// is exactly 1.0). tok_tick_counter 1 is registered and never read.
// Sends: the member's toggle event, value 0, on every click, then plays the
// click sound. The pictures follow the host's state, not the click: the
// OFF picture (root) and the ON picture with its lamp over it.
#include <cstddef>
#include <string_view>

#include "frame/mouse_areas.h"
#include "frame/element_builders.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/tokens.h"
#include "switches/click_sound.h"
#include "switches/host_window.h"

namespace {

template <const auto& Windows>
void GAUGE_API toggle_switch_initialize();

constexpr PlainRoutine toggle_switch_initialize_three_hosts = host_entry<toggle_switch_initialize<three_host_windows>>;
constexpr PlainRoutine toggle_switch_initialize_two_hosts = host_entry<toggle_switch_initialize<two_host_windows>>;

struct ToggleMember {
    const char* library;     // file name without .gau
    const char* gauge_name;
    KeyEventId event;
    GAUGE_TOKEN state;
    std::int32_t help_id;    // of the parent rectangle
    FLAGS32 picture_flags;   // of the OFF and ON pictures
    PlainRoutine initialize;  // which host windows it looks for
};

// The OFF and ON pictures' flags: transparency and erase, with or without
// the host's 0x4000.
constexpr FLAGS32 pictures = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr FLAGS32 pictures_4000 = IMAGE_HOST_4000 | pictures;

constexpr ToggleMember toggle_members[] = {
    // library                      gauge name                    event                      state token         help    flags          host windows
    {"XJQ_generic.panel_lights",   "XJQ_generic.panel_lights",   evt_panel_lights_toggle,   tok_panel_lights,   0xA038, pictures,      toggle_switch_initialize_three_hosts},
    {"qzv_varnel.l_lights",        "qzv_varnel.l_lights",        evt_landing_lights_toggle, tok_landing_lights, 0xA012, pictures,      toggle_switch_initialize_two_hosts},
    {"XJQ_generic.landing_lights", "XJQ_generic.landing_lights", evt_landing_lights_toggle, tok_landing_lights, 0xA012, pictures,      toggle_switch_initialize_three_hosts},
    {"XJQ_generic.anti_ice",       "XJQ_generic.anti_ice",       evt_anti_ice_toggle,       tok_anti_ice,       0,      pictures,      toggle_switch_initialize_three_hosts},
    {"qzv_varnel.ice",             "xjq_varnel.ice",             evt_anti_ice_toggle,       tok_anti_ice,       0,      pictures_4000, toggle_switch_initialize_two_hosts},
    {"XJQ_generic.pitot",          "XJQ_generic.pitot",          evt_pitot_heat_toggle,     tok_pitot_heat,     0xA035, pictures,      toggle_switch_initialize_three_hosts},
    {"qzv_varnel.strobe",          "qzv_varnel.strobe",          evt_strobe_lights_toggle,  tok_strobe_lights,  0xA011, pictures_4000, toggle_switch_initialize_two_hosts},
    {"qzv_varnel.panel_lights",    "qzv_varnel.panel_lights",    evt_panel_lights_toggle,   tok_panel_lights,   0xA038, pictures_4000, toggle_switch_initialize_two_hosts},
};

consteval std::size_t member_row(std::string_view library) {
    for (std::size_t row = 0; row < std::size(toggle_members); ++row)
        if (library == toggle_members[row].library) return row;
    throw "the library is not a member of the toggle switch table";
}

constexpr const ToggleMember& member = toggle_members[member_row(GAUGE_FILE_NAME)];

constexpr std::int32_t switch_size = 100;
constexpr FLAGS32 lamp_flags = 0x7;

MODULE_VAR tick_var = {.id = tok_tick_counter};
MODULE_VAR state_var = {.id = member.state};

// OFF picture (root), ON picture over it, lamp over that: each hides only
// its own picture and reacts to no failure (a list holding only its end
// record).
constinit ELEMENT_STATIC_IMAGE lamp = static_image(0x2003, {0, 0}, lamp_flags, nullptr, no_failures);
ELEMENT_HEADER* over_on[] = {&lamp.header, nullptr};
constinit ELEMENT_STATIC_IMAGE on_picture = static_image(0x2000, {0, 0}, member.picture_flags, over_on, no_failures);
ELEMENT_HEADER* over_off[] = {&on_picture.header, nullptr};
constinit ELEMENT_STATIC_IMAGE off_picture =
    static_image(BITMAP_BACKGROUND, {0, 0}, member.picture_flags, over_off, no_failures);
ELEMENT_HEADER* toggle_root[] = {&off_picture.header, nullptr};

template <const auto& Windows>
void GAUGE_API toggle_switch_initialize() {
    host_window = find_host_window(Windows);
    click_sound_startup(host_window);
    frame::register_vars({&tick_var, &state_var});
    frame::standard_initialize();
}

void GAUGE_API toggle_switch_update() {
    const bool on = frame::looked_up_value(state_var) == 1.0;
    frame::show_element(off_picture.header, !on);
    frame::show_element(on_picture.header, on);
    frame::show_element(lamp.header, on);
    frame::standard_update();
}

// The event goes first, so it never waits on the sound.
std::int32_t GAUGE_API toggle_switch_click(PIXPOINT*, FLAGS32) {
    frame::trigger_key_event(member.event, 0);
    click_sound_play(0);
    return 0;
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(member.help_id),
    click_area({0, 0, switch_size, switch_size}, CURSOR_HAND, 0, left_click, host_entry<toggle_switch_click>),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header(
    member.gauge_name, toggle_root, switch_size,
    {.initialize = member.initialize, .update = host_entry<toggle_switch_update>, .kill = host_entry<sound_gauge_kill>});
