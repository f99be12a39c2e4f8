# Native build: a gauge is an ELF shared object linked against the stand-in
# platform; its resources become a table generated from its resource script.
function(gauge_resource_script file_name rc_text rc_file)
  file(WRITE ${rc_file} "${rc_text}")
endfunction()

function(gauge_platform_link target file_name rc_file bitmap_files)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/resources/${file_name}/resource_table.cpp)
  add_custom_command(
    OUTPUT ${table}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/resource_table.py ${rc_file} ${table}
    DEPENDS ${rc_file} ${bitmap_files} ${PROJECT_SOURCE_DIR}/tools/resource_table.py
    COMMENT "Resource table of ${file_name}")
  target_sources(${target} PRIVATE ${table})
  target_link_libraries(${target} PRIVATE platform)
  target_link_options(${target} PRIVATE -Wl,--no-undefined
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/gauge_exports.map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/gauge_exports.map)
endfunction()
