# Windows build: a gauge is a 32-bit PE DLL with the static runtime, exporting
# only Linkage and ImportTable, its resources compiled from an .rc file.
enable_language(RC)

set(GAUGE_COMPANY "Quorvane")
set(GAUGE_PRODUCT "Quorvane panel gauges")
set(GAUGE_VERSION "1.0.0.0")
string(REPLACE "." "," GAUGE_VERSION_COMMAS "${GAUGE_VERSION}")

# The bitmaps by integer id and the click sound, then the version block
# (FILEOS 0x40004 is VOS_NT_WINDOWS32, FILETYPE 0x2 is VFT_DLL).
function(gauge_resource_script file_name rc_text rc_file)
  set(GAUGE_FILE_NAME ${file_name})
  file(READ ${PROJECT_SOURCE_DIR}/cmake/version_block.rc.in version_block)
  file(CONFIGURE OUTPUT ${rc_file} CONTENT "${rc_text}\n${version_block}" @ONLY)
endfunction()

# No runtime DLLs beside the gauge: the host's folder holds only .gau files.
# No runtime start-up either: the entry routine is the frame's DllMain, so
# the file carries no TLS directory or callbacks and imports nothing the
# gauge does not call. Nothing is left for start-up code to do: the records
# are constant-initialised, and an import of data that would need the
# runtime's pseudo-relocations fails the link. A gauge is a library of a
# windowed program, so its file is marked for the GUI subsystem (the linker
# marks a DLL as console otherwise).
set(GAUGE_WINDOWS_LINK_OPTIONS -static -static-libgcc -static-libstdc++ -s
    -nostartfiles -Wl,--entry=_DllMain@12 -Wl,--disable-auto-import -Wl,--disable-runtime-pseudo-reloc
    -Wl,--subsystem,windows)

function(gauge_platform_link target file_name rc_file resource_files)
  # windres does not report the files a script names; rebuild when one changes.
  set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS "${resource_files}")
  target_sources(${target} PRIVATE ${rc_file} ${PROJECT_SOURCE_DIR}/cmake/gauge_exports.def)
  # The click-sound gauges create their DirectSound device, the glass
  # displays draw with GDI and the GPS keeps its flight plan in the
  # registry; a library that calls nothing of one imports nothing from it.
  target_link_libraries(${target} PRIVATE dsound gdi32 advapi32)
  target_link_options(${target} PRIVATE ${GAUGE_WINDOWS_LINK_OPTIONS})
endfunction()
