// Font faces, found through fontconfig, for the host's string elements and
// the GDI fonts. The faces the gauges name map to free faces of the same
// look: "Quartz" to the DSEG14 fourteen-segment face (segment digits, and
// letters that read as letters), "Courier New" to
// Liberation Mono, "Arial" to Liberation Sans; any other name is asked of
// fontconfig as it is.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace platform {

std::string family_for(const std::string& face_name);

// The font file fontconfig picks for a face name (empty when none).
std::filesystem::path font_file_for(const std::string& face_name, int weight);

// A cairo face for the name, kept for the life of the process.
cairo_font_face_t* font_face_for(const std::string& face_name, int weight);

}  // namespace platform
