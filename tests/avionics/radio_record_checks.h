// Checks of the records every radio gauge declares the same way: the look of
// its Quartz windows, their failure and highlight lists, the rows of its
// mouse list, and what a click in one of its areas reaches.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/gauge_records.h"
#include "host/host.h"

namespace radio_checks {

// A click area in background pixels.
struct Box {
    std::int32_t x, y, w, h;
};

// Where the tests click an area: its middle, away from neighbouring boxes.
constexpr int middle_x(Box b) { return b.x + b.w / 2; }
constexpr int middle_y(Box b) { return b.y + b.h / 2; }

// Six red characters on near black in the window's box, centred.
inline void expect_window_look(const ELEMENT_STRING& w, std::int32_t box_w, std::int32_t box_h,
                               std::uint32_t highlight_color) {
    EXPECT_EQ(w.header.resource_id, -1);
    EXPECT_EQ(w.header.image_flags, 0x7u);
    EXPECT_EQ((std::vector<std::int32_t>{w.box_w, w.box_h, w.max_chars}), (std::vector<std::int32_t>{box_w, box_h, 6}));
    EXPECT_EQ((std::vector<std::uint32_t>{w.fg_color, w.bg_color, w.highlight_color}),
              (std::vector<std::uint32_t>{0x0000FF, 0x080808, highlight_color}));
    EXPECT_STREQ(w.font_face, "Quartz");
    EXPECT_EQ((std::vector<std::int32_t>{w.font_weight, w.font_charset, w.draw_text_flags}),
              (std::vector<std::int32_t>{400, 1, 0x25}));
}

// Key and action of the two records, then the end record's key.
inline std::vector<std::int32_t> failure_list(const ELEMENT_STRING& w) {
    const FAILURE_RECORD* f = w.header.failure_systems;
    if (f == nullptr) return {};
    return {f[0].failure_key, f[0].failure_action, f[1].failure_key, f[1].failure_action, f[2].failure_key};
}

// Id, first and last character of each record, then the end record's id.
inline std::vector<std::int32_t> highlight_list(const ELEMENT_STRING& w) {
    std::vector<std::int32_t> values;
    for (const HIGHLIGHT_RECORD* h = w.highlight_list; h != nullptr; ++h) {
        values.push_back(h->id);
        if (h->id == 0) break;
        values.insert(values.end(), {h->first_char, h->last_char});
    }
    return values;
}

struct Child {
    std::int32_t x, y, w, h;
    Cursor cursor;
    std::int32_t help_id;
    FLAGS32 flags;
    KeyEventId event;  // sent by the host; 0 where a callback answers
};

inline void expect_top_parent(const MOUSERECT& top, std::int32_t help_id) {
    EXPECT_EQ(top.rect_type, MOUSE_RECT_PARENT);
    EXPECT_EQ((std::vector<std::int32_t>{top.x, top.y, top.w, top.h, top.cursor, top.help_id}),
              (std::vector<std::int32_t>{0, 0, 0, 0, CURSOR_NONE, help_id}));
}

inline void expect_child(const MOUSERECT& r, const Child& c) {
    EXPECT_EQ(r.rect_type, MOUSE_RECT_CHILD);
    EXPECT_EQ((std::vector<std::int32_t>{r.x, r.y, r.w, r.h}), (std::vector<std::int32_t>{c.x, c.y, c.w, c.h}));
    EXPECT_EQ(r.cursor, c.cursor);
    EXPECT_EQ(r.help_id, c.help_id);
    EXPECT_EQ(r.mouse_flags, c.flags);
    EXPECT_EQ(r.event_id, c.event);
    EXPECT_EQ(r.mouse_function != nullptr, c.event == 0);
    EXPECT_EQ(r.api_data, 0);
}

// The end-parent and end records after the top parent and its children:
// every field 0 but the cursor (none).
inline void expect_closing_records(const MOUSERECT* list, std::size_t children) {
    for (const MOUSERECT* end : {&list[children + 1], &list[children + 2]}) {
        EXPECT_EQ((std::vector<std::int32_t>{end->x, end->y, end->w, end->h, end->cursor, end->help_id}),
                  (std::vector<std::int32_t>{0, 0, 0, 0, CURSOR_NONE, 0}));
        EXPECT_EQ(end->mouse_flags | end->event_id, 0u);
        EXPECT_TRUE(end->mouse_function == nullptr);
    }
    EXPECT_EQ(list[children + 1].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(list[children + 2].rect_type, MOUSE_RECT_EOL);
}

// A whole mouse list: the top parent, a child per row in the rows' order
// (traced by the row's description), then the closing records. Rows carry
// box, cursor, flags and event; `help_of` gives a row's help id.
template <class Row, class HelpOf>
void expect_mouse_list(const MOUSERECT* list, std::int32_t top_help, const std::vector<Row>& rows, HelpOf help_of) {
    expect_top_parent(list[0], top_help);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row& row = rows[k];
        SCOPED_TRACE(row.description);
        expect_child(list[k + 1],
                     {row.box.x, row.box.y, row.box.w, row.box.h, row.cursor, help_of(row), row.flags, row.event});
    }
    expect_closing_records(list, rows.size());
}

// A click in `box` reached that area: the host sent the area's event or,
// where it has none, called its callback, which answered 1. Callers wrap it
// in ASSERT_NO_FATAL_FAILURE: nothing else of the click is worth checking
// when it reached no area.
inline void expect_click_reaches(const host::ClickResult& result, Box box, KeyEventId event) {
    ASSERT_TRUE(result);
    EXPECT_EQ(result.rect->x, box.x);
    EXPECT_EQ(result.rect->y, box.y);
    EXPECT_EQ(result.sent_event, event != 0);
    EXPECT_EQ(result.called, event == 0);
    if (event == 0) {
        EXPECT_EQ(result.callback_result, 1);
    }
}

}  // namespace radio_checks
