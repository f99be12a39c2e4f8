// QZV_Varnel.overhead: the light twin's overhead strip of engine switches,
// left to right engine 1 start, left and right magnetos, fuel, alternator,
// the battery, then engine 2's alternator, fuel, magnetos and start.
//
// The nine switches keep their own state here (EngineSwitchStates) and
// show it; the panel turns it into the host's magneto positions, the only
// thing it sends. Every click plays the click sound first.
//
// Reads: tok_eng1_running 131 (FLOAT64, running when exactly 1.0: at
// initialize and on engine 1's magneto clicks), tok_eng2_running 166 (engine
// 2's magneto clicks), tok_eng1_magneto 132 and tok_eng2_magneto 167 (int32
// low half; the start picture shows while it is 4, START). tok_tick_counter
// 1 and the spare tokens 133, 134, 168, 169 are registered, never read.
// Sends (value 0): evt_eng1_magneto_off/right/left/both/start
// 0x10187-0x1018B and evt_eng2_magneto_off/right/left/both/start
// 0x1018D-0x10191.
#include <cstdint>

#include "frame/mouse_areas.h"
#include "frame/element_builders.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/tokens.h"
#include "switches/click_sound.h"
#include "switches/host_window.h"

namespace {

// 0 off, 1 on; all off until initialize sets them.
struct EngineSwitchStates {
    std::int32_t left_magneto_1 = 0;
    std::int32_t right_magneto_1 = 0;
    std::int32_t fuel_1 = 0;
    std::int32_t alternator_1 = 0;
    std::int32_t battery = 0;
    std::int32_t alternator_2 = 0;
    std::int32_t fuel_2 = 0;
    std::int32_t left_magneto_2 = 0;
    std::int32_t right_magneto_2 = 0;
};
EngineSwitchStates switches;

MODULE_VAR tick_var = {.id = tok_tick_counter};
MODULE_VAR eng1_running = {.id = tok_eng1_running};
MODULE_VAR eng2_running = {.id = tok_eng2_running};
MODULE_VAR eng1_magneto = {.id = tok_eng1_magneto};
MODULE_VAR spare_133 = {.id = tok_spare_133};
MODULE_VAR spare_134 = {.id = tok_spare_134};
MODULE_VAR eng2_magneto = {.id = tok_eng2_magneto};
MODULE_VAR spare_168 = {.id = tok_spare_168};
MODULE_VAR spare_169 = {.id = tok_spare_169};

// An engine's five switches (the battery shared), its running variable and
// its magneto events.
struct Engine {
    std::int32_t& left_magneto;
    std::int32_t& right_magneto;
    std::int32_t& fuel;
    std::int32_t& alternator;
    MODULE_VAR& running;
    KeyEventId off, right, left, both, start;
};

constexpr Engine engine1{switches.left_magneto_1, switches.right_magneto_1, switches.fuel_1, switches.alternator_1,
                         eng1_running,            evt_eng1_magneto_off,     evt_eng1_magneto_right,
                         evt_eng1_magneto_left,   evt_eng1_magneto_both,    evt_eng1_magneto_start};
constexpr Engine engine2{switches.left_magneto_2, switches.right_magneto_2, switches.fuel_2, switches.alternator_2,
                         eng2_running,            evt_eng2_magneto_off,     evt_eng2_magneto_right,
                         evt_eng2_magneto_left,   evt_eng2_magneto_both,    evt_eng2_magneto_start};

// --- Elements: the face with every control off, and each control's on picture;
// each element reacts to no failure (a list holding only its end record).

constinit ELEMENT_STATIC_IMAGE engine1_start         = static_image(0x200F, {30, 0},  overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine1_left_magneto  = static_image(0x2009, {131, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine1_right_magneto = static_image(0x200C, {198, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine1_fuel          = static_image(0x2006, {295, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine1_alternator    = static_image(0x2003, {408, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE battery               = static_image(0x2000, {473, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine2_alternator    = static_image(0x3000, {541, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine2_fuel          = static_image(0x3003, {651, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine2_left_magneto  = static_image(0x3006, {748, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine2_right_magneto = static_image(0x3009, {817, 0}, overlay_flags, nullptr, no_failures);
constinit ELEMENT_STATIC_IMAGE engine2_start         = static_image(0x300C, {914, 0}, overlay_flags, nullptr, no_failures);

ELEMENT_HEADER* controls[] = {
    &engine1_start.header, &engine1_left_magneto.header, &engine1_right_magneto.header, &engine1_fuel.header,
    &engine1_alternator.header, &battery.header, &engine2_alternator.header, &engine2_fuel.header,
    &engine2_left_magneto.header, &engine2_right_magneto.header, &engine2_start.header, nullptr,
};
constinit ELEMENT_STATIC_IMAGE face = static_image(BITMAP_BACKGROUND, {0, 0}, overlay_flags, controls, no_failures);
ELEMENT_HEADER* panel_root[] = {&face.header, nullptr};

constexpr std::int32_t panel_width = 1002;
constexpr std::int32_t start_position = 4;

// --- Routines ---------------------------------------------------------------

void GAUGE_API engine_switch_panel_initialize() {
    host_window = find_host_window(two_host_windows);
    click_sound_startup(host_window);
    frame::register_vars({&tick_var, &eng1_running, &eng2_running, &eng1_magneto, &spare_133, &spare_134,
                          &eng2_magneto, &spare_168, &spare_169});
    frame::standard_initialize();
    // Engine 1's state decides all nine, engine 2's included.
    const std::int32_t state = frame::looked_up_value(eng1_running) == 1.0 ? 1 : 0;
    switches = {state, state, state, state, state, state, state, state, state};
}

bool start_selected(MODULE_VAR& magneto) {
    frame::lookup_var(magneto);
    return magneto.var_value.d == start_position;
}

void GAUGE_API engine_switch_panel_update() {
    frame::show_element(engine1_start.header, start_selected(eng1_magneto));
    frame::show_element(engine1_left_magneto.header, switches.left_magneto_1 == 1);
    frame::show_element(engine1_right_magneto.header, switches.right_magneto_1 == 1);
    frame::show_element(engine2_start.header, start_selected(eng2_magneto));
    frame::show_element(engine2_left_magneto.header, switches.left_magneto_2 == 1);
    frame::show_element(engine2_right_magneto.header, switches.right_magneto_2 == 1);
    frame::show_element(engine1_fuel.header, switches.fuel_1 == 1);
    frame::show_element(engine2_fuel.header, switches.fuel_2 == 1);
    frame::show_element(engine1_alternator.header, switches.alternator_1 == 1);
    frame::show_element(engine2_alternator.header, switches.alternator_2 == 1);
    frame::show_element(battery.header, switches.battery == 1);
    frame::standard_update();
}

// --- Clicks: the sound first, then whatever the rules send. -----------------

void flip(std::int32_t& flag) { flag = flag == 0 ? 1 : 0; }

bool supplied(const Engine& e) { return e.fuel == 1 && e.alternator == 1 && switches.battery == 1; }

// START only with all five of the engine's switches on; the engine need not run.
template <const Engine& E>
std::int32_t GAUGE_API start_click(PIXPOINT*, FLAGS32) {
    click_sound_play(0);
    if (E.left_magneto == 1 && E.right_magneto == 1 && supplied(E)) frame::trigger_key_event(E.start, 0);
    return 0;
}

// The flag flips whatever happens; the host hears of it only while the
// engine runs on fuel, alternator and battery.
template <const Engine& E, std::int32_t& Magneto>
std::int32_t GAUGE_API magneto_click(PIXPOINT*, FLAGS32) {
    flip(Magneto);
    click_sound_play(0);
    if (frame::looked_up_value(E.running) == 1.0 && supplied(E)) {
        const bool left = E.left_magneto == 1, right = E.right_magneto == 1;
        const KeyEventId event = left && right ? E.both : left ? E.left : right ? E.right : E.off;
        frame::trigger_key_event(event, 0);
    }
    return 0;
}

// Turning a supply off turns the magnetos of every engine it feeds off;
// turning it on sends nothing.
template <std::int32_t& Supply, const Engine&... Fed>
std::int32_t GAUGE_API supply_click(PIXPOINT*, FLAGS32) {
    flip(Supply);
    click_sound_play(0);
    if (Supply == 0) (frame::trigger_key_event(Fed.off, 0), ...);
    return 0;
}

constexpr MouseCallback engine1_start_click = host_entry<start_click<engine1>>;
constexpr MouseCallback engine1_left_mag_click = host_entry<magneto_click<engine1, switches.left_magneto_1>>;
constexpr MouseCallback engine1_right_mag_click = host_entry<magneto_click<engine1, switches.right_magneto_1>>;
constexpr MouseCallback engine1_fuel_switch_click = host_entry<supply_click<switches.fuel_1, engine1>>;
constexpr MouseCallback engine1_alternator_switch_click = host_entry<supply_click<switches.alternator_1, engine1>>;
constexpr MouseCallback battery_switch_click = host_entry<supply_click<switches.battery, engine1, engine2>>;
constexpr MouseCallback engine2_alternator_switch_click = host_entry<supply_click<switches.alternator_2, engine2>>;
constexpr MouseCallback engine2_fuel_switch_click = host_entry<supply_click<switches.fuel_2, engine2>>;
constexpr MouseCallback engine2_left_mag_click = host_entry<magneto_click<engine2, switches.left_magneto_2>>;
constexpr MouseCallback engine2_right_mag_click = host_entry<magneto_click<engine2, switches.right_magneto_2>>;
constexpr MouseCallback engine2_start_click = host_entry<start_click<engine2>>;

constexpr MOUSERECT control_area(std::int32_t x, MouseCallback callback) {
    return click_area({x, 0, 62, 94}, CURSOR_HAND, 0, left_click, callback);
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0),
    control_area(30, engine1_start_click),
    control_area(131, engine1_left_mag_click),
    control_area(198, engine1_right_mag_click),
    control_area(295, engine1_fuel_switch_click),
    control_area(408, engine1_alternator_switch_click),
    control_area(473, battery_switch_click),
    control_area(541, engine2_alternator_switch_click),
    control_area(651, engine2_fuel_switch_click),
    control_area(748, engine2_left_mag_click),
    control_area(817, engine2_right_mag_click),
    control_area(914, engine2_start_click),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header(
    "QZV_Varnel.overhead", panel_root, panel_width,
    {.initialize = host_entry<engine_switch_panel_initialize>, .update = host_entry<engine_switch_panel_update>, .kill = host_entry<sound_gauge_kill>});
