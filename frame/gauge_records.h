// The records a gauge library shares with the host, word for word.
//
// Every record is a run of 32-bit little-endian words packed on 4 bytes, so a
// FLOAT64 may start at any multiple of 4. Each record is defined once over
// how it refers to other records: with the build's own pointers (the names a
// gauge uses: ELEMENT_NEEDLE, GAUGEHDR...) or with 32-bit addresses, as the
// stand-in host reads a 32-bit Windows library it runs in its emulator.
// The 32-bit layout is pinned below against the host's word numbers; the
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

// How a record refers to other records and to code. A gauge's own records
// hold the build's pointers (NativeReferences); a host that reads a 32-bit
// library's records from outside it sees each reference as the 32-bit
// address it is (References32). `Ref<R, T*>` is the field type either way,
// so one definition of each record serves both.
struct NativeReferences {
    // Under NativeReferences a field declared Ref<R, T*> is plain T*, so a gauge fills its records
    // with ordinary addresses such as &gauge_header and function pointers from host_entry.
    template <class P>
    using ref = P;
};

// A 32-bit address standing for a pointer of type P in the library's own
// address space; 0 is the null pointer.
template <class P>
struct Ref32 {
    // The only member, so a Ref32 is one 4-byte word on any build, 64-bit included; that is what
    // lets the References32 layout be pinned everywhere.
    std::uint32_t address;
    // Lets code written against either reference kind test a field with == nullptr. Under C++20,
    // != nullptr and nullptr == reference are derived from this one operator, and both are true
    // exactly when the address is 0.
    friend bool operator==(Ref32 reference, std::nullptr_t) { return reference.address == 0; }
};

struct References32 {
    template <class P>
    using ref = Ref32<P>;
};

// The typename and template keywords are needed because ref is a member template of a dependent R.
// For example, Ref<NativeReferences, char*> is char*, while Ref<References32, char*> is
// Ref32<char*>, four bytes wide.
template <class R, class P>
using Ref = typename R::template ref<P>;

struct PIXPOINT {
    std::int32_t x;
    std::int32_t y;
};

// Forward declarations: the callback alias below and the header and element records refer to one
// another before any of them is complete.
template <class R> struct ModuleVarOf;
template <class R> struct GaugeHeaderOf;
template <class R> struct ElementHeaderOf;

// This is the raw function-pointer type; fields wrap it in Ref, so under References32 a callback
// is held only as its 32-bit address.
template <class R> using VarCallbackOf = FLOAT64(GAUGE_API*)(ModuleVarOf<R>* var);
using StringCallback = FLOAT64(GAUGE_API*)(FLOAT64 value);
using MouseCallback = std::int32_t(GAUGE_API*)(PIXPOINT* point, FLAGS32 mouse_flags);

using QueryRoutine = std::uint32_t(GAUGE_API*)();
using ArgRoutine = void(GAUGE_API*)(std::uint32_t arg);
using PlainRoutine = void(GAUGE_API*)();

// The host keeps a variable's value in 8 bytes: a double, or an int32 in the
// low half for the integer-coded tokens.
union UNIVERSAL_VAR {
    // The double takes all 8 bytes, and it is the member token_var zeroes and looked_up_value
    // reads.
    FLOAT64 n;
    // On these little-endian words the int32 lies in bytes 0 to 3, the low half of the 8.
    std::int32_t d;
    std::uint32_t u;
    std::uint8_t bytes[8];
};

template <class R>
struct ModuleVarOf {
    // The record is 7 words: id in word 0, the host's pointer in 1 and its type in 2, var_value in
    // 3 and 4, host_var_old in 5 and 6. Packing on 4 puts var_value at byte 12 with no padding.
    GAUGE_TOKEN id;
    Ref<R, void*> host_var_ptr;
    std::int32_t host_var_type;
    UNIVERSAL_VAR var_value;
    UNIVERSAL_VAR host_var_old;
};

struct NONLINEARITY {
    // Point in words 0 and 1, value in 2 and 3, host_angle in 4 and 5; the 6-word size is pinned
    // below.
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

template <class R>
struct HostImageOf {
    std::int32_t format;  // 1 = 8 bits per pixel
    // standard_install passes the address of this field as the size argument of
    // mouse_list_install, so height follows it in the very next word.
    std::int32_t width;
    std::int32_t height;
    std::int32_t row_pitch;
    std::int32_t host_4_5[2];
    Ref<R, std::uint8_t*> pixels;
};

// One entry of an icon's picture array.
template <class R>
struct HostPictureOf {
    // One word for the image reference, then three host words, so each picture entry is 4 words.
    Ref<R, HostImageOf<R>*> image;
    std::int32_t host_1_3[3];
};

template <class R>
struct ElementHeaderOf {
    // Takes an ElementType value. Every element record begins with this 15-word header, so its own
    // fields start at word 15.
    std::int32_t element_type;
    std::int32_t resource_id;
    PIXPOINT position;
    PIXPOINT host_previous_position;
    PIXPOINT ofs;
    Ref<R, GaugeHeaderOf<R>*> gauge_header;
    Ref<R, ElementHeaderOf*> host_previous_element;
    // Refers to an array of element references, the same shape as GaugeHeaderOf::elements_list,
    // not to a single element.
    Ref<R, Ref<R, ElementHeaderOf*>*> next_element;
    Ref<R, FAILURE_RECORD*> failure_systems;
    // show_element sets or clears IMAGE_HIDDEN here, and leaves every other flag as it was.
    FLAGS32 image_flags;
    std::int32_t aircraft_special_instrumentation;
    std::int32_t reserved;
};

template <class R>
struct ElementStaticImageOf {
    // The header comes first, so an ELEMENT_HEADER* to the root may be reinterpreted as this
    // record; root_image depends on that.
    ElementHeaderOf<R> header;
    // Written by the host during element_list_install. It is read through root_image, so any read
    // before install has run finds no image.
    Ref<R, HostImageOf<R>*> host_image;
    std::int32_t host_16_19[4];
};

template <class R>
struct ElementNeedleOf {
    ElementHeaderOf<R> header;
    // The variable takes words 15 to 21, which puts var_cb at 22 and the host words at 23 to 25.
    ModuleVarOf<R> var;
    Ref<R, VarCallbackOf<R>> var_cb;
    std::int32_t host_23_25[3];
    PIXPOINT reference;
    Ref<R, NONLINEARITY*> nonlinearity;
    std::int32_t nonlinearity_rows;
    std::int32_t max_degrees_per_tick;
    // 25 words starting at word 31 end at word 55, giving the pinned size of 56.
    std::int32_t host_31_55[25];
};

template <class R>
struct ElementStringOf {
    ElementHeaderOf<R> header;
    // Three 7-word variables take words 15 to 35, so host_36_41 begins right after them.
    ModuleVarOf<R> vars[3];
    std::int32_t host_36_41[6];
    Ref<R, VarCallbackOf<R>> var_cbs[3];
    Ref<R, StringCallback> string_cb;
    // A buffer the host owns. write_text puts at most max_chars characters and a NUL into it.
    Ref<R, char*> text_buffer;
    std::int32_t host_47;
    std::int32_t box_w;
    std::int32_t box_h;
    std::int32_t host_50_51[2];
    std::uint32_t fg_color;
    std::uint32_t bg_color;
    std::uint32_t highlight_color;
    std::int32_t host_55_61[7];
    // 32 chars fill exactly 8 words, 62 to 69, so font_weight lands on word 70.
    char font_face[32];
    std::int32_t font_weight;
    std::int32_t font_charset;
    std::int32_t draw_text_flags;
    std::int32_t max_chars;
    std::int32_t host_74;
    Ref<R, HIGHLIGHT_RECORD*> highlight_list;
    std::int32_t host_76_77[2];
};

template <class R>
struct ElementSliderOf {
    ElementHeaderOf<R> header;
    ModuleVarOf<R> x_var;
    Ref<R, VarCallbackOf<R>> x_var_cb;
    // A double at word 23 spans words 23 and 24, leaving host_25 as the single word before y_var
    // at 26.
    FLOAT64 x_scale;
    std::int32_t host_25;
    ModuleVarOf<R> y_var;
    Ref<R, VarCallbackOf<R>> y_var_cb;
    FLOAT64 y_scale;
    std::int32_t host_36_41[6];
};

template <class R>
struct ElementIconOf {
    ElementHeaderOf<R> header;
    ModuleVarOf<R> var;
    Ref<R, VarCallbackOf<R>> var_cb;
    // Five words, 23 to 27, kept zero so num_icons falls on word 28.
    std::int32_t reserved_23_27[5];
    std::int32_t num_icons;
    std::int32_t host_29_30[2];
    Ref<R, HostPictureOf<R>*> pictures;
    std::int32_t host_32_33[2];
};

template <class R>
struct ElementMovingImageOf {
    ElementHeaderOf<R> header;
    ModuleVarOf<R> x_var;
    Ref<R, VarCallbackOf<R>> x_var_cb;
    // Two doubles take four words, 23 to 26; host_27 follows, then y_var at 28.
    FLOAT64 x_bounds[2];
    std::int32_t host_27;
    ModuleVarOf<R> y_var;
    Ref<R, VarCallbackOf<R>> y_var_cb;
    FLOAT64 y_bounds[2];
    std::int32_t host_40_61[22];
};

template <class R>
struct ElementSpriteOf {
    ElementHeaderOf<R> header;
    ModuleVarOf<R> x_var;
    Ref<R, VarCallbackOf<R>> x_var_cb;
    FLOAT64 x_scale;
    ModuleVarOf<R> y_var;
    Ref<R, VarCallbackOf<R>> y_var_cb;
    FLOAT64 y_scale;
    ModuleVarOf<R> rot_var;
    Ref<R, VarCallbackOf<R>> rot_var_cb;
    FLOAT64 rot_scale;
    // These are single-precision floats, one word each (45 and 46), unlike the double scales
    // before them.
    float texture_scale_x;
    float texture_scale_y;
    PIXPOINT reference;
    std::int32_t host_49_79[31];
};

template <class R>
struct MouseRectOf {
    // Takes a MouseRectType value; the whole rect is 11 words.
    std::int32_t rect_type;
    std::int32_t x, y, w, h;
    std::int32_t cursor;
    std::int32_t help_id;
    FLAGS32 mouse_flags;
    KeyEventId event_id;
    // Under References32 this is the callback's 32-bit address, not a callable pointer.
    Ref<R, MouseCallback> mouse_function;
    std::int32_t api_data;
};

template <class R>
struct GaugeHeaderOf {
    // make_gauge_header always writes gauge_header_version_610 here.
    std::int32_t gauge_header_version;
    Ref<R, const char*> gauge_name;
    // root_element reads element [0] of this list.
    Ref<R, Ref<R, ElementHeaderOf<R>*>*> elements_list;
    // make_gauge_header fills this field and the six after it from GaugeRoutines, which by default
    // holds the host_entry wrappers of the standard routines.
    Ref<R, QueryRoutine> query_routine;
    Ref<R, ArgRoutine> install_routine;
    Ref<R, PlainRoutine> initialize_routine;
    Ref<R, PlainRoutine> update_routine;
    Ref<R, ArgRoutine> generate_routine;
    Ref<R, PlainRoutine> draw_routine;
    Ref<R, PlainRoutine> kill_routine;
    std::int32_t reserved;
    std::int32_t size_x_mm;
    std::int32_t host_12_21[10];
};

// The host's service table; a gauge calls only the named entries.
template <class R>
struct PanelsOf {
    // 24 placeholder references keep element_list_query at entry 24. In the 64-bit native build
    // each entry is 8 bytes, so the entry index holds but the byte offset doubles.
    Ref<R, void*> unused_0_23[24];
    Ref<R, std::uint32_t(GAUGE_API*)(ElementHeaderOf<R>* root)> element_list_query;
    Ref<R, void(GAUGE_API*)(ElementHeaderOf<R>* root, std::uint32_t arg)> element_list_install;
    Ref<R, void(GAUGE_API*)(ElementHeaderOf<R>* root)> element_list_initialize;
    Ref<R, void(GAUGE_API*)(ElementHeaderOf<R>* root)> element_list_update;
    Ref<R, void(GAUGE_API*)(ElementHeaderOf<R>* root, std::uint32_t arg)> element_list_generate;
    Ref<R, void(GAUGE_API*)(ElementHeaderOf<R>* root)> element_list_plot;
    // A placeholder entry that keeps element_list_kill at entry 31.
    Ref<R, void*> unused_30;
    Ref<R, void(GAUGE_API*)(ElementHeaderOf<R>* root)> element_list_kill;
    Ref<R, void(GAUGE_API*)(MouseRectOf<R>* list, GaugeHeaderOf<R>* header, std::int32_t* size)> mouse_list_install;
    Ref<R, void(GAUGE_API*)(MouseRectOf<R>* list, GaugeHeaderOf<R>* header)> mouse_list_register;
    Ref<R, void(GAUGE_API*)(MouseRectOf<R>* list, GaugeHeaderOf<R>* header)> mouse_list_unregister;
    Ref<R, void*> unused_35;
    Ref<R, void(GAUGE_API*)(KeyEventId event, std::uint32_t value)> trigger_key_event;
    Ref<R, void*> unused_37;
    Ref<R, void(GAUGE_API*)(ModuleVarOf<R>* var)> initialize_var;
    Ref<R, void*> unused_39;
    Ref<R, void(GAUGE_API*)(ModuleVarOf<R>* var)> lookup_var;
};

template <class R>
struct LinkageRecordOf {
    // Linkage sets this to linkage_module_id.
    std::int32_t module_id;
    Ref<R, PlainRoutine> module_init;
    Ref<R, PlainRoutine> module_deinit;
    std::int32_t reserved_3_5[3];
    // Linkage fills this with the library's one header followed by a null entry.
    Ref<R, GaugeHeaderOf<R>*> gauge_headers[2];
};

template <class R>
struct ImportTableRecordOf {
    std::int32_t entry_id;
    // The host writes this table address. host() dereferences it, so every host service call needs
    // it to be set first.
    Ref<R, PanelsOf<R>*> panels;
    std::int32_t end_entry[2];
};

// The records as a gauge declares them, with the build's own pointers.
using MODULE_VAR = ModuleVarOf<NativeReferences>;
using VarCallback = VarCallbackOf<NativeReferences>;
using HostImage = HostImageOf<NativeReferences>;
using HostPicture = HostPictureOf<NativeReferences>;
using ELEMENT_HEADER = ElementHeaderOf<NativeReferences>;
using ELEMENT_STATIC_IMAGE = ElementStaticImageOf<NativeReferences>;
using ELEMENT_NEEDLE = ElementNeedleOf<NativeReferences>;
using ELEMENT_STRING = ElementStringOf<NativeReferences>;
using ELEMENT_SLIDER = ElementSliderOf<NativeReferences>;
using ELEMENT_ICON = ElementIconOf<NativeReferences>;
using ELEMENT_MOVING_IMAGE = ElementMovingImageOf<NativeReferences>;
using ELEMENT_SPRITE = ElementSpriteOf<NativeReferences>;
using MOUSERECT = MouseRectOf<NativeReferences>;
using GAUGEHDR = GaugeHeaderOf<NativeReferences>;
using PANELS = PanelsOf<NativeReferences>;
using LinkageRecord = LinkageRecordOf<NativeReferences>;
using ImportTableRecord = ImportTableRecordOf<NativeReferences>;

#pragma pack(pop)

// The host's constants.
inline constexpr std::int32_t gauge_header_version_610 = 610;
// Linkage and ImportTable write these two ids into their first words.
inline constexpr std::int32_t linkage_module_id = 0x13;
inline constexpr std::int32_t import_panels_entry_id = 0x0F;

// The values the element_type field takes.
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

// Values for MouseRectOf::mouse_flags.
inline constexpr FLAGS32 MOUSE_LEFTSINGLE = 0x20000000;
inline constexpr FLAGS32 MOUSE_RIGHTSINGLE = 0x80000000;
inline constexpr FLAGS32 MOUSE_DOWN_REPEAT = 0x00200000;
inline constexpr FLAGS32 MOUSE_LEFTDRAG = 0x00800000;

inline constexpr FLAGS32 IMAGE_USE_TRANSPARENCY = 0x1;
inline constexpr FLAGS32 IMAGE_USE_ERASE = 0x2;
inline constexpr FLAGS32 IMAGE_USE_BRIGHT = 0x4;
// Declared on many backgrounds, needles and overlays and passed to the host
// as declared: what it does is the host's own business.
inline constexpr FLAGS32 IMAGE_HOST_4000 = 0x4000;
// The flag show_element toggles; none of the other image flags are changed by it.
inline constexpr FLAGS32 IMAGE_HIDDEN = 0x40000000;
inline constexpr FLAGS32 IMAGE_ON_SCREEN = 0x80000000;

// The format value named by the comment on HostImageOf::format.
inline constexpr std::int32_t HOST_IMAGE_8BPP = 1;

inline constexpr std::uint32_t BITMAP_BACKGROUND = 0x1000;

// Text elements: Windows DrawText centre, vertical centre, single line.
inline constexpr std::int32_t DT_CENTER_VCENTER_SINGLELINE = 0x25;
// Font defaults for the font_weight and font_charset fields of string elements.
inline constexpr std::int32_t FONT_WEIGHT_NORMAL = 400;
inline constexpr std::int32_t FONT_CHARSET_DEFAULT = 1;

// Every size and field offset of the 32-bit records, against the host's word
// numbers: pinned for the records as a 32-bit build declares them and as a
// host reads a 32-bit library from outside.
#define PIN_WORD(record, field, word) static_assert(offsetof(record, field) == 4 * (word), #record "." #field)
// Each check fails the build with the record and field named. For example,
// PIN_WORD(ElementStringOf<R>, max_chars, 73) requires an offset of 292 bytes, and
// PIN_SIZE(ElementStringOf<R>, 78) a size of 312.
#define PIN_SIZE(record, words) static_assert(sizeof(record) == 4 * (words), #record " size")

template <class R>
consteval bool pinned_to_host_words() {
    PIN_SIZE(PIXPOINT, 2);
    // On 64-bit builds ModuleVarOf<NativeReferences> is larger than this, which is why this check
    // runs only for References32 and for the 32-bit Windows build.
    PIN_SIZE(ModuleVarOf<R>, 7);
    PIN_WORD(ModuleVarOf<R>, id, 0);
    PIN_WORD(ModuleVarOf<R>, host_var_ptr, 1);
    PIN_WORD(ModuleVarOf<R>, host_var_type, 2);
    PIN_WORD(ModuleVarOf<R>, var_value, 3);
    PIN_WORD(ModuleVarOf<R>, host_var_old, 5);

    PIN_SIZE(NONLINEARITY, 6);
    PIN_WORD(NONLINEARITY, point, 0);
    PIN_WORD(NONLINEARITY, value, 2);
    PIN_WORD(NONLINEARITY, host_angle, 4);

    PIN_SIZE(FAILURE_RECORD, 3);
    PIN_SIZE(HIGHLIGHT_RECORD, 3);
    PIN_WORD(HIGHLIGHT_RECORD, first_char, 1);
    PIN_WORD(HIGHLIGHT_RECORD, last_char, 2);

    PIN_SIZE(HostImageOf<R>, 7);
    PIN_WORD(HostImageOf<R>, width, 1);
    PIN_WORD(HostImageOf<R>, height, 2);
    PIN_WORD(HostImageOf<R>, row_pitch, 3);
    PIN_WORD(HostImageOf<R>, pixels, 6);
    PIN_SIZE(HostPictureOf<R>, 4);

    // Every element record's own fields are pinned from word 15, which is where this header ends.
    PIN_SIZE(ElementHeaderOf<R>, 15);
    PIN_WORD(ElementHeaderOf<R>, element_type, 0);
    PIN_WORD(ElementHeaderOf<R>, resource_id, 1);
    PIN_WORD(ElementHeaderOf<R>, position, 2);
    PIN_WORD(ElementHeaderOf<R>, host_previous_position, 4);
    PIN_WORD(ElementHeaderOf<R>, ofs, 6);
    PIN_WORD(ElementHeaderOf<R>, gauge_header, 8);
    PIN_WORD(ElementHeaderOf<R>, host_previous_element, 9);
    PIN_WORD(ElementHeaderOf<R>, next_element, 10);
    PIN_WORD(ElementHeaderOf<R>, failure_systems, 11);
    PIN_WORD(ElementHeaderOf<R>, image_flags, 12);
    PIN_WORD(ElementHeaderOf<R>, aircraft_special_instrumentation, 13);
    PIN_WORD(ElementHeaderOf<R>, reserved, 14);

    PIN_SIZE(ElementStaticImageOf<R>, 20);
    PIN_WORD(ElementStaticImageOf<R>, host_image, 15);

    PIN_SIZE(ElementNeedleOf<R>, 56);
    PIN_WORD(ElementNeedleOf<R>, var, 15);
    PIN_WORD(ElementNeedleOf<R>, var_cb, 22);
    PIN_WORD(ElementNeedleOf<R>, reference, 26);
    PIN_WORD(ElementNeedleOf<R>, nonlinearity, 28);
    PIN_WORD(ElementNeedleOf<R>, nonlinearity_rows, 29);
    PIN_WORD(ElementNeedleOf<R>, max_degrees_per_tick, 30);

    PIN_SIZE(ElementStringOf<R>, 78);
    PIN_WORD(ElementStringOf<R>, vars, 15);
    PIN_WORD(ElementStringOf<R>, var_cbs, 42);
    PIN_WORD(ElementStringOf<R>, string_cb, 45);
    PIN_WORD(ElementStringOf<R>, text_buffer, 46);
    PIN_WORD(ElementStringOf<R>, box_w, 48);
    PIN_WORD(ElementStringOf<R>, box_h, 49);
    PIN_WORD(ElementStringOf<R>, fg_color, 52);
    PIN_WORD(ElementStringOf<R>, bg_color, 53);
    PIN_WORD(ElementStringOf<R>, highlight_color, 54);
    PIN_WORD(ElementStringOf<R>, font_face, 62);
    PIN_WORD(ElementStringOf<R>, font_weight, 70);
    PIN_WORD(ElementStringOf<R>, font_charset, 71);
    PIN_WORD(ElementStringOf<R>, draw_text_flags, 72);
    PIN_WORD(ElementStringOf<R>, max_chars, 73);
    PIN_WORD(ElementStringOf<R>, highlight_list, 75);

    PIN_SIZE(ElementSliderOf<R>, 42);
    PIN_WORD(ElementSliderOf<R>, x_var, 15);
    PIN_WORD(ElementSliderOf<R>, x_var_cb, 22);
    PIN_WORD(ElementSliderOf<R>, x_scale, 23);
    PIN_WORD(ElementSliderOf<R>, y_var, 26);
    PIN_WORD(ElementSliderOf<R>, y_var_cb, 33);
    PIN_WORD(ElementSliderOf<R>, y_scale, 34);

    PIN_SIZE(ElementIconOf<R>, 34);
    PIN_WORD(ElementIconOf<R>, var, 15);
    PIN_WORD(ElementIconOf<R>, var_cb, 22);
    PIN_WORD(ElementIconOf<R>, num_icons, 28);
    PIN_WORD(ElementIconOf<R>, pictures, 31);

    PIN_SIZE(ElementMovingImageOf<R>, 62);
    PIN_WORD(ElementMovingImageOf<R>, x_var, 15);
    PIN_WORD(ElementMovingImageOf<R>, x_var_cb, 22);
    PIN_WORD(ElementMovingImageOf<R>, x_bounds, 23);
    PIN_WORD(ElementMovingImageOf<R>, y_var, 28);
    PIN_WORD(ElementMovingImageOf<R>, y_var_cb, 35);
    PIN_WORD(ElementMovingImageOf<R>, y_bounds, 36);

    PIN_SIZE(ElementSpriteOf<R>, 80);
    PIN_WORD(ElementSpriteOf<R>, x_var, 15);
    PIN_WORD(ElementSpriteOf<R>, x_var_cb, 22);
    PIN_WORD(ElementSpriteOf<R>, x_scale, 23);
    PIN_WORD(ElementSpriteOf<R>, y_var, 25);
    PIN_WORD(ElementSpriteOf<R>, y_var_cb, 32);
    PIN_WORD(ElementSpriteOf<R>, y_scale, 33);
    PIN_WORD(ElementSpriteOf<R>, rot_var, 35);
    PIN_WORD(ElementSpriteOf<R>, rot_var_cb, 42);
    PIN_WORD(ElementSpriteOf<R>, rot_scale, 43);
    PIN_WORD(ElementSpriteOf<R>, texture_scale_x, 45);
    PIN_WORD(ElementSpriteOf<R>, texture_scale_y, 46);
    PIN_WORD(ElementSpriteOf<R>, reference, 47);

    PIN_SIZE(MouseRectOf<R>, 11);
    PIN_WORD(MouseRectOf<R>, x, 1);
    PIN_WORD(MouseRectOf<R>, h, 4);
    PIN_WORD(MouseRectOf<R>, cursor, 5);
    PIN_WORD(MouseRectOf<R>, help_id, 6);
    PIN_WORD(MouseRectOf<R>, mouse_flags, 7);
    PIN_WORD(MouseRectOf<R>, event_id, 8);
    PIN_WORD(MouseRectOf<R>, mouse_function, 9);
    PIN_WORD(MouseRectOf<R>, api_data, 10);

    PIN_SIZE(GaugeHeaderOf<R>, 22);
    PIN_WORD(GaugeHeaderOf<R>, gauge_name, 1);
    PIN_WORD(GaugeHeaderOf<R>, elements_list, 2);
    PIN_WORD(GaugeHeaderOf<R>, query_routine, 3);
    PIN_WORD(GaugeHeaderOf<R>, install_routine, 4);
    PIN_WORD(GaugeHeaderOf<R>, initialize_routine, 5);
    PIN_WORD(GaugeHeaderOf<R>, update_routine, 6);
    PIN_WORD(GaugeHeaderOf<R>, generate_routine, 7);
    PIN_WORD(GaugeHeaderOf<R>, draw_routine, 8);
    PIN_WORD(GaugeHeaderOf<R>, kill_routine, 9);
    PIN_WORD(GaugeHeaderOf<R>, size_x_mm, 11);

    // Only the entries the gauge calls are pinned; the placeholders' offsets follow from these.
    PIN_WORD(PanelsOf<R>, element_list_query, 24);
    PIN_WORD(PanelsOf<R>, element_list_install, 25);
    PIN_WORD(PanelsOf<R>, element_list_initialize, 26);
    PIN_WORD(PanelsOf<R>, element_list_update, 27);
    PIN_WORD(PanelsOf<R>, element_list_generate, 28);
    PIN_WORD(PanelsOf<R>, element_list_plot, 29);
    PIN_WORD(PanelsOf<R>, element_list_kill, 31);
    PIN_WORD(PanelsOf<R>, mouse_list_install, 32);
    PIN_WORD(PanelsOf<R>, mouse_list_register, 33);
    PIN_WORD(PanelsOf<R>, mouse_list_unregister, 34);
    PIN_WORD(PanelsOf<R>, trigger_key_event, 36);
    PIN_WORD(PanelsOf<R>, initialize_var, 38);
    PIN_WORD(PanelsOf<R>, lookup_var, 40);

    PIN_SIZE(LinkageRecordOf<R>, 8);
    PIN_WORD(LinkageRecordOf<R>, module_init, 1);
    PIN_WORD(LinkageRecordOf<R>, module_deinit, 2);
    PIN_WORD(LinkageRecordOf<R>, gauge_headers, 6);
    PIN_SIZE(ImportTableRecordOf<R>, 4);
    PIN_WORD(ImportTableRecordOf<R>, panels, 1);
    return true;
}

#undef PIN_WORD
#undef PIN_SIZE

// Checked on every build, because Ref32 stays 4 bytes even where native pointers are 8.
static_assert(pinned_to_host_words<References32>());
#if defined(_WIN32) && !defined(_WIN64)
// Native pointers are 4 bytes only on 32-bit Windows, so only there does the gauge's own
// declaration have to match the host's words.
static_assert(pinned_to_host_words<NativeReferences>());
#endif
