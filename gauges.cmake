# Every deliverable: its file name, its sources and its resources. Both builds
# read this list.
#
#   add_gauge(<file name> SOURCES <files...> BITMAPS <id> <bmp> <W>x<H> ...
#             [GAUGE_NAME <name>] [SIZE_X_MM <width>] [CLICK_SOUND <wav>])
#
# Bitmap files are under resources/; ids are the resource ids the gauge's
# records name; W x H is the size in pixels the gauge is drawn for. The gauge
# header's name is the file name and its size_x_mm the width of bitmap 0x1000
# unless GAUGE_NAME or SIZE_X_MM says otherwise; CLICK_SOUND is the file of
# the resource "STOP" of type "WAV". The inspector holds each Windows library
# to all of these.

# Engine dials: the shared dial source plus the member's table, its own face
# and the needle all members share.
function(add_engine_dial file_name)
  add_gauge(${file_name} ${ARGN}
    SOURCES instruments/engine_dial.cpp instruments/dials/${file_name}.cpp
    BITMAPS 0x1000 ${file_name}/face.bmp 283x284 0x2000 engine_dial/needle.bmp 79x14)
  string(MAKE_C_IDENTIFIER "gauge_${file_name}" target)
  set_property(GLOBAL APPEND PROPERTY ENGINE_DIAL_TARGETS ${target})
endfunction()
add_engine_dial(QZV_Brimat.temp.1)
add_engine_dial(QZV_Brimat.temp.2)
add_engine_dial(QZV_Varnel.tit.1)
add_engine_dial(QZV_Varnel.tit.2)
add_engine_dial(QZV_Varnel.ot_op.1)
add_engine_dial(QZV_Brimat.ot_op.1)
add_engine_dial(QZV_Brimat.ot_op.2)
add_engine_dial(QZV_Varnel.ff_cht.1)
add_engine_dial(QZV_Varnel.ff_cht.2)
add_engine_dial(QZV_Brimat.ff.1)
add_engine_dial(QZV_Brimat.ff.2)
add_engine_dial(QZV_Brimat.fuel.left)
add_engine_dial(QZV_Varnel.fuel_qty)
add_engine_dial(QZV_Brimat.rpm.1 GAUGE_NAME "QZV_Brimat.rpm.1.1")
add_engine_dial(QZV_Brimat.rpm.2)
add_engine_dial(QZV_Varnel.rpm.1)
add_engine_dial(QZV_Varnel.rpm.2)
add_engine_dial(QZV_Varnel.map.1)
add_engine_dial(QZV_Varnel.map.2)
add_engine_dial(QZV_Varnel.vac)

# COM/NAV radio heads: the radio tuning module, the frame both heads share,
# the head's own records; a background each and the two pictures they share.
function(add_comnav_head file_name head_source)
  add_gauge(${file_name}
    SOURCES avionics/avionics_common.cpp avionics/radio_tuning.cpp avionics/comnav_head.cpp avionics/${head_source}
    BITMAPS 0x1000 ${file_name}/background.bmp 497x165
            0x2000 comnav/course_marker.bmp 9x39
            0x3000 comnav/ident_knob.bmp 46x41)
endfunction()
add_comnav_head(QZV_Varnel.ComNav comnav1.cpp)
add_comnav_head(QZV_Varnel.ComNav2 comnav2.cpp)

# Annunciator, gear switch, throttle quadrants and view adjuster: silent
# gauges of their own, the two quadrants sharing the lever drag maths.
add_gauge(XJQ_Varnel.annunciator
  SOURCES switches/annunciator.cpp
  BITMAPS 0x1000 XJQ_Varnel.annunciator/background.bmp 411x32
          0x2000 XJQ_Varnel.annunciator/amber_lit.bmp 28x9
          0x2003 XJQ_Varnel.annunciator/dark.bmp 28x9
          0x2006 XJQ_Varnel.annunciator/legend_print.bmp 411x32
          0x2009 XJQ_Varnel.annunciator/lamp_test.bmp 411x32
          0x3000 XJQ_Varnel.annunciator/red_lit.bmp 28x9
          0x3003 XJQ_Varnel.annunciator/dark.bmp 28x9)
add_gauge(qzv_Varnel.gear
  SOURCES switches/gear_switch.cpp
  BITMAPS 0x1000 qzv_Varnel.gear/background.bmp 400x256
          0x2000 qzv_Varnel.gear/handle_up.bmp 127x95
          0x2003 qzv_Varnel.gear/handle_down.bmp 127x112
          0x2006 qzv_Varnel.gear/right_lamp.bmp 50x146
          0x2009 qzv_Varnel.gear/nose_lamp.bmp 50x146
          0x200C qzv_Varnel.gear/left_lamp.bmp 50x146)
add_gauge(QZV_Varnel.tq SIZE_X_MM 363
  SOURCES switches/lever_drag.cpp switches/varnel_quadrant.cpp
  BITMAPS 0x1000 QZV_Varnel.tq/background.bmp 370x266
          0x2000 QZV_Varnel.tq/throttle1.bmp 111x81
          0x2003 QZV_Varnel.tq/throttle2.bmp 82x82
          0x3000 QZV_Varnel.tq/prop.bmp 45x76
          0x4000 QZV_Varnel.tq/mixture.bmp 60x71)
add_gauge(XJQ_throttle.twin_jet
  SOURCES switches/lever_drag.cpp switches/twin_jet_quadrant.cpp
  BITMAPS 0x1000 XJQ_throttle.twin_jet/background.bmp 162x140
          0x2000 XJQ_throttle.twin_jet/throttle1.bmp 53x53
          0x2003 XJQ_throttle.twin_jet/throttle2.bmp 65x59)
add_gauge(XJQ_viewpan.2down
  SOURCES switches/view_adjuster.cpp
  BITMAPS 0x1000 XJQ_viewpan.2down/blank.bmp 8x9
          0x1003 XJQ_viewpan.2down/blank.bmp 8x9)
# Electronic HSI: the drawing surface and the initialize and kill routines
# both glass displays share, and the HSI's own sources.
set(GLASS_DISPLAY_SOURCES flight_displays/draw_surface.cpp flight_displays/glass_gauge.cpp)
add_gauge(QZV_brimat.ehsi
  SOURCES ${GLASS_DISPLAY_SOURCES} flight_displays/ehsi.cpp flight_displays/ehsi_resources.cpp
          flight_displays/ehsi_card.cpp flight_displays/ehsi_pointers.cpp
  BITMAPS 0x1000 QZV_brimat.ehsi/background.bmp 152x152
          0x2000 QZV_brimat.ehsi/canvas.bmp 152x152
          0x2003 QZV_brimat.ehsi/tick.bmp 3x3
          0x2006 QZV_brimat.ehsi/tick.bmp 3x3)
# Switches with the click sound: the sound module (its kill routine the
# gauge's) and the host window search in each, and the click WAV as the
# resource "STOP" of type "WAV".
set(CLICK_SOUND_SOURCES wave_image.cpp click_sound.cpp sound_gauge_kill.cpp host_window.cpp)
list(TRANSFORM CLICK_SOUND_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/switches/)

# Toggle switches: one source, the member chosen by the file name; the
# system's OFF and ON pictures and the lamp all members share.
function(add_toggle_switch file_name system)
  add_gauge(${file_name} ${ARGN}
    SOURCES ${CLICK_SOUND_SOURCES} switches/toggle_switch.cpp
    BITMAPS 0x1000 switches/toggle/${system}_off.bmp 100x100
            0x2000 switches/toggle/${system}_on.bmp 100x100
            0x2003 switches/toggle/lamp.bmp 100x100
    CLICK_SOUND switches/click.wav)
  string(MAKE_C_IDENTIFIER "gauge_${file_name}" target)
  set_property(GLOBAL APPEND PROPERTY CLICK_SOUND_TARGETS ${target})
endfunction()
add_toggle_switch(XJQ_generic.panel_lights panel_lights)
add_toggle_switch(qzv_varnel.l_lights landing_lights)
add_toggle_switch(XJQ_generic.landing_lights landing_lights)
add_toggle_switch(XJQ_generic.anti_ice anti_ice)
add_toggle_switch(qzv_varnel.ice anti_ice GAUGE_NAME "xjq_varnel.ice")
add_toggle_switch(XJQ_generic.pitot pitot_heat)
add_toggle_switch(qzv_varnel.strobe strobe_lights)
add_toggle_switch(qzv_varnel.panel_lights panel_lights)

# The engine switch panel: its face and each control's on picture.
add_gauge(QZV_Varnel.overhead
  SOURCES ${CLICK_SOUND_SOURCES} switches/engine_switch_panel.cpp
  BITMAPS 0x1000 switches/overhead/face.bmp 1002x96
          0x200F switches/overhead/engine1_start.bmp 62x94
          0x2009 switches/overhead/engine1_left_magneto.bmp 62x95
          0x200C switches/overhead/engine1_right_magneto.bmp 61x94
          0x2006 switches/overhead/engine1_fuel.bmp 62x95
          0x2003 switches/overhead/engine1_alternator.bmp 64x96
          0x2000 switches/overhead/battery.bmp 66x95
          0x3000 switches/overhead/engine2_alternator.bmp 69x96
          0x3003 switches/overhead/engine2_fuel.bmp 71x96
          0x3006 switches/overhead/engine2_left_magneto.bmp 69x95
          0x3009 switches/overhead/engine2_right_magneto.bmp 67x95
          0x300C switches/overhead/engine2_start.bmp 74x94
  CLICK_SOUND switches/click.wav)
set_property(GLOBAL APPEND PROPERTY CLICK_SOUND_TARGETS gauge_QZV_Varnel_overhead)
# GPS navigator: the plan store, data file loader, navigation, display and
# controls; the bezel and the lit CPL face.
include(gps/sources.cmake)
add_gauge(QZV_Varnel.GPS
  SOURCES ${GPS_SOURCES}
  BITMAPS 0x1000 QZV_Varnel.GPS/bezel.bmp 497x165
          0x3000 QZV_Varnel.GPS/cpl_lit.bmp 47x20)
# Electronic ADI: the shared drawing surface and initialize and kill
# routines, and the ADI's own sources; one nearly black face for the
# background and both canvas pictures.
add_gauge(QZV_brimat.eadi
  SOURCES ${GLASS_DISPLAY_SOURCES} flight_displays/eadi.cpp flight_displays/eadi_resources.cpp
          flight_displays/eadi_redraw.cpp
  BITMAPS 0x1000 QZV_brimat.eadi/background.bmp 152x152
          0x3000 QZV_brimat.eadi/canvas.bmp 152x152
          0x3003 QZV_brimat.eadi/canvas.bmp 152x152)

# QZV_Varnel.Adf, QZV_Brimat.Radios and QZV_Brimat.Radios2: the ADF receiver
# and the two turboprop radio stacks on the radio tuning module; the stacks
# share their frame, background and lamp.
set(RADIO_TUNING_SOURCES avionics/avionics_common.cpp avionics/radio_tuning.cpp)
add_gauge(QZV_Varnel.Adf
  SOURCES ${RADIO_TUNING_SOURCES} avionics/adf.cpp
  BITMAPS 0x1000 QZV_Varnel.Adf/background.bmp 495x111
          0x3000 QZV_Varnel.Adf/volume_knob.bmp 34x32)
function(add_radio_stack file_name stack_source)
  add_gauge(${file_name}
    SOURCES ${RADIO_TUNING_SOURCES} avionics/radio_stack.cpp avionics/${stack_source}
    BITMAPS 0x1000 radio_stack/background.bmp 165x392
            0x3000 radio_stack/lamp.bmp 4x4)
endfunction()
add_radio_stack(QZV_Brimat.Radios radio_stack1.cpp)
add_radio_stack(QZV_Brimat.Radios2 radio_stack2.cpp)

# Transponder keypad, DME indicator, marker lamps, autopilot mode panel and
# altitude selector: one source each, none with the radio tuning module.
add_gauge(QZV_Varnel.Xpdr
  SOURCES avionics/avionics_common.cpp avionics/transponder_keypad.cpp
  BITMAPS 0x1000 QZV_Varnel.Xpdr/background.bmp 490x130)
add_gauge(QZV_Varnel.Dme
  SOURCES avionics/dme_indicator.cpp
  BITMAPS 0x1000 QZV_Varnel.Dme/background.bmp 495x110
          0x2000 QZV_Varnel.Dme/selector_dme1.bmp 61x40
          0x2003 QZV_Varnel.Dme/selector_dme2.bmp 61x40)
add_gauge(QZV_Varnel.audiopanel SIZE_X_MM 185
  SOURCES avionics/marker_lamps.cpp
  BITMAPS 0x1000 QZV_Varnel.audiopanel/background.bmp 495x110
          0x2000 QZV_Varnel.audiopanel/inner_lit.bmp 32x32
          0x2003 QZV_Varnel.audiopanel/middle_lit.bmp 32x32
          0x2006 QZV_Varnel.audiopanel/outer_lit.bmp 31x30)
add_gauge(QZV_Varnel.autopilot
  SOURCES avionics/autopilot_panel.cpp
  BITMAPS 0x1000 QZV_Varnel.autopilot/background.bmp 497x124
          0x2000 QZV_Varnel.autopilot/alt_light.bmp 30x16
          0x2003 QZV_Varnel.autopilot/ap_light.bmp 22x16
          0x2006 QZV_Varnel.autopilot/apr_light.bmp 34x16
          0x2009 QZV_Varnel.autopilot/bc_light.bmp 22x17
          0x200C QZV_Varnel.autopilot/gs_light.bmp 22x17
          0x200F QZV_Varnel.autopilot/hdg_light.bmp 34x17
          0x2012 QZV_Varnel.autopilot/nav_light.bmp 32x16
          0x2015 QZV_Varnel.autopilot/yd_light.bmp 22x16
          0x3000 QZV_Varnel.autopilot/alt_lit.bmp 37x22
          0x3003 QZV_Varnel.autopilot/blank_face.bmp 37x22
          0x3006 QZV_Varnel.autopilot/ap_eng_lit.bmp 37x35
          0x3009 QZV_Varnel.autopilot/blank_tall_face.bmp 37x35
          0x300C QZV_Varnel.autopilot/apr_lit.bmp 37x22
          0x300F QZV_Varnel.autopilot/blank_face.bmp 37x22
          0x3012 QZV_Varnel.autopilot/bc_lit.bmp 37x22
          0x3015 QZV_Varnel.autopilot/blank_face.bmp 37x22
          0x3018 QZV_Varnel.autopilot/hdg_lit.bmp 37x22
          0x301B QZV_Varnel.autopilot/blank_face.bmp 37x22
          0x301E QZV_Varnel.autopilot/nav_lit.bmp 37x22
          0x3021 QZV_Varnel.autopilot/blank_face.bmp 37x22)
add_gauge(QZV_Varnel.Altsel
  SOURCES avionics/altitude_selector.cpp
  BITMAPS 0x1000 QZV_Varnel.Altsel/background.bmp 239x111)

# Flight instruments: attitude indicator (QZV_Varnel.Adi), airspeed
# (harlan.airspeed), vertical speed (Larkspur.vsi) and flap (qzv_varnel.flapind)
# indicators, and the weather radar strip (XJQ_ostrel.wxradar), whose range
# ring picture 0x2003 no record names.
add_gauge(QZV_Varnel.Adi
  SOURCES instruments/attitude_indicator.cpp
  BITMAPS 0x1000 QZV_Varnel.Adi/face.bmp 293x278
          0x2000 QZV_Varnel.Adi/horizon.bmp 256x256
          0x3000 QZV_Varnel.Adi/bank_pointer.bmp 235x235
          0x5000 QZV_Varnel.Adi/deviation_bar.bmp 151x107
          0x6000 QZV_Varnel.Adi/height_lamp.bmp 21x21)
add_gauge(harlan.airspeed
  SOURCES instruments/airspeed_indicator.cpp
  BITMAPS 0x1000 harlan.airspeed/dial.bmp 302x302
          0x2000 harlan.airspeed/needle.bmp 141x21)
add_gauge(Larkspur.vsi
  SOURCES instruments/vertical_speed_indicator.cpp
  BITMAPS 0x1000 Larkspur.vsi/dial.bmp 311x311
          0x2000 Larkspur.vsi/needle.bmp 148x13)
add_gauge(qzv_varnel.flapind
  SOURCES instruments/flap_indicator.cpp
  BITMAPS 0x1000 qzv_varnel.flapind/dial.bmp 311x311
          0x2000 qzv_varnel.flapind/needle.bmp 143x15)
add_gauge(XJQ_ostrel.wxradar SIZE_X_MM 225
  SOURCES instruments/weather_radar.cpp
  BITMAPS 0x1000 XJQ_ostrel.wxradar/frame.bmp 435x453
          0x2000 XJQ_ostrel.wxradar/strip.bmp 330x1259
          0x2003 XJQ_ostrel.wxradar/range_rings.bmp 323x259)
# Engine monitor and RMI: a gauge each, with its own face, the monitor's five
# page knob pictures, the RMI's card, two pointers and four knob pictures.
add_gauge(QZV_Varnel.EMON
  SOURCES instruments/engine_monitor.cpp
  BITMAPS 0x1000 QZV_Varnel.EMON/face.bmp 358x126
          0x2000 QZV_Varnel.EMON/knob_fuel.bmp 28x27
          0x2003 QZV_Varnel.EMON/knob_engine.bmp 28x27
          0x2006 QZV_Varnel.EMON/knob_electric.bmp 28x27
          0x2009 QZV_Varnel.EMON/knob_temperature.bmp 28x27
          0x200C QZV_Varnel.EMON/knob_power.bmp 28x27)
add_gauge(QZV_Brimat.rmi
  SOURCES instruments/rmi.cpp
  BITMAPS 0x1000 QZV_Brimat.rmi/face.bmp 250x250
          0x2000 QZV_Brimat.rmi/card.bmp 192x192
          0x2003 QZV_Brimat.rmi/pointer1.bmp 174x19
          0x3000 QZV_Brimat.rmi/pointer2.bmp 170x28
          0x4000 QZV_Brimat.rmi/knob1_adf.bmp 58x53
          0x4003 QZV_Brimat.rmi/knob1_vor.bmp 58x53
          0x4006 QZV_Brimat.rmi/knob2_adf.bmp 68x57
          0x4009 QZV_Brimat.rmi/knob2_vor.bmp 68x57)
