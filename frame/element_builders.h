// Builders of the records every element kind begins with, of static images,
// needles, icons and the Quartz text lines: offset 0,0 unless given, the
// host's words zero, the element pointing back to the library's gauge header.
#pragma once

#include <cstdint>
#include <span>

#include "frame/gauge_library.h"

// The flags of a gauge's background: the host's 0x4000, with transparency.
inline constexpr FLAGS32 background_flags = IMAGE_HOST_4000 | IMAGE_USE_TRANSPARENCY;
// The flags of the needles and pictures laid over it: the host's 0x4000,
// with transparency and erase.
inline constexpr FLAGS32 overlay_flags = IMAGE_HOST_4000 | IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;

// A list holding only the end record: the element reacts to no failure.
inline FAILURE_RECORD no_failures[] = {
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constexpr ELEMENT_HEADER element_header(ElementType type, std::int32_t resource_id, PIXPOINT position, FLAGS32 flags,
                                        FAILURE_RECORD* failures, ELEMENT_HEADER** next) {
    return {
        .element_type = type,
        .resource_id = resource_id,
        .position = position,
        .host_previous_position = {.x = 0, .y = 0},
        .ofs = {.x = 0, .y = 0},
        .gauge_header = &gauge_header,
        .host_previous_element = nullptr,
        .next_element = next,
        .failure_systems = failures,
        .image_flags = flags,
        .aircraft_special_instrumentation = 0,
        .reserved = 0,
    };
}

// A picture that does not move; without a failure list unless one is given
// (no_failures for a list holding only its end record).
constexpr ELEMENT_STATIC_IMAGE static_image(std::int32_t resource_id, PIXPOINT position, FLAGS32 flags,
                                            ELEMENT_HEADER** next, FAILURE_RECORD* failures = nullptr) {
    return {
        .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, resource_id, position, flags, failures, next),
        .host_image = nullptr,
        .host_16_19 = {},
    };
}

namespace frame {

// A needle laid over the face: its bitmap's own point `ofs` held over the
// pivot, turning through its table, or without one showing its value as
// degrees from the direction pivot -> reference.
struct Needle {
    std::int32_t resource_id;
    PIXPOINT pivot;  // on the face
    PIXPOINT ofs;    // the pivot inside the needle's own bitmap
    GAUGE_TOKEN var;
    VarCallback var_cb;
    PIXPOINT reference;
    std::span<NONLINEARITY> rows = {};  // empty: the value is degrees from the reference
    std::int32_t max_degrees_per_tick = 0;
    FAILURE_RECORD* failures = nullptr;
};

constexpr ELEMENT_NEEDLE needle(const Needle& n, ELEMENT_HEADER** next) {
    ELEMENT_HEADER header = element_header(ELEMENT_TYPE_NEEDLE, n.resource_id, n.pivot, overlay_flags, n.failures, next);
    header.ofs = n.ofs;
    return {
        .header = header,
        .var = token_var(n.var),
        .var_cb = n.var_cb,
        .host_23_25 = {},
        .reference = n.reference,
        .nonlinearity = n.rows.empty() ? nullptr : n.rows.data(),
        .nonlinearity_rows = static_cast<std::int32_t>(n.rows.size()),
        .max_degrees_per_tick = n.max_degrees_per_tick,
        .host_31_55 = {},
    };
}

// A picture chosen by its variable among `pictures` bitmaps.
struct Icon {
    std::int32_t resource_id;  // picture k is resource_id + 3k
    PIXPOINT position;
    FLAGS32 flags;
    GAUGE_TOKEN var;
    VarCallback var_cb;
    std::int32_t pictures;
    FAILURE_RECORD* failures = nullptr;
};

constexpr ELEMENT_ICON icon(const Icon& i, ELEMENT_HEADER** next) {
    return {
        .header = element_header(ELEMENT_TYPE_ICON, i.resource_id, i.position, i.flags, i.failures, next),
        .var = token_var(i.var),
        .var_cb = i.var_cb,
        .reserved_23_27 = {},
        .num_icons = i.pictures,
        .host_29_30 = {},
        .pictures = nullptr,
        .host_32_33 = {},
    };
}

// How one kind of Quartz text window looks: its box, its colour, how many
// characters it holds and the colour of its highlighted ones.
struct QuartzStyle {
    std::int32_t box_w;
    std::int32_t box_h;
    std::uint32_t fg_color;
    std::int32_t max_chars;
    std::uint32_t highlight_color = 0x00FFFF;  // cyan
};

// Where one window stands, what it shows and what follows it.
struct QuartzText {
    PIXPOINT position;
    GAUGE_TOKEN token;  // variable 0
    VarCallback var_cb;
    GAUGE_TOKEN second_token = 0;  // variable 1, without a callback; variable 2 is token 0
    StringCallback text_cb;
    FAILURE_RECORD* failures;
    HIGHLIGHT_RECORD* highlights = nullptr;
    ELEMENT_HEADER** next = nullptr;
};

// A line in the host's Quartz display face on near black, centred in its box.
constexpr ELEMENT_STRING quartz_text(const QuartzStyle& style, const QuartzText& t) {
    return {
        .header = element_header(ELEMENT_TYPE_STRING, -1, t.position,
                                 IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT, t.failures, t.next),
        .vars = {token_var(t.token), token_var(t.second_token), token_var(0)},
        .host_36_41 = {},
        .var_cbs = {t.var_cb, nullptr, nullptr},
        .string_cb = t.text_cb,
        .text_buffer = nullptr,
        .host_47 = 0,
        .box_w = style.box_w,
        .box_h = style.box_h,
        .host_50_51 = {},
        .fg_color = style.fg_color,
        .bg_color = 0x080808,
        .highlight_color = style.highlight_color,
        .host_55_61 = {},
        .font_face = "Quartz",
        .font_weight = FONT_WEIGHT_NORMAL,
        .font_charset = FONT_CHARSET_DEFAULT,
        .draw_text_flags = DT_CENTER_VCENTER_SINGLELINE,
        .max_chars = style.max_chars,
        .host_74 = 0,
        .highlight_list = t.highlights,
        .host_76_77 = {},
    };
}

}  // namespace frame
