// QZV_Varnel.Xpdr: a transponder head with one four-digit code window, the
// host's digit steps over it, and a keypad on which a whole code is typed
// after the entry key and sent when its fourth digit is typed.
//
// Reads: tok_transponder_code 38 (TransponderCode, with int_var_value_cb) and
// tok_tick_counter 1 (the window's variable 1: the entry blinks by it).
// Sends: evt_transponder_set with the typed code; the window's digit areas
// make the host send evt_transponder_1000_inc .. evt_transponder_1_inc
// itself.
#include <cstdint>

#include "avionics/avionics_common.h"
#include "frame/element_builders.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/tokens.h"
#include "platform/win32_subset.h"

namespace {

// A code being typed on the keys; all 0 at load, idle.
struct TransponderEntry {
    std::int32_t entering;     // 1 while an entry is under way
    std::int32_t digit_count;  // digits typed in this entry, 0..3 between clicks
    std::int32_t code;         // typed digits from the thousands nibble down
};

TransponderEntry entry = {.entering = 0, .digit_count = 0, .code = 0};

// The entry blinks with a period of six ticks: three shown, three blank.
constexpr double ticks_per_blink_phase = 3.0;
constexpr std::int32_t code_digits = 4;

std::int32_t GAUGE_API keypad_entry_click(PIXPOINT*, FLAGS32) {
    entry = {.entering = 1, .digit_count = 0, .code = 0};
    return 1;
}

void type_digit(std::int32_t digit) {
    if (entry.entering == 0) return;
    entry.code |= digit << ((code_digits - 1 - entry.digit_count) * 4);
    entry.digit_count += 1;
    if (entry.digit_count < code_digits) return;
    entry.digit_count = 0;
    entry.entering = 0;
    frame::trigger_key_event(evt_transponder_set, static_cast<std::uint32_t>(entry.code));
    entry.code = 0;
}

template <std::int32_t Digit>
std::int32_t GAUGE_API keypad_digit_click(PIXPOINT*, FLAGS32) {
    type_digit(Digit);
    return 1;
}

// The typed digits, then '-' for each digit still to come.
char typed_character(std::int32_t i) {
    return entry.digit_count > i ? avionics::bcd_digit(entry.code, (code_digits - 1 - i) * 4) : '-';
}

extern ELEMENT_STRING code_window;

FLOAT64 GAUGE_API format_transponder_entry(FLOAT64 x) {
    char text[avionics::wsprintf_limit];
    if (entry.entering == 0) {
        const std::int32_t code = truncate_to_int32(x);
        wsprintfA(text, "%c%c%c%c", avionics::bcd_digit(code, 12), avionics::bcd_digit(code, 8),
                  avionics::bcd_digit(code, 4), avionics::bcd_digit(code, 0));
    } else if (truncate_to_int32(code_window.vars[1].var_value.n / ticks_per_blink_phase) % 2 != 0) {
        wsprintfA(text, "    ");
    } else {
        wsprintfA(text, "%c%c%c%c", typed_character(0), typed_character(1), typed_character(2), typed_character(3));
    }
    frame::write_text(code_window, text);
    return x;
}

FAILURE_RECORD code_window_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 17, .failure_action = 0, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

// One selection per digit.
HIGHLIGHT_RECORD code_highlights[] = {
    {.id = 10, .first_char = 0, .last_char = 0},
    {.id = 11, .first_char = 1, .last_char = 1},
    {.id = 12, .first_char = 2, .last_char = 2},
    {.id = 13, .first_char = 3, .last_char = 3},
    {.id = 0, .first_char = 0, .last_char = 0},
};

// Variable 1 is the tick counter, which the text reads from the element.
constinit ELEMENT_STRING code_window =
    frame::quartz_text({.box_w = 70, .box_h = 32, .fg_color = 0x0000FF, .max_chars = code_digits},
                       {.position = {.x = 227, .y = 25},
                        .token = tok_transponder_code,
                        .var_cb = host_entry<int_var_value_cb>,
                        .second_token = tok_tick_counter,
                        .text_cb = host_entry<format_transponder_entry>,
                        .failures = code_window_failures,
                        .highlights = code_highlights});

ELEMENT_HEADER* background_next[] = {&code_window.header, nullptr};
constinit ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, background_next);
ELEMENT_HEADER* transponder_root[] = {&background.header, nullptr};

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA70A),
    //         box                  cursor          help    flags              event or callback
    event_area({227, 20, 16, 40}, CURSOR_UPARROW, 0xA70A, left_click_repeat, evt_transponder_1000_inc),
    event_area({245, 20, 16, 40}, CURSOR_UPARROW, 0xA70A, left_click_repeat, evt_transponder_100_inc),
    event_area({262, 20, 16, 40}, CURSOR_UPARROW, 0xA70A, left_click_repeat, evt_transponder_10_inc),
    event_area({280, 20, 16, 40}, CURSOR_UPARROW, 0xA70A, left_click_repeat, evt_transponder_1_inc),
    click_area({10, 96, 40, 27},  CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_digit_click<0>>),
    click_area({56, 96, 40, 27},  CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_digit_click<1>>),
    click_area({102, 96, 40, 27}, CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_digit_click<2>>),
    click_area({149, 96, 40, 27}, CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_digit_click<3>>),
    click_area({193, 96, 40, 27}, CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_digit_click<4>>),
    click_area({240, 96, 40, 27}, CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_digit_click<5>>),
    click_area({286, 96, 40, 27}, CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_digit_click<6>>),
    click_area({331, 96, 40, 27}, CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_digit_click<7>>),
    click_area({388, 96, 40, 27}, CURSOR_HAND,    0xA70A, left_click_repeat, host_entry<keypad_entry_click>),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.Xpdr", transponder_root, 490);
