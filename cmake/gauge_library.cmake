# add_gauge(<file name> SOURCES <files...> BITMAPS <id> <file> <W>x<H> [...])
#
# Makes the gauge library <file name>.gau from the frame, the gauge's sources
# and its resources. Natively the resources become a table linked into the
# library; the Windows build compiles them from an .rc file.
set(GAUGE_FRAME_SOURCES ${PROJECT_SOURCE_DIR}/frame/gauge_library.cpp ${PROJECT_SOURCE_DIR}/frame/text_bound.cpp)
set(ALL_GAUGE_TARGETS "" CACHE INTERNAL "")

function(add_gauge file_name)
  cmake_parse_arguments(G "" "" "SOURCES;BITMAPS" ${ARGN})
  string(MAKE_C_IDENTIFIER "gauge_${file_name}" target)
  set(resource_dir ${CMAKE_CURRENT_BINARY_DIR}/resources/${file_name})
  set(rc_file ${resource_dir}/${file_name}.rc)

  # The resource script names every bitmap by integer id.
  set(rc_text "")
  set(bitmap_files "")
  list(LENGTH G_BITMAPS n)
  math(EXPR last "${n} - 1")
  set(bitmap_sizes "")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET G_BITMAPS ${i} id)
    list(GET G_BITMAPS ${j} file)
    list(GET G_BITMAPS ${k} size)
    list(APPEND bitmap_sizes "${id}=${size}")
    set(path ${PROJECT_SOURCE_DIR}/resources/${file})
    math(EXPR id_dec "${id}")
    string(APPEND rc_text "${id_dec} BITMAP \"${path}\"\n")
    list(APPEND bitmap_files ${path})
  endforeach()
  gauge_resource_script(${file_name} "${rc_text}" ${rc_file})

  add_library(${target} SHARED ${GAUGE_FRAME_SOURCES} ${G_SOURCES})
  target_link_libraries(${target} PRIVATE frame_headers)
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".gau" OUTPUT_NAME "${file_name}"
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/gauges
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/gauges
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  gauge_platform_link(${target} ${file_name} ${rc_file} "${bitmap_files}")
  # The bitmap sizes the gauge's records expect, for the checks of both builds.
  set_target_properties(${target} PROPERTIES GAUGE_BITMAP_SIZES "${bitmap_sizes}")
  set(ALL_GAUGE_TARGETS ${ALL_GAUGE_TARGETS} ${target} CACHE INTERNAL "")
endfunction()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/gauge_windows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/gauge_native.cmake)
endif()
