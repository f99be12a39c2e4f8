// The records a gauge library shares with the host, word for word.
//
// Every record is a run of 32-bit little-endian words packed on 4 bytes, so a
// FLOAT64 may start at any multiple of 4. In the 32-bit Windows build every
// size and field offset is pinned below against the host's word numbers; the
// 64-bit native build keeps the same field order with 8-byte pointers, and
// only our stand-in host reads it there.
//
// Fields named host_* belong to the host: declared zero, never written by a
// gauge.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/calling.h"

#pragma pack(push, 4)

using FLOAT64 = double;
using FLAGS32 = std::uint32_t;
using GAUGE_TOKEN = std::int32_t;
using KeyEventId = std::uint32_t;

struct PIXPOINT {
    std::int32_t x;
    std::int32_t y;
};

struct MODULE_VAR;
struct GAUGEHDR;
struct ELEMENT_HEADER;

using VarCallback = FLOAT64(GAUGE_API*)(MODULE_VAR* var);
using StringCallback = FLOAT64(GAUGE_API*)(FLOAT64 value);
using MouseCallback = std::int32_t(GAUGE_API*)(PIXPOINT* point, FLAGS32 mouse_flags);

using QueryRoutine = std::uint32_t(GAUGE_API*)();
using ArgRoutine = void(GAUGE_API*)(std::uint32_t arg);
using PlainRoutine = void(GAUGE_API*)();

// The host keeps a variable's value in 8 bytes: a double, or an int32 in the
// low half for the integer-coded tokens.
union UNIVERSAL_VAR {
    FLOAT64 n;
    std::int32_t d;
    std::uint32_t u;
    std::uint8_t bytes[8];
};

struct MODULE_VAR {
    GAUGE_TOKEN id;
    void* host_var_ptr;
    std::int32_t host_var_type;
    UNIVERSAL_VAR var_value;
    UNIVERSAL_VAR host_var_old;
};

struct NONLINEARITY {
    PIXPOINT point;
    FLOAT64 value;
    FLOAT64 host_angle;
};

struct FAILURE_RECORD {
    std::int32_t failure_key;
    std::int32_t failure_action;
    std::int32_t reserved;
};

struct HIGHLIGHT_RECORD {
    std::int32_t id;
    std::int32_t first_char;
    std::int32_t last_char;
};

struct HostImage {
    std::int32_t format;  // 1 = 8 bits per pixel
    std::int32_t width;
    std::int32_t height;
    std::int32_t row_pitch;
    std::int32_t host_4_5[2];
    std::uint8_t* pixels;
};

// One entry of an icon's picture array.
struct HostPicture {
    HostImage* image;
    std::int32_t host_1_3[3];
};

struct ELEMENT_HEADER {
    std::int32_t element_type;
    std::int32_t resource_id;
    PIXPOINT position;
    PIXPOINT host_previous_position;
    PIXPOINT ofs;
    GAUGEHDR* gauge_header;
    ELEMENT_HEADER* host_previous_element;
    ELEMENT_HEADER** next_element;
    FAILURE_RECORD* failure_systems;
    FLAGS32 image_flags;
    std::int32_t aircraft_special_instrumentation;
    std::int32_t reserved;
};

struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header;
    HostImage* host_image;
    std::int32_t host_16_19[4];
};

struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header;
    MODULE_VAR var;
    VarCallback var_cb;
    std::int32_t host_23_25[3];
    PIXPOINT reference;
    NONLINEARITY* nonlinearity;
    std::int32_t nonlinearity_rows;
    std::int32_t max_degrees_per_tick;
    std::int32_t host_31_55[25];
};

struct ELEMENT_STRING {
    ELEMENT_HEADER header;
    MODULE_VAR vars[3];
    std::int32_t host_36_41[6];
    VarCallback var_cbs[3];
    StringCallback string_cb;
    char* text_buffer;
    std::int32_t host_47;
    std::int32_t box_w;
    std::int32_t box_h;
    std::int32_t host_50_51[2];
    std::uint32_t fg_color;
    std::uint32_t bg_color;
    std::uint32_t highlight_color;
    std::int32_t host_55_61[7];
    char font_face[32];
    std::int32_t font_weight;
    std::int32_t font_charset;
    std::int32_t draw_text_flags;
    std::int32_t max_chars;
    std::int32_t host_74;
    HIGHLIGHT_RECORD* highlight_list;
    std::int32_t host_76_77[2];
};

struct ELEMENT_SLIDER {
    ELEMENT_HEADER header;
    MODULE_VAR x_var;
    VarCallback x_var_cb;
    FLOAT64 x_scale;
    std::int32_t host_25;
    MODULE_VAR y_var;
    VarCallback y_var_cb;
    FLOAT64 y_scale;
    std::int32_t host_36_41[6];
};

struct ELEMENT_ICON {
    ELEMENT_HEADER header;
    MODULE_VAR var;
    VarCallback var_cb;
    std::int32_t reserved_23_27[5];
    std::int32_t num_icons;
    std::int32_t host_29_30[2];
    HostPicture* pictures;
    std::int32_t host_32_33[2];
};

struct ELEMENT_MOVING_IMAGE {
    ELEMENT_HEADER header;
    MODULE_VAR x_var;
    VarCallback x_var_cb;
    FLOAT64 x_bounds[2];
    std::int32_t host_27;
    MODULE_VAR y_var;
    VarCallback y_var_cb;
    FLOAT64 y_bounds[2];
    std::int32_t host_40_61[22];
};

struct ELEMENT_SPRITE {
    ELEMENT_HEADER header;
    MODULE_VAR x_var;
    VarCallback x_var_cb;
    FLOAT64 x_scale;
    MODULE_VAR y_var;
    VarCallback y_var_cb;
    FLOAT64 y_scale;
    MODULE_VAR rot_var;
    VarCallback rot_var_cb;
    FLOAT64 rot_scale;
    float texture_scale_x;
    float texture_scale_y;
    PIXPOINT reference;
    std::int32_t host_49_79[31];
};

struct MOUSERECT {
    std::int32_t rect_type;
    std::int32_t x, y, w, h;
    std::int32_t cursor;
    std::int32_t help_id;
    FLAGS32 mouse_flags;
    KeyEventId event_id;
    MouseCallback mouse_function;
    std::int32_t api_data;
};

struct GAUGEHDR {
    std::int32_t gauge_header_version;
    const char* gauge_name;
    ELEMENT_HEADER** elements_list;
    QueryRoutine query_routine;
    ArgRoutine install_routine;
    PlainRoutine initialize_routine;
    PlainRoutine update_routine;
    ArgRoutine generate_routine;
    PlainRoutine draw_routine;
    PlainRoutine kill_routine;
    std::int32_t reserved;
    std::int32_t size_x_mm;
    std::int32_t host_12_21[10];
};

// The host's service table; a gauge calls only the named entries.
struct PANELS {
    void* unused_0_23[24];
    std::uint32_t(GAUGE_API* element_list_query)(ELEMENT_HEADER* root);
    void(GAUGE_API* element_list_install)(ELEMENT_HEADER* root, std::uint32_t arg);
    void(GAUGE_API* element_list_initialize)(ELEMENT_HEADER* root);
    void(GAUGE_API* element_list_update)(ELEMENT_HEADER* root);
    void(GAUGE_API* element_list_generate)(ELEMENT_HEADER* root, std::uint32_t arg);
    void(GAUGE_API* element_list_plot)(ELEMENT_HEADER* root);
    void* unused_30;
    void(GAUGE_API* element_list_kill)(ELEMENT_HEADER* root);
    void(GAUGE_API* mouse_list_install)(MOUSERECT* list, GAUGEHDR* header, std::int32_t* size);
    void(GAUGE_API* mouse_list_register)(MOUSERECT* list, GAUGEHDR* header);
    void(GAUGE_API* mouse_list_unregister)(MOUSERECT* list, GAUGEHDR* header);
    void* unused_35;
    void(GAUGE_API* trigger_key_event)(KeyEventId event, std::uint32_t value);
    void* unused_37;
    void(GAUGE_API* initialize_var)(MODULE_VAR* var);
    void* unused_39;
    void(GAUGE_API* lookup_var)(MODULE_VAR* var);
};

struct LinkageRecord {
    std::int32_t module_id;
    void(GAUGE_API* module_init)();
    void(GAUGE_API* module_deinit)();
    std::int32_t reserved_3_5[3];
    GAUGEHDR* gauge_headers[2];
};

struct ImportTableRecord {
    std::int32_t entry_id;
    PANELS* panels;
    std::int32_t end_entry[2];
};

#pragma pack(pop)

// The host's constants.
inline constexpr std::int32_t gauge_header_version_610 = 610;
inline constexpr std::int32_t linkage_module_id = 0x13;
inline constexpr std::int32_t import_panels_entry_id = 0x0F;

enum ElementType : std::int32_t {
    ELEMENT_TYPE_STATIC_IMAGE = 0,
    ELEMENT_TYPE_NEEDLE = 1,
    ELEMENT_TYPE_STRING = 2,
    ELEMENT_TYPE_SLIDER = 3,
    ELEMENT_TYPE_ICON = 4,
    ELEMENT_TYPE_MOVING_IMAGE = 5,
    ELEMENT_TYPE_SPRITE = 6,
};

enum MouseRectType : std::int32_t {
    MOUSE_RECT_EOL = 0,
    MOUSE_RECT_PARENT = 1,
    MOUSE_RECT_CHILD = 2,
    MOUSE_RECT_END_PARENT = 3,
};

enum Cursor : std::int32_t {
    CURSOR_NONE = -1,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_HAND = 5,
};

inline constexpr FLAGS32 MOUSE_LEFTSINGLE = 0x20000000;
inline constexpr FLAGS32 MOUSE_RIGHTSINGLE = 0x80000000;
inline constexpr FLAGS32 MOUSE_DOWN_REPEAT = 0x00200000;
inline constexpr FLAGS32 MOUSE_LEFTDRAG = 0x00800000;

inline constexpr FLAGS32 IMAGE_USE_TRANSPARENCY = 0x1;
inline constexpr FLAGS32 IMAGE_USE_ERASE = 0x2;
inline constexpr FLAGS32 IMAGE_USE_BRIGHT = 0x4;
inline constexpr FLAGS32 IMAGE_HIDDEN = 0x40000000;
inline constexpr FLAGS32 IMAGE_ON_SCREEN = 0x80000000;

inline constexpr std::int32_t HOST_IMAGE_8BPP = 1;

inline constexpr std::uint32_t BITMAP_BACKGROUND = 0x1000;

// Text elements: Windows DrawText centre, vertical centre, single line.
inline constexpr std::int32_t DT_CENTER_VCENTER_SINGLELINE = 0x25;
inline constexpr std::int32_t FONT_WEIGHT_NORMAL = 400;
inline constexpr std::int32_t FONT_CHARSET_DEFAULT = 1;

#if defined(_WIN32) && !defined(_WIN64)
#define PIN_WORD(record, field, word) static_assert(offsetof(record, field) == 4 * (word), #record "." #field)
#define PIN_SIZE(record, words) static_assert(sizeof(record) == 4 * (words), #record " size")

PIN_SIZE(PIXPOINT, 2);
PIN_SIZE(MODULE_VAR, 7);
PIN_WORD(MODULE_VAR, id, 0);
PIN_WORD(MODULE_VAR, host_var_ptr, 1);
PIN_WORD(MODULE_VAR, host_var_type, 2);
PIN_WORD(MODULE_VAR, var_value, 3);
PIN_WORD(MODULE_VAR, host_var_old, 5);

PIN_SIZE(NONLINEARITY, 6);
PIN_WORD(NONLINEARITY, point, 0);
PIN_WORD(NONLINEARITY, value, 2);
PIN_WORD(NONLINEARITY, host_angle, 4);

PIN_SIZE(FAILURE_RECORD, 3);
PIN_SIZE(HIGHLIGHT_RECORD, 3);
PIN_WORD(HIGHLIGHT_RECORD, first_char, 1);
PIN_WORD(HIGHLIGHT_RECORD, last_char, 2);

PIN_SIZE(HostImage, 7);
PIN_WORD(HostImage, width, 1);
PIN_WORD(HostImage, height, 2);
PIN_WORD(HostImage, row_pitch, 3);
PIN_WORD(HostImage, pixels, 6);
PIN_SIZE(HostPicture, 4);

PIN_SIZE(ELEMENT_HEADER, 15);
PIN_WORD(ELEMENT_HEADER, element_type, 0);
PIN_WORD(ELEMENT_HEADER, resource_id, 1);
PIN_WORD(ELEMENT_HEADER, position, 2);
PIN_WORD(ELEMENT_HEADER, host_previous_position, 4);
PIN_WORD(ELEMENT_HEADER, ofs, 6);
PIN_WORD(ELEMENT_HEADER, gauge_header, 8);
PIN_WORD(ELEMENT_HEADER, host_previous_element, 9);
PIN_WORD(ELEMENT_HEADER, next_element, 10);
PIN_WORD(ELEMENT_HEADER, failure_systems, 11);
PIN_WORD(ELEMENT_HEADER, image_flags, 12);
PIN_WORD(ELEMENT_HEADER, aircraft_special_instrumentation, 13);
PIN_WORD(ELEMENT_HEADER, reserved, 14);

PIN_SIZE(ELEMENT_STATIC_IMAGE, 20);
PIN_WORD(ELEMENT_STATIC_IMAGE, host_image, 15);

PIN_SIZE(ELEMENT_NEEDLE, 56);
PIN_WORD(ELEMENT_NEEDLE, var, 15);
PIN_WORD(ELEMENT_NEEDLE, var_cb, 22);
PIN_WORD(ELEMENT_NEEDLE, reference, 26);
PIN_WORD(ELEMENT_NEEDLE, nonlinearity, 28);
PIN_WORD(ELEMENT_NEEDLE, nonlinearity_rows, 29);
PIN_WORD(ELEMENT_NEEDLE, max_degrees_per_tick, 30);

PIN_SIZE(ELEMENT_STRING, 78);
PIN_WORD(ELEMENT_STRING, vars, 15);
PIN_WORD(ELEMENT_STRING, var_cbs, 42);
PIN_WORD(ELEMENT_STRING, string_cb, 45);
PIN_WORD(ELEMENT_STRING, text_buffer, 46);
PIN_WORD(ELEMENT_STRING, box_w, 48);
PIN_WORD(ELEMENT_STRING, box_h, 49);
PIN_WORD(ELEMENT_STRING, fg_color, 52);
PIN_WORD(ELEMENT_STRING, bg_color, 53);
PIN_WORD(ELEMENT_STRING, highlight_color, 54);
PIN_WORD(ELEMENT_STRING, font_face, 62);
PIN_WORD(ELEMENT_STRING, font_weight, 70);
PIN_WORD(ELEMENT_STRING, font_charset, 71);
PIN_WORD(ELEMENT_STRING, draw_text_flags, 72);
PIN_WORD(ELEMENT_STRING, max_chars, 73);
PIN_WORD(ELEMENT_STRING, highlight_list, 75);

PIN_SIZE(ELEMENT_SLIDER, 42);
PIN_WORD(ELEMENT_SLIDER, x_var, 15);
PIN_WORD(ELEMENT_SLIDER, x_var_cb, 22);
PIN_WORD(ELEMENT_SLIDER, x_scale, 23);
PIN_WORD(ELEMENT_SLIDER, y_var, 26);
PIN_WORD(ELEMENT_SLIDER, y_var_cb, 33);
PIN_WORD(ELEMENT_SLIDER, y_scale, 34);

PIN_SIZE(ELEMENT_ICON, 34);
PIN_WORD(ELEMENT_ICON, var, 15);
PIN_WORD(ELEMENT_ICON, var_cb, 22);
PIN_WORD(ELEMENT_ICON, num_icons, 28);
PIN_WORD(ELEMENT_ICON, pictures, 31);

PIN_SIZE(ELEMENT_MOVING_IMAGE, 62);
PIN_WORD(ELEMENT_MOVING_IMAGE, x_var, 15);
PIN_WORD(ELEMENT_MOVING_IMAGE, x_var_cb, 22);
PIN_WORD(ELEMENT_MOVING_IMAGE, x_bounds, 23);
PIN_WORD(ELEMENT_MOVING_IMAGE, y_var, 28);
PIN_WORD(ELEMENT_MOVING_IMAGE, y_var_cb, 35);
PIN_WORD(ELEMENT_MOVING_IMAGE, y_bounds, 36);

PIN_SIZE(ELEMENT_SPRITE, 80);
PIN_WORD(ELEMENT_SPRITE, x_var, 15);
PIN_WORD(ELEMENT_SPRITE, x_var_cb, 22);
PIN_WORD(ELEMENT_SPRITE, x_scale, 23);
PIN_WORD(ELEMENT_SPRITE, y_var, 25);
PIN_WORD(ELEMENT_SPRITE, y_var_cb, 32);
PIN_WORD(ELEMENT_SPRITE, y_scale, 33);
PIN_WORD(ELEMENT_SPRITE, rot_var, 35);
PIN_WORD(ELEMENT_SPRITE, rot_var_cb, 42);
PIN_WORD(ELEMENT_SPRITE, rot_scale, 43);
PIN_WORD(ELEMENT_SPRITE, texture_scale_x, 45);
PIN_WORD(ELEMENT_SPRITE, texture_scale_y, 46);
PIN_WORD(ELEMENT_SPRITE, reference, 47);

PIN_SIZE(MOUSERECT, 11);
PIN_WORD(MOUSERECT, x, 1);
PIN_WORD(MOUSERECT, h, 4);
PIN_WORD(MOUSERECT, cursor, 5);
PIN_WORD(MOUSERECT, help_id, 6);
PIN_WORD(MOUSERECT, mouse_flags, 7);
PIN_WORD(MOUSERECT, event_id, 8);
PIN_WORD(MOUSERECT, mouse_function, 9);
PIN_WORD(MOUSERECT, api_data, 10);

PIN_SIZE(GAUGEHDR, 22);
PIN_WORD(GAUGEHDR, gauge_name, 1);
PIN_WORD(GAUGEHDR, elements_list, 2);
PIN_WORD(GAUGEHDR, query_routine, 3);
PIN_WORD(GAUGEHDR, install_routine, 4);
PIN_WORD(GAUGEHDR, initialize_routine, 5);
PIN_WORD(GAUGEHDR, update_routine, 6);
PIN_WORD(GAUGEHDR, generate_routine, 7);
PIN_WORD(GAUGEHDR, draw_routine, 8);
PIN_WORD(GAUGEHDR, kill_routine, 9);
PIN_WORD(GAUGEHDR, size_x_mm, 11);

PIN_WORD(PANELS, element_list_query, 24);
PIN_WORD(PANELS, element_list_install, 25);
PIN_WORD(PANELS, element_list_initialize, 26);
PIN_WORD(PANELS, element_list_update, 27);
PIN_WORD(PANELS, element_list_generate, 28);
PIN_WORD(PANELS, element_list_plot, 29);
PIN_WORD(PANELS, element_list_kill, 31);
PIN_WORD(PANELS, mouse_list_install, 32);
PIN_WORD(PANELS, mouse_list_register, 33);
PIN_WORD(PANELS, mouse_list_unregister, 34);
PIN_WORD(PANELS, trigger_key_event, 36);
PIN_WORD(PANELS, initialize_var, 38);
PIN_WORD(PANELS, lookup_var, 40);

PIN_SIZE(LinkageRecord, 8);
PIN_WORD(LinkageRecord, module_init, 1);
PIN_WORD(LinkageRecord, module_deinit, 2);
PIN_WORD(LinkageRecord, gauge_headers, 6);
PIN_SIZE(ImportTableRecord, 4);
PIN_WORD(ImportTableRecord, panels, 1);

#undef PIN_WORD
#undef PIN_SIZE
#endif
