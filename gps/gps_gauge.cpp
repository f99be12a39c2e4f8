// QZV_Varnel.GPS: the waypoint GPS navigator of the piston twin. Its header
// and routines; the plan store, navigation, display and controls are in the
// files beside this one.
//
// Update, once per host call: the lit CPL face follows the coupling; the
// autopilot is watched (after the coupling grace) and steered while coupled;
// every 18th tick the navigation step and sequencing run; then the lines are
// prepared and the element list is updated.
#include "frame/gauge_library.h"
#include "gps/display.h"
#include "gps/navigation.h"
#include "gps/plan_store.h"

namespace {

// The plan is loaded at the first initialize and saved at every kill after
// it; a kill before any initialize has no plan to keep.
bool plan_loaded = false;

constexpr ArgRoutine gps_install = host_entry<frame::standard_install>;

void GAUGE_API gps_initialize() {
    frame::register_vars({&tick_counter_var, &magnetic_variation_var, &latitude_var, &longitude_var, &ap_engaged_var,
                          &ap_heading_mode_var, &heading_var, &mach_var, &outside_temp_var});
    frame::standard_initialize();
    if (plan_loaded) return;
    reset_and_load_plan();
    plan_loaded = true;
}

void GAUGE_API gps_update() {
    frame::show_element(cpl_face.header, coupling.coupled == 1);
    watch_autopilot();
    steer_autopilot();
    navigate_on_period();
    gps_build_display();
    frame::standard_update();
}

void GAUGE_API gps_kill() {
    if (plan_loaded) save_plan_to_registry();
    frame::standard_kill();
}

}  // namespace

GAUGEHDR gauge_header = frame::make_gauge_header(
    "QZV_Varnel.GPS", gps_elements_list, 497,
    {.install = gps_install, .initialize = host_entry<gps_initialize>, .update = host_entry<gps_update>, .kill = host_entry<gps_kill>});
