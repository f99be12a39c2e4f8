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
#include "frame/host_entry.h"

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
// The root's picture as the host draws it; valid once element_list_install
// has run.
inline HostImage& root_image() { return *reinterpret_cast<ELEMENT_STATIC_IMAGE*>(root_element())->host_image; }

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
    QueryRoutine query = host_entry<standard_query>;
    ArgRoutine install = host_entry<standard_install>;
    PlainRoutine initialize = host_entry<standard_initialize>;
    PlainRoutine update = host_entry<standard_update>;
    ArgRoutine generate = host_entry<standard_generate>;
    PlainRoutine draw = host_entry<standard_draw>;
    PlainRoutine kill = host_entry<standard_kill>;
};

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
