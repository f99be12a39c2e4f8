// QZV_Varnel.Xpdr through the stand-in host: its records, codes typed on the
// keypad and sent whole, the blinking entry window, the host's digit steps
// and host codes with digits above 9.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"
#include "tests/support/record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::PrintTo;
using levers_test::MouseRow;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr FLAGS32 LR = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// The keys' areas: 0..7, then the entry key.
constexpr Box digit_keys[] = {{10, 96, 40, 27},  {56, 96, 40, 27},  {102, 96, 40, 27}, {149, 96, 40, 27},
                              {193, 96, 40, 27}, {240, 96, 40, 27}, {286, 96, 40, 27}, {331, 96, 40, 27}};
constexpr Box entry_key{388, 96, 40, 27};
// The window's digit areas, thousands first.
constexpr Box window_digits[] = {{227, 20, 16, 40}, {245, 20, 16, 40}, {262, 20, 16, 40}, {280, 20, 16, 40}};
constexpr KeyEventId window_events[] = {evt_transponder_1000_inc, evt_transponder_100_inc, evt_transponder_10_inc,
                                        evt_transponder_1_inc};

class Transponder : public gauge_test::GaugeTest {
protected:
    void SetUp() override { load_and_start("QZV_Varnel.Xpdr"); }

    host::ClickResult press(Box area, FLAGS32 flags = MOUSE_LEFTSINGLE) {
        // Clicks the whole-number middle of the box. For the first digit key {10, 96, 40, 27} that
        // is (30, 109), because 27 / 2 truncates to 13.
        return click(area.x + area.w / 2, area.y + area.h / 2, flags);
    }
    // Keys by name: 'E' the entry key, '0'..'7' the digits.
    void type(const std::string& keys) {
        // Each character must be 'E' or '0'..'7': any other character indexes digit_keys by key -
        // '0', which has eight boxes.
        for (char key : keys) {
            const host::ClickResult result = press(key == 'E' ? entry_key : digit_keys[key - '0']);
            // A failed ASSERT returns from type only; the test itself goes on. Every key must
            // reach a callback, and that callback must answer 1.
            ASSERT_TRUE(result.called) << key;
            EXPECT_EQ(result.callback_result, 1) << key;
        }
    }
    // The next update runs at this tick count.
    void update_at_tick(double tick) {
        set(tok_tick_counter, tick - 1.0);
        // Sets the counter to tick - 1 because an update adds 1 before the gauge runs. So
        // update_at_tick(6) lets the gauge see 6.
        update();
    }
};

TEST_F(Transponder, Records) {
    EXPECT_EQ(gauge->name(), "QZV_Varnel.Xpdr");
    EXPECT_EQ(gauge->header().size_x_mm, 490);
    EXPECT_EQ(gauge->width(), 490);
    EXPECT_EQ(gauge->height(), 130);
    ASSERT_EQ(gauge->elements().size(), 2u);
    // The root is a static image at the gauge's origin with no failure systems of its own.
    levers_test::expect_element(gauge->root(), {ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x4001});
    EXPECT_TRUE(gauge->root().failure_systems == nullptr);

    // String element 0 is the code window. It reads the code and the tick counter, and only the
    // code's slot has a variable callback.
    const ELEMENT_STRING& w = gauge->string_element(0);
    levers_test::expect_element(w.header, {ELEMENT_TYPE_STRING, -1, {227, 25}, 0x7});
    EXPECT_EQ(w.vars[0].id, tok_transponder_code);
    EXPECT_EQ(w.vars[1].id, tok_tick_counter);
    EXPECT_EQ(w.vars[2].id, tok_none);
    const VarCallback cbs[] = {w.var_cbs[0], w.var_cbs[1], w.var_cbs[2]};
    EXPECT_NE(cbs[0], nullptr);
    EXPECT_EQ(cbs[1], nullptr);
    EXPECT_EQ(cbs[2], nullptr);
    // A 70 by 32 box holding at most 4 characters, one per code digit.
    EXPECT_EQ((std::vector<std::int32_t>{w.box_w, w.box_h, w.max_chars}), (std::vector<std::int32_t>{70, 32, 4}));
    EXPECT_EQ((std::vector<std::uint32_t>{w.fg_color, w.bg_color, w.highlight_color}),
              (std::vector<std::uint32_t>{0x0000FF, 0x080808, 0x00FFFF}));
    EXPECT_STREQ(w.font_face, "Quartz");
    EXPECT_EQ((std::vector<std::int32_t>{w.font_weight, w.font_charset, w.draw_text_flags}),
              (std::vector<std::int32_t>{400, 1, 0x25}));
    EXPECT_EQ(levers_test::failure_pairs(w.header), (levers_test::FailurePairs{{1, 3}, {17, 0}}));
    const HIGHLIGHT_RECORD* h = w.highlight_list;
    ASSERT_NE(h, nullptr);
    std::vector<std::int32_t> highlights;
    // Reads five highlight entries: four cover a single character each, positions 0 to 3 in order,
    // and the fifth is all zeros.
    for (int i = 0; i < 5; ++i) highlights.insert(highlights.end(), {h[i].id, h[i].first_char, h[i].last_char});
    EXPECT_EQ(highlights, (std::vector<std::int32_t>{10, 0, 0, 11, 1, 1, 12, 2, 2, 13, 3, 3, 0, 0, 0}));

    // The expected list: the parent, then four window digit children that send window_events with
    // an up-arrow cursor. Next come the eight digit keys and the entry key, which carry no event
    // id and so are answered by a callback. The end-parent and end-of-list rows close it.
    std::vector<MouseRow> rows = {levers_test::parent_row(0xA70A)};
    for (int i = 0; i < 4; ++i) {
        const Box b = window_digits[i];
        rows.push_back({MOUSE_RECT_CHILD, b.x, b.y, b.w, b.h, CURSOR_UPARROW, 0xA70A, LR, window_events[i], false});
    }
    for (const Box& b : digit_keys) rows.push_back({MOUSE_RECT_CHILD, b.x, b.y, b.w, b.h, CURSOR_HAND, 0xA70A, LR, 0, true});
    rows.push_back({MOUSE_RECT_CHILD, entry_key.x, entry_key.y, entry_key.w, entry_key.h, CURSOR_HAND, 0xA70A, LR, 0, true});
    rows.push_back(levers_test::end_parent_row);
    rows.push_back(levers_test::end_of_list_row);
    levers_test::expect_mouse_list(gauge->mouse_list(), rows);
}

// The standard routines: nothing registered, no lookups of its own.
TEST_F(Transponder, RegistersNoVariable) {
    // Unloads the fixture's started gauge and loads it again without starting. Clearing the calls
    // afterwards leaves only what start itself asks of the host.
    host.unload(*gauge);
    load("QZV_Varnel.Xpdr");
    host.clear_service_calls();
    gauge->start();
    EXPECT_TRUE(host.tokens_of(host::Service::initialize_var).empty());
    host.clear_service_calls();
    update();
    // An update makes exactly one service call, so the gauge reads its values only through the
    // element list.
    EXPECT_EQ(service_names(), (std::vector<std::string>{"element_list_update"}));
}

// --- Typed codes ---------------------------------------------------------------

struct EntryCase {
    std::string description;
    std::string keys;  // 'E' the entry key, '0'..'7' digits
    std::vector<host::SentEvent> sent;
};

// A code is sent as evt_transponder_set with its digits packed one per hex nibble, so 1200 goes as
// 0x1200. Sending needs 'E' followed by four digits. Keys after a sent code do nothing until the
// next 'E', and an 'E' mid-entry starts over: "E12E4521" drops 12 and sends 0x4521.
std::vector<EntryCase> entry_cases() {
    return {
        {"Squawk1200", "E1200", {{evt_transponder_set, 0x1200}}},
        {"LeadingZeroCounts", "E0777", {{evt_transponder_set, 0x0777}}},
        {"EveryDigit", "E4567", {{evt_transponder_set, 0x4567}}},
        {"IdleKeysSendNothing", "1200", {}},
        {"KeysAfterASentCodeSendNothingMore", "E12004521", {{evt_transponder_set, 0x1200}}},
        {"EntryKeyRestarts", "E12E4521", {{evt_transponder_set, 0x4521}}},
        {"EntryKeyRightAfterEntryKey", "EE7000", {{evt_transponder_set, 0x7000}}},
        {"TwoEntries", "E1200E7700", {{evt_transponder_set, 0x1200}, {evt_transponder_set, 0x7700}}},
        {"ThreeDigitsSendNothing", "E120", {}},
    };
}

class TypedCode : public Transponder, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TypedCode, SendsTheCodeOnceOnItsFourthDigit) {
    const EntryCase& c = GetParam();
    type(c.keys);
    // key_events holds every event sent since SetUp, so each case's list is the whole of what its
    // keys sent.
    EXPECT_EQ(key_events(), c.sent);
}

// Each instance is named by its case's description.
INSTANTIATE_TEST_SUITE_P(Keypad, TypedCode, ::testing::ValuesIn(entry_cases()),
                         [](const auto& info) { return info.param.description; });

// After the code is sent, the window shows the host's code again.
TEST_F(Transponder, SentCodeShowsFromTheHost) {
    set_int(tok_transponder_code, 0x7000);
    update_at_tick(0);
    // Outside an entry the window shows the host's code as four digits.
    EXPECT_EQ(text(0), "7000");
    type("E120");
    update_at_tick(6);
    // Tick 6 is a showing phase, so the three typed digits appear with '-' for the one not yet
    // typed.
    EXPECT_EQ(text(0), "120-");
    type("0");
    update_at_tick(9);
    // The fourth digit sends the code, and the host applies it before this update. The window then
    // shows the host's value even at tick 9, where an entry would blank.
    EXPECT_EQ(host.state().int_value(tok_transponder_code), 0x1200);
    EXPECT_EQ(text(0), "1200");
}

// A held key repeats: each repeat types again, so one press completes an
// entry; the entry key repeats too.
TEST_F(Transponder, RepeatsTypeAgain) {
    // Only MOUSE_DOWN_REPEAT is passed, so a repeat alone must start an entry. Four repeats of key
    // 7 complete it as 0x7777.
    EXPECT_TRUE(press(entry_key, MOUSE_DOWN_REPEAT).called);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(press(digit_keys[7], MOUSE_DOWN_REPEAT).called);
    EXPECT_EQ(key_events(), (std::vector<host::SentEvent>{{evt_transponder_set, 0x7777}}));
}

// --- The entry window -------------------------------------------------------

struct BlinkCase {
    std::string description;
    std::string keys;
    double tick;
    std::string text;
};

// The cases fit a window that shows when the tick divided by 3 gives an even whole number and
// blanks when it is odd. Tick 7 gives 2 and shows; tick 9 gives 3 and blanks; tick -3 gives -1 and
// blanks. A NaN tick shows, like phase 0. Blank is four spaces, and untyped positions show '-'.
std::vector<BlinkCase> blink_cases() {
    return {
        {"TypedShowAtTick0", "E12", 0, "12--"},
        {"TypedShowAtTick2", "E12", 2, "12--"},
        {"BlankAtTick3", "E12", 3, "    "},
        {"BlankAtTick5", "E12", 5, "    "},
        {"TypedShowAtTick6", "E12", 6, "12--"},
        {"BlankAtTick9", "E12", 9, "    "},
        {"NothingTypedShowsDashes", "E", 0, "----"},
        {"ThreeTyped", "E452", 7, "452-"},
        {"RestartedEntryShowsDashes", "E45E", 1, "----"},
        {"NegativeTickOddPhase", "E12", -3, "    "},
        // Ticks beyond the 32-bit range: the phase is held at its limit, odd.
        {"HugeTickBlank", "E12", 1e300, "    "},
        {"InfiniteTickBlank", "E12", inf, "    "},
        {"NaNTickShows", "E12", nan, "12--"},
    };
}

class EntryWindow : public Transponder, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(EntryWindow, BlinksByTheTickCounter) {
    const BlinkCase& c = GetParam();
    set_int(tok_transponder_code, 0x7000);
    type(c.keys);
    // The tick goes straight to the case's value: an update would add 1.
    set(tok_tick_counter, c.tick);
    gauge->update();
    EXPECT_EQ(text(0), c.text);
    // The text must also leave the guard bytes after its buffer untouched.
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Keypad, EntryWindow, ::testing::ValuesIn(blink_cases()),
                         [](const auto& info) { return info.param.description; });

// The window's digit areas make the host step its code during an entry too;
// the window keeps the entry until it ends.
TEST_F(Transponder, DigitAreasStepTheHostDuringAnEntry) {
    set_int(tok_transponder_code, 0x1200);
    type("E4");
    // Each window digit area answers with a sent event, not a callback, even while an entry is
    // open.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(press(window_digits[i]).sent_event);
    EXPECT_EQ(key_events(), (std::vector<host::SentEvent>{{evt_transponder_1000_inc, 0}, {evt_transponder_100_inc, 0},
                                                          {evt_transponder_10_inc, 0}, {evt_transponder_1_inc, 0}}));
    update_at_tick(0);
    // Each digit of 0x1200 is stepped once: 1→2, 2→3, 0→1, 0→1, giving 0x2311.
    EXPECT_EQ(host.state().int_value(tok_transponder_code), 0x2311);
    EXPECT_EQ(text(0), "4---");
    type("521");
    update_at_tick(0);
    // 4521 completes the entry and is sent, so the host's code and the window now both read 4521.
    EXPECT_EQ(text(0), "4521");
}

TEST_F(Transponder, DigitAreasStepTheShownCode) {
    set_int(tok_transponder_code, 0x7077);
    // The host's steps wrap a digit from 7 to 0 without carrying: 7077 becomes 0100.
    for (int i = 0; i < 4; ++i) press(window_digits[i], MOUSE_DOWN_REPEAT);
    update();
    EXPECT_EQ(text(0), "0100");
}

// --- Host codes -------------------------------------------------------------

struct CodeCase {
    std::string description;
    std::int32_t low;
    std::uint32_t high;
    std::string text;
};

// Each of the low four nibbles shows as a digit, and any nibble above 9 shows '-'. 0x12AB shows
// "12--", and 0x31234 loses its fifth nibble to show "1234".
std::vector<CodeCase> code_cases() {
    return {
        {"Vfr", 0x1200, 0, "1200"},
        {"Emergency", 0x7700, 0, "7700"},
        {"DigitsAbove9ShowDashes", 0x12AB, 0, "12--"},
        {"DigitEightAndNine", 0x0089, 0, "0089"},
        {"OnlyTheLow16Bits", 0x31234, 0, "1234"},
        // 4294967295 is beyond the 32-bit signed range: held at its limit,
        // whose digits are all above 9.
        {"AllOnes", -1, 0xFFFFFFFF, "----"},
    };
}

class HostCode : public Transponder, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(HostCode, ShowsItsNibbles) {
    const CodeCase& c = GetParam();
    // Sets the token's low and high 32-bit halves directly.
    set_int(tok_transponder_code, c.low, c.high);
    update();
    EXPECT_EQ(text(0), c.text);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Keypad, HostCode, ::testing::ValuesIn(code_cases()),
                         [](const auto& info) { return info.param.description; });

}  // namespace
