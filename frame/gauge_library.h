// What every gauge library holds besides its own records: the two exported
// records, the host's services as the gauge calls them, the standard header
// routines, showing and hiding, and the text bound.
//
// Each gauge source defines `gauge_header` and `gauge_mouse_list`; the
// standard routines find the root element and the mouse list through them.
// A gauge with logic of its own writes its routine as its own work plus the
// standard routine: its install registers variables and then calls
// standard_install, its update does its work and ends with standard_update,
// its kill tears down and then calls standard_kill.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "frame/gauge_records.h"

extern GAUGEHDR gauge_header;
extern MOUSERECT gauge_mouse_list[];

extern "C" {
extern LinkageRecord Linkage;
extern ImportTableRecord ImportTable;
}

// A variable record that names only its token; the rest is the host's.
constexpr MODULE_VAR token_var(GAUGE_TOKEN token) {
    return {.id = token, .host_var_ptr = nullptr, .host_var_type = 0, .var_value = {.n = 0.0}, .host_var_old = {.n = 0.0}};
}

namespace frame {

// The host's services, through the table the host wrote into ImportTable.
inline PANELS& host() { return *ImportTable.panels; }
inline ELEMENT_HEADER* root_element() { return gauge_header.elements_list[0]; }

inline void lookup_var(MODULE_VAR& var) { host().lookup_var(&var); }
inline void trigger_key_event(KeyEventId event, std::uint32_t value) { host().trigger_key_event(event, value); }
void register_vars(std::initializer_list<MODULE_VAR*> vars);

// Reads a standalone record's value right after looking it up.
inline double looked_up_value(MODULE_VAR& var) {
    lookup_var(var);
    return var.var_value.n;
}

inline void show_element(ELEMENT_HEADER& element, bool shown) {
    if (shown)
        element.image_flags &= ~IMAGE_HIDDEN;
    else
        element.image_flags |= IMAGE_HIDDEN;
}

// Writes at most the element's max_chars characters of text and a NUL into
// its host-owned text buffer; a longer text is cut.
void write_text(const ELEMENT_STRING& element, const char* text);

std::uint32_t GAUGE_API standard_query();
void GAUGE_API standard_install(std::uint32_t arg);
void GAUGE_API standard_initialize();
void GAUGE_API standard_update();
void GAUGE_API standard_generate(std::uint32_t arg);
void GAUGE_API standard_draw();
void GAUGE_API standard_kill();

// The seven header routines: the standard ones unless a gauge names its own.
struct GaugeRoutines {
    QueryRoutine query = standard_query;
    ArgRoutine install = standard_install;
    PlainRoutine initialize = standard_initialize;
    PlainRoutine update = standard_update;
    ArgRoutine generate = standard_generate;
    PlainRoutine draw = standard_draw;
    PlainRoutine kill = standard_kill;
};

// A picture of the gauge's own bitmaps, at its place on the background.
constexpr ELEMENT_STATIC_IMAGE static_image(std::int32_t resource_id, PIXPOINT position, FLAGS32 flags,
                                            ELEMENT_HEADER** next) {
    return {
        .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE,
                   .resource_id = resource_id,
                   .position = position,
                   .host_previous_position = {.x = 0, .y = 0},
                   .ofs = {.x = 0, .y = 0},
                   .gauge_header = &gauge_header,
                   .host_previous_element = nullptr,
                   .next_element = next,
                   .failure_systems = nullptr,
                   .image_flags = flags,
                   .aircraft_special_instrumentation = 0,
                   .reserved = 0},
        .host_image = nullptr,
        .host_16_19 = {0, 0, 0, 0},
    };
}

// What sets one Quartz text element apart from another.
struct QuartzText {
    PIXPOINT position;
    GAUGE_TOKEN token;  // variable 0; variables 1 and 2 are token 0
    VarCallback var_cb;
    StringCallback text_cb;
    std::int32_t box_w;
    std::int32_t box_h;
    std::uint32_t fg_color;
    std::int32_t max_chars;
    FAILURE_RECORD* failures;
    HIGHLIGHT_RECORD* highlights;
};

// A line of seven-segment characters on near black, centred in its box,
// with the cyan highlight.
constexpr ELEMENT_STRING quartz_text(const QuartzText& t) {
    return {
        .header = {.element_type = ELEMENT_TYPE_STRING,
                   .resource_id = -1,
                   .position = t.position,
                   .host_previous_position = {.x = 0, .y = 0},
                   .ofs = {.x = 0, .y = 0},
                   .gauge_header = &gauge_header,
                   .host_previous_element = nullptr,
                   .next_element = nullptr,
                   .failure_systems = t.failures,
                   .image_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT,
                   .aircraft_special_instrumentation = 0,
                   .reserved = 0},
        .vars = {token_var(t.token), token_var(0), token_var(0)},
        .host_36_41 = {},
        .var_cbs = {t.var_cb, nullptr, nullptr},
        .string_cb = t.text_cb,
        .text_buffer = nullptr,
        .host_47 = 0,
        .box_w = t.box_w,
        .box_h = t.box_h,
        .host_50_51 = {},
        .fg_color = t.fg_color,
        .bg_color = 0x080808,
        .highlight_color = 0x00FFFF,
        .host_55_61 = {},
        .font_face = "Quartz",
        .font_weight = FONT_WEIGHT_NORMAL,
        .font_charset = FONT_CHARSET_DEFAULT,
        .draw_text_flags = DT_CENTER_VCENTER_SINGLELINE,
        .max_chars = t.max_chars,
        .host_74 = 0,
        .highlight_list = t.highlights,
        .host_76_77 = {},
    };
}

// A library's gauge header: version 610, its name, the list holding its
// root element, its routines and its default width.
constexpr GAUGEHDR make_gauge_header(const char* name, ELEMENT_HEADER** elements_list, std::int32_t size_x_mm,
                                     const GaugeRoutines& routines = {}) {
    return {
        .gauge_header_version = gauge_header_version_610,
        .gauge_name = name,
        .elements_list = elements_list,
        .query_routine = routines.query,
        .install_routine = routines.install,
        .initialize_routine = routines.initialize,
        .update_routine = routines.update,
        .generate_routine = routines.generate,
        .draw_routine = routines.draw,
        .kill_routine = routines.kill,
        .reserved = 0,
        .size_x_mm = size_x_mm,
        .host_12_21 = {},
    };
}

}  // namespace frame
