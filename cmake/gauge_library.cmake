# add_gauge(<file name> SOURCES <files...> BITMAPS <id> <file> <W>x<H> [...]
#           [GAUGE_NAME <name>] [SIZE_X_MM <width>] [CLICK_SOUND <file>])
#
# Makes the gauge library <file name>.gau from the frame, the gauge's sources
# and its resources. Natively the resources become a table linked into the
# library; the Windows build compiles them from an .rc file.
#
# GAUGE_NAME is the name in the gauge header when it is not the file name;
# SIZE_X_MM the header's width when it is not the background's (0x1000) width.
# CLICK_SOUND is the WAV file the gauge finds as resource "STOP" of type "WAV".
# Resource files are under resources/ unless given as absolute paths.
set(GAUGE_FRAME_SOURCES ${PROJECT_SOURCE_DIR}/frame/gauge_library.cpp ${PROJECT_SOURCE_DIR}/frame/text_bound.cpp
                        ${PROJECT_SOURCE_DIR}/frame/format.cpp ${PROJECT_SOURCE_DIR}/frame/maths.cpp)
set(ALL_GAUGE_TARGETS "" CACHE INTERNAL "")

function(gauge_resource_path out file)
  if(IS_ABSOLUTE ${file})
    set(${out} ${file} PARENT_SCOPE)
  else()
    set(${out} ${PROJECT_SOURCE_DIR}/resources/${file} PARENT_SCOPE)
  endif()
endfunction()

function(add_gauge file_name)
  cmake_parse_arguments(G "" "GAUGE_NAME;SIZE_X_MM;CLICK_SOUND" "SOURCES;BITMAPS" ${ARGN})
  if(NOT G_GAUGE_NAME)
    set(G_GAUGE_NAME ${file_name})
  endif()
  string(MAKE_C_IDENTIFIER "gauge_${file_name}" target)
  set(resource_dir ${CMAKE_CURRENT_BINARY_DIR}/resources/${file_name})
  set(rc_file ${resource_dir}/${file_name}.rc)

  # The resource script names every bitmap by integer id, and the click sound.
  set(rc_text "")
  set(resource_files "")
  list(LENGTH G_BITMAPS n)
  math(EXPR last "${n} - 1")
  set(bitmap_sizes "")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET G_BITMAPS ${i} id)
    list(GET G_BITMAPS ${j} file)
    list(GET G_BITMAPS ${k} size)
    math(EXPR id_dec "${id}")
    if(NOT size MATCHES "^([0-9]+)x([0-9]+)$")
      message(FATAL_ERROR "${file_name}: bitmap ${id} has size '${size}', expected <W>x<H>")
    endif()
    if(id_dec EQUAL 4096 AND NOT G_SIZE_X_MM)
      set(G_SIZE_X_MM ${CMAKE_MATCH_1})
    endif()
    list(APPEND bitmap_sizes "${id_dec}=${size}")
    gauge_resource_path(path ${file})
    string(APPEND rc_text "${id_dec} BITMAP \"${path}\"\n")
    list(APPEND resource_files ${path})
  endforeach()
  set(click_sound_file "")
  if(G_CLICK_SOUND)
    gauge_resource_path(path ${G_CLICK_SOUND})
    string(APPEND rc_text "STOP WAV \"${path}\"\n")
    list(APPEND resource_files ${path})
    set(click_sound_file ${path})
  endif()
  if(NOT G_SIZE_X_MM)
    message(FATAL_ERROR "${file_name}: no background bitmap 0x1000 and no SIZE_X_MM")
  endif()
  gauge_resource_script(${file_name} "${rc_text}" ${rc_file})

  add_library(${target} SHARED ${GAUGE_FRAME_SOURCES} ${G_SOURCES})
  target_link_libraries(${target} PRIVATE frame_headers)
  # A family source picks its member by the library's file name; the click
  # sound finds its own module by the file's full name.
  target_compile_definitions(${target} PRIVATE GAUGE_FILE_NAME="${file_name}" GAUGE_MODULE_NAME="${file_name}.gau")
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".gau" OUTPUT_NAME "${file_name}"
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/gauges
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/gauges
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  gauge_platform_link(${target} ${file_name} ${rc_file} "${resource_files}")
  # What the gauge's records must say, for the checks of both builds.
  set_target_properties(${target} PROPERTIES
    GAUGE_FILE_NAME "${file_name}"
    GAUGE_NAME "${G_GAUGE_NAME}"
    GAUGE_SIZE_X_MM "${G_SIZE_X_MM}"
    GAUGE_BITMAP_SIZES "${bitmap_sizes}"
    GAUGE_CLICK_SOUND "${click_sound_file}")
  set(ALL_GAUGE_TARGETS ${ALL_GAUGE_TARGETS} ${target} CACHE INTERNAL "")
endfunction()

# write_gauge_manifest(<json file> <targets...>)
#
# Lists each gauge's library file, gauge name, size_x_mm, bitmap sizes
# (decimal id -> [W, H]) and the WAV file of its click sound (null when it
# holds none), for the inspector.
function(write_gauge_manifest output)
  set(entries "")
  foreach(target ${ARGN})
    get_target_property(file_name ${target} GAUGE_FILE_NAME)
    get_target_property(gauge_name ${target} GAUGE_NAME)
    get_target_property(size_x_mm ${target} GAUGE_SIZE_X_MM)
    get_target_property(sizes ${target} GAUGE_BITMAP_SIZES)
    get_target_property(click_sound ${target} GAUGE_CLICK_SOUND)
    if(click_sound)
      set(click_sound "\"${click_sound}\"")
    else()
      set(click_sound null)
    endif()
    set(bitmaps "")
    foreach(entry ${sizes})
      string(REGEX MATCH "^([0-9]+)=([0-9]+)x([0-9]+)$" _ "${entry}")
      list(APPEND bitmaps "\"${CMAKE_MATCH_1}\": [${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}]")
    endforeach()
    list(JOIN bitmaps ", " bitmaps)
    list(APPEND entries "  {\"file\": \"$<TARGET_FILE:${target}>\", \"file_name\": \"${file_name}\", \"gauge_name\": \"${gauge_name}\", \"size_x_mm\": ${size_x_mm}, \"bitmaps\": {${bitmaps}}, \"click_sound\": ${click_sound}}")
  endforeach()
  list(JOIN entries ",\n" entries)
  file(GENERATE OUTPUT ${output} CONTENT "[\n${entries}\n]\n")
endfunction()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/gauge_windows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/gauge_native.cmake)
endif()
