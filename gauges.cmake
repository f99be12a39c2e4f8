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
    SOURCES avionics/radio_tuning.cpp avionics/comnav_head.cpp avionics/${head_source}
    BITMAPS 0x1000 ${file_name}/background.bmp 497x165
            0x2000 comnav/course_marker.bmp 9x39
            0x3000 comnav/ident_knob.bmp 46x41)
endfunction()
add_comnav_head(QZV_Varnel.ComNav comnav1.cpp)
add_comnav_head(QZV_Varnel.ComNav2 comnav2.cpp)

# GPS navigator: the plan store, data file loader, navigation, display and
# controls; the bezel and the lit CPL face.
include(gps/sources.cmake)
add_gauge(QZV_Varnel.GPS
  SOURCES ${GPS_SOURCES}
  BITMAPS 0x1000 QZV_Varnel.GPS/bezel.bmp 497x165
          0x3000 QZV_Varnel.GPS/cpl_lit.bmp 47x20)
