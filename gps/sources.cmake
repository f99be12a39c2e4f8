# The GPS navigator's sources: the gauge library, the plain-function tests
# and the fuzz targets all build these.
set(GPS_SOURCES gps/plan_slots.cpp gps/plan_registry.cpp gps/message.cpp gps/host_variables.cpp
                gps/nav_data_file.cpp gps/navigation.cpp gps/waypoint_editor.cpp gps/display.cpp
                gps/controls.cpp gps/gps_gauge.cpp)
