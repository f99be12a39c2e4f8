// The two turboprop radio stacks through the stand-in host: their element
// chain and windows, install and update, the ident lamps, the starting
// texts, the plain steps of their knobs, the exchanges of every unit (the
// local COM sending nothing) and the transponder's texts for host codes out
// of range.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "tests/avionics/radio_record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::GaugeTest;
using gauge_test::description_of;
using gauge_test::PrintTo;
using host::SentEvent;
using host::Service;

// Lamp ident in LampsShowUnlessExactlyZero: any comparison of NaN with 0.0 is false, so the lamp
// must stay shown.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Strings in pre-order: the chain's windows.
constexpr std::size_t unit2_standby = 0;
// These are indexes for string_element and text. The order follows the y positions in stack_cases:
// 168 and 148 belong to unit 2, 35 and 15 to unit 1, 301 and 281 to unit 3. Each standby window
// sits 20 pixels below its active one.
constexpr std::size_t unit2_active = 1;
constexpr std::size_t unit1_standby = 2;
constexpr std::size_t unit1_active = 3;
constexpr std::size_t unit3_standby = 4;
constexpr std::size_t unit3_active = 5;

// A bare click position, passed straight to click by Stacks::click_on, unlike radio_checks::Box,
// which carries a size.
struct Point {
    int x, y;
};
// The middle of the areas the tests click.
constexpr Point unit1_active_mhz_down{40, 22};
// The right knob's right half. RightKnobAt95WrapsWithoutCarry clicks its left half at x 105 to
// step down.
constexpr Point unit1_right_knob_right{125, 93};
// All exchange areas share x 136, and each unit's lies 133 pixels below the one above: y 43, 176,
// 309.
constexpr Point unit1_exchange{136, 43};
constexpr Point unit2_exchange{136, 176};
constexpr Point unit3_exchange{136, 309};
constexpr Point transponder_units{82, 308};

// --- Element chain and windows ------------------------------------------------

struct ChainElement {
    // One element after the root, compared field by field in OneChainInOrder.
    ElementType type;
    std::int32_t resource_id;
    PIXPOINT position;
};

// Expected contents of one string window, checked by Stack.Windows: token and second_token against
// vars[0] and vars[1] (vars[2] must be tok_none), and int_callback against whether var_cbs[0] is
// set.
struct WindowRow {
    GAUGE_TOKEN token, second_token;
    bool int_callback;
    // The failure list must read {1, 3, failure, 0, 0}: key 1 with action 3, this key with action
    // 0, then the end key 0.
    std::int32_t failure;  // the key after {1, 3}
    // Example: {6, 0, 2, 7, 4, 5, 0} is id 6 over characters 0..2, id 7 over 4..5, then end id 0.
    // An empty vector means the window has no highlight list.
    std::vector<std::int32_t> highlights;  // id, first, last of each record, then the end id
};

// One case per stack library, fed to every TEST_P of Stack.
struct StackCase {
    std::string description;
    const char* file_name;
    std::vector<ChainElement> chain;  // after the root
    std::vector<WindowRow> windows;   // in chain order
    // Tokens passed to initialize_var at install, in call order.
    std::vector<GAUGE_TOKEN> registered;
    // Indexes into gauge->element, where 0 is the root, so the first lamp after the root is 1.
    std::vector<std::size_t> lamps;  // element indexes
    std::vector<GAUGE_TOKEN> lamp_tokens;
    // Texts of string windows 0 onward after the first update.
    std::vector<std::string> start_texts;
};

// Every window sits at x 44 with resource id -1, matching expect_window_look.
constexpr ChainElement window_at(std::int32_t y) { return {ELEMENT_TYPE_STRING, -1, {44, y}}; }
constexpr ChainElement lamp_at(std::int32_t y) { return {ELEMENT_TYPE_STATIC_IMAGE, 0x3000, {19, y}}; }

// Both stacks share the same six windows. Radios chains two lamps before them (y 240 and 373),
// Radios2 one, so a window's element index exceeds its string index by the lamp count.
std::vector<StackCase> stack_cases() {
    const std::vector<ChainElement> windows = {window_at(168), window_at(148), window_at(35),
                                               window_at(15),  window_at(301), window_at(281)};
    std::vector<ChainElement> radios_chain = {lamp_at(240), lamp_at(373)};
    radios_chain.insert(radios_chain.end(), windows.begin(), windows.end());
    std::vector<ChainElement> radios2_chain = {lamp_at(240)};
    radios2_chain.insert(radios2_chain.end(), windows.begin(), windows.end());
    // Radios registers three tokens but has only two lamps. In Radios2 unit 1's active window
    // reads tok_tick_counter, and unit 3 holds a four-character transponder code with failure key
    // 17.
    return {
        {"Radios", "QZV_Brimat.Radios", radios_chain,
         {
             {tok_tick_counter, tok_none, false, 9, {}},
             {tok_nav1_freq, tok_none, true, 9, {6, 0, 2, 7, 4, 5, 0}},
             {tok_tick_counter, tok_none, false, 9, {}},
             {tok_com_freq, tok_none, true, 9, {4, 0, 2, 5, 4, 5, 0}},
             {tok_tick_counter, tok_none, false, 5, {}},
             {tok_adf_freq, tok_adf_extra_digits, true, 5, {19, 0, 1, 20, 2, 2, 21, 3, 5, 0}},
         },
         {tok_nav1_ident, tok_adf_ident, tok_adf_extra_digits}, {1, 2}, {tok_nav1_ident, tok_adf_ident},
         {"108.00", "100.00", "118.00", "100.00", "0618.0", "0000.0"}},
        {"Radios2", "QZV_Brimat.Radios2", radios2_chain,
         {
             {tok_tick_counter, tok_none, false, 9, {}},
             {tok_nav2_freq, tok_none, true, 9, {8, 0, 2, 9, 4, 5, 0}},
             {tok_tick_counter, tok_none, false, 9, {}},
             // The local COM's active window reads no host token.
             {tok_tick_counter, tok_none, false, 9, {}},
             {tok_tick_counter, tok_none, false, 17, {}},
             {tok_transponder_code, tok_adf_extra_digits, true, 17, {10, 0, 0, 11, 1, 1, 12, 2, 2, 13, 3, 3, 0}},
         },
         {tok_nav2_ident}, {1}, {tok_nav2_ident},
         {"109.00", "100.00", "118.00", "119.00", "2436", "0000"}},
    };
}

class Stack : public GaugeTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stack, HeaderAndBackground) {
    const StackCase& c = GetParam();
    load_and_start(c.file_name);
    EXPECT_EQ(gauge->name(), c.file_name);
    EXPECT_EQ(gauge->header().size_x_mm, 165);
    EXPECT_EQ(gauge->width(), 165);
    EXPECT_EQ(gauge->height(), 392);
    const ELEMENT_HEADER& root = gauge->root();
    EXPECT_EQ(root.resource_id, 0x1000);
    // Masks IMAGE_HIDDEN so only the declared flags are compared, whatever the hidden state.
    EXPECT_EQ(root.image_flags & ~IMAGE_HIDDEN, 0x4001u);
    EXPECT_TRUE(root.failure_systems == nullptr);
}

// Each element's list holds only the next element of the chain.
TEST_P(Stack, OneChainInOrder) {
    const StackCase& c = GetParam();
    load_and_start(c.file_name);
    const ELEMENT_HEADER* element = &gauge->root();
    for (const ChainElement& expected : c.chain) {
        ELEMENT_HEADER** next = element->next_element;
        // ASSERTs stop the loop before a null list or entry is dereferenced.
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next[0], nullptr);
        // Each list holds exactly one element, ended by a null entry.
        EXPECT_EQ(next[1], nullptr);
        element = next[0];
        EXPECT_EQ(element->element_type, expected.type);
        EXPECT_EQ(element->resource_id, expected.resource_id);
        EXPECT_EQ((std::vector<std::int32_t>{element->position.x, element->position.y}),
                  (std::vector<std::int32_t>{expected.position.x, expected.position.y}));
    }
    // The last element has no list at all, not an empty one.
    EXPECT_TRUE(element->next_element == nullptr);
    // The + 1 counts the root, which is not in c.chain.
    EXPECT_EQ(gauge->elements().size(), c.chain.size() + 1);
}

TEST_P(Stack, Lamps) {
    const StackCase& c = GetParam();
    load_and_start(c.file_name);
    for (std::size_t k : c.lamps) {
        const ELEMENT_HEADER& lamp = gauge->element(k);
        // The hidden bit is masked because it follows the lamp's ident.
        EXPECT_EQ(lamp.image_flags & ~IMAGE_HIDDEN, 0x7u);
        EXPECT_TRUE(lamp.failure_systems == nullptr);
        const HostImage* image = gauge->image(lamp);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 4);
        EXPECT_EQ(image->height, 4);
    }
}

TEST_P(Stack, Windows) {
    const StackCase& c = GetParam();
    load_and_start(c.file_name);
    for (std::size_t k = 0; k < c.windows.size(); ++k) {
        SCOPED_TRACE(k);
        const WindowRow& row = c.windows[k];
        // String index k is the k-th window in chain order, whatever number of lamps come before
        // it.
        const ELEMENT_STRING& w = gauge->string_element(k);
        radio_checks::expect_window_look(w, 72, 18, 0x0080FF);
        EXPECT_EQ((std::vector<GAUGE_TOKEN>{w.vars[0].id, w.vars[1].id, w.vars[2].id}),
                  (std::vector<GAUGE_TOKEN>{row.token, row.second_token, tok_none}));
        EXPECT_EQ(w.var_cbs[0] != nullptr, row.int_callback);
        EXPECT_TRUE(w.var_cbs[1] == nullptr);
        EXPECT_TRUE(w.var_cbs[2] == nullptr);
        EXPECT_EQ(radio_checks::failure_list(w), (std::vector<std::int32_t>{1, 3, row.failure, 0, 0}));
        EXPECT_EQ(radio_checks::highlight_list(w), row.highlights);
    }
}

// Install registers the stack's records in order before the standard calls;
// initialize registers nothing.
TEST_P(Stack, InstallRegistersItsRecords) {
    const StackCase& c = GetParam();
    // Loads without starting, so the test itself makes the first install call.
    load(c.file_name);
    gauge->install();
    EXPECT_EQ(host.tokens_of(Service::initialize_var), c.registered);
    std::vector<std::string> names(c.registered.size(), "initialize_var");
    names.insert(names.end(), {"element_list_install", "mouse_list_install", "mouse_list_register"});
    EXPECT_EQ(service_names(), names);
    // Clearing here leaves only initialize's calls in the record.
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(service_names(), (std::vector<std::string>{"element_list_initialize"}));
}

// Update looks up each lamp's ident in order before the element list update.
TEST_P(Stack, UpdateLooksUpTheIdentsFirst) {
    const StackCase& c = GetParam();
    load_and_start(c.file_name);
    host.clear_service_calls();
    gauge->update();
    const std::vector<host::ServiceCall>& calls = service_calls();
    // Guarantees that calls[lamp_tokens.size()] exists. For Radios, calls 0 and 1 are the lookups
    // and call 2 must be element_list_update.
    ASSERT_GT(calls.size(), c.lamp_tokens.size());
    for (std::size_t k = 0; k < c.lamp_tokens.size(); ++k) {
        EXPECT_EQ(calls[k].service, Service::lookup_var);
        EXPECT_EQ(calls[k].token, c.lamp_tokens[k]);
    }
    EXPECT_EQ(calls[c.lamp_tokens.size()].service, Service::element_list_update);
}

// A lamp shows while its ident is not exactly 0.0; hidden, it leaves the
// windows chained after it drawn.
TEST_P(Stack, LampsShowUnlessExactlyZero) {
    const StackCase& c = GetParam();
    load_and_start(c.file_name);
    struct Row {
        double ident;
        bool hidden;
    };
    // NaN, 1e300 and the smallest denormal all keep the lamp shown. -0.0 hides it like 0.0, since
    // -0.0 == 0.0.
    for (const Row& row : {Row{1.0, false}, Row{-1.0, false}, Row{nan, false}, Row{1e300, false},
                           Row{std::numeric_limits<double>::denorm_min(), false}, Row{0.0, true}, Row{-0.0, true}}) {
        // Every lamp token gets the same value, so all lamps are hidden or shown together.
        for (GAUGE_TOKEN token : c.lamp_tokens) set(token, row.ident);
        update();
        for (std::size_t lamp : c.lamps) EXPECT_EQ(hidden(lamp), row.hidden) << row.ident;
        // k starts past the root and the lamps, at the first window: 3 for Radios, 2 for Radios2.
        for (std::size_t k = c.lamps.size() + 1; k < gauge->elements().size(); ++k) EXPECT_FALSE(hidden(k));
    }
}

TEST_P(Stack, HiddenLampLeavesTheWindowsDrawn) {
    const StackCase& c = GetParam();
    load_and_start(c.file_name);
    for (GAUGE_TOKEN token : c.lamp_tokens) set(token, 0.0);
    update();
    gauge->draw();
    // Every window shows some of its red characters.
    for (std::size_t k = 0; k < c.windows.size(); ++k) {
        const ELEMENT_STRING& w = gauge->string_element(k);
        int red = 0;
        // Scans the window's box from its position over box_w by box_h pixels.
        for (int y = w.header.position.y; y < w.header.position.y + w.box_h; ++y) {
            for (int x = w.header.position.x; x < w.header.position.x + w.box_w; ++x) {
                const std::uint32_t p = gauge->pixel(x, y);
                // Counts pixels whose byte at bits 16..23 is above 160 and whose low byte is below
                // 64. One such pixel is enough.
                if (((p >> 16) & 0xFF) > 160 && (p & 0xFF) < 64) ++red;
            }
        }
        EXPECT_GT(red, 0) << k;
    }
}

TEST_P(Stack, StartingTexts) {
    const StackCase& c = GetParam();
    load_and_start(c.file_name);
    update();
    std::vector<std::string> texts;
    // Reads only as many windows as start_texts lists, by string index.
    for (std::size_t k = 0; k < c.start_texts.size(); ++k) texts.push_back(text(k));
    EXPECT_EQ(texts, c.start_texts);
    EXPECT_TRUE(text_guards_intact());
}

// description_of names each instance after its case's description.
INSTANTIATE_TEST_SUITE_P(Stacks, Stack, ::testing::ValuesIn(stack_cases()), description_of<StackCase>);

// --- Plain steps: the knobs do not carry ------------------------------------

class Stacks : public GaugeTest {
protected:
    void click_on(Point p, int times = 1) {
        // No update runs between repeated clicks, so only the final value reaches the text on the
        // next update.
        for (int k = 0; k < times; ++k) click(p.x, p.y);
    }
};

TEST_F(Stacks, RightKnobAt95WrapsWithoutCarry) {
    load_and_start("QZV_Brimat.Radios");
    // From 118.00 a step down wraps the fraction to 95.
    click(105, 93);  // right knob, left half: 118.95
    update();
    ASSERT_EQ(text(unit1_standby), "118.95");
    // Stepping up from 95 wraps to 00 and leaves the MHz alone, giving 118.00 and not 119.00.
    click_on(unit1_right_knob_right);
    update();
    EXPECT_EQ(text(unit1_standby), "118.00");
}

// The local COM's active row steps by the plain rules too.
TEST_F(Stacks, LocalComActiveStepsDown) {
    load_and_start("QZV_Brimat.Radios2");
    // From the starting 119.00: down to 118.00, then wrap to the band's top 136.00, then 135.00.
    for (const char* after : {"118.00", "136.00", "135.00"}) {
        click_on(unit1_active_mhz_down);
        update();
        EXPECT_EQ(text(unit1_active), after);
    }
    // The local COM sends no key event, even for its active window.
    EXPECT_TRUE(key_events().empty());
}

// --- Exchanges ----------------------------------------------------------------

struct ExchangeCase {
    std::string description;
    const char* file_name;
    GAUGE_TOKEN token;
    // BCD without the leading 1 of the frequency, for example 0x2150 for 121.50.
    std::int32_t host_value;
    Point exchange;
    std::size_t standby, active;
    // Events the exchange click must send, in order, with their values.
    std::vector<SentEvent> sends;
    std::string standby_after, active_after;
};

// Each sent value is the starting standby text in BCD: for example Adf's "0618.0" goes out as
// 0x618 plus 0x000 for the extra digits, and Transponder's "2436" as 0x2436.
std::vector<ExchangeCase> exchange_cases() {
    return {
        {"Com", "QZV_Brimat.Radios", tok_com_freq, 0x2150, unit1_exchange, unit1_standby, unit1_active,
         {{evt_com_set, 0x1800}}, "121.50", "118.00"},
        {"Nav1", "QZV_Brimat.Radios", tok_nav1_freq, 0x1130, unit2_exchange, unit2_standby, unit2_active,
         {{evt_nav1_set, 0x0800}}, "111.30", "108.00"},
        {"Adf", "QZV_Brimat.Radios", tok_adf_freq, 0x350, unit3_exchange, unit3_standby, unit3_active,
         {{evt_adf_set, 0x618}, {evt_adf_set_extra_digits, 0x000}}, "0350.0", "0618.0"},
        {"Nav2", "QZV_Brimat.Radios2", tok_nav2_freq, 0x1130, unit2_exchange, unit2_standby, unit2_active,
         {{evt_nav2_set, 0x0900}}, "111.30", "109.00"},
        {"Transponder", "QZV_Brimat.Radios2", tok_transponder_code, 0x1200, unit3_exchange, unit3_standby,
         unit3_active, {{evt_transponder_set, 0x2436}}, "1200", "2436"},
        // A host code with digits above 9: taken nibble by nibble, each
        // standby digit a decimal number, the text cut to the window.
        {"TransponderOutOfRange", "QZV_Brimat.Radios2", tok_transponder_code, 0xFA9C, unit3_exchange, unit3_standby,
         unit3_active, {{evt_transponder_set, 0x2436}}, "151091", "2436"},
        // The local COM exchanges its two frequencies and sends nothing.
        {"LocalCom", "QZV_Brimat.Radios2", tok_com_freq, 0x2150, unit1_exchange, unit1_standby, unit1_active, {},
         "119.00", "118.00"},
    };
}

// Derives from Stacks for click_on.
class StackExchange : public Stacks, public ::testing::WithParamInterface<ExchangeCase> {};

// The value the active window showed comes into standby; the next update
// shows the host's new value in the active window.
TEST_P(StackExchange, SendsTheStandbyAndTakesTheActive) {
    const ExchangeCase& c = GetParam();
    load_and_start(c.file_name);
    // Set before the first update, so the active window shows the host value by the time the
    // exchange takes it.
    set_int(c.token, c.host_value);
    update();
    click_on(c.exchange);
    EXPECT_EQ(key_events(), c.sends);
    update();
    EXPECT_EQ(text(c.standby), c.standby_after);
    EXPECT_EQ(text(c.active), c.active_after);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Units, StackExchange, ::testing::ValuesIn(exchange_cases()), description_of<ExchangeCase>);

// --- Transponder ----------------------------------------------------------------

TEST_F(Stacks, TransponderDigitsAboveSevenStepToZero) {
    load_and_start("QZV_Brimat.Radios2");
    // The F nibble comes into standby as 15 on the exchange, giving "77715".
    set_int(tok_transponder_code, 0x777F);
    update();
    click_on(unit3_exchange);
    update();
    ASSERT_EQ(text(unit3_standby), "77715");
    // A units digit above 7 steps to 0.
    click_on(transponder_units);
    update();
    EXPECT_EQ(text(unit3_standby), "7770");
    // Units digits run 0..7, so eight steps from 0 come back to 0.
    click_on(transponder_units, 8);
    update();
    EXPECT_EQ(text(unit3_standby), "7770");
}

struct TransponderCase {
    std::string description;
    std::int32_t code;
    std::string text;
};

// Codes the active transponder window reads from tok_transponder_code.
std::vector<TransponderCase> transponder_cases() {
    return {
        {"Vfr", 0x1200, "1200"},
        {"Emergency", 0x7700, "7700"},
        {"UpperBitsIgnored", 0x00011200, "1200"},
        {"DigitsAboveNine", 0xFA9C, "--9-"},
        // The callback's value up to 2^32 - 1 saturates at int32.
        {"AllOnes", -1, "----"},
        {"Bit31", static_cast<std::int32_t>(0x80001200u), "----"},
    };
}

class TransponderActive : public Stacks, public ::testing::WithParamInterface<TransponderCase> {};

// Each code is set before the first update and then read from the active window.
TEST_P(TransponderActive, ShowsTheCodeWithinTheWindow) {
    const TransponderCase& c = GetParam();
    load_and_start("QZV_Brimat.Radios2");
    set_int(tok_transponder_code, c.code);
    update();
    EXPECT_EQ(text(unit3_active), c.text);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(HostCodes, TransponderActive, ::testing::ValuesIn(transponder_cases()),
                         description_of<TransponderCase>);

}  // namespace
