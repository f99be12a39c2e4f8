// artwork <resources folder>
//
// Draws every bitmap of the families below and writes each as an 8-bit BMP,
// then writes the recordings (the click sound), under the given folder (the
// repository's resources/, or a scratch folder to compare against it).
// Prints the relative path of each file written.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/artwork/artwork.h"
#include "tools/artwork/bmp_writer.h"

namespace {

using Family = std::vector<artwork::Artwork> (*)();

const Family families[] = {
    artwork::engine_dial_artwork,
    artwork::radio_head_artwork,
    artwork::annunciator_and_gear_artwork,
    artwork::quadrants_and_view_artwork,
    artwork::glass_display_artwork,
    artwork::switch_artwork,
    artwork::gps_artwork,
    artwork::adf_and_stack_artwork,
    artwork::avionics_panel_artwork,
    artwork::flight_instrument_artwork,
    artwork::engine_monitor_and_rmi_artwork,
};

const artwork::Recording recordings[] = {
    {"switches/click.wav", artwork::click_wav},
};

void write_recording(const artwork::Recording& recording, const std::filesystem::path& root) {
    const std::filesystem::path path = root / recording.path;
    std::filesystem::create_directories(path.parent_path());
    const std::vector<std::uint8_t> bytes = recording.bytes();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        for (Family family : families) {
            for (const artwork::Artwork& art : family()) {
                artwork::Canvas canvas(art.width, art.height);
                art.draw(canvas);
                std::filesystem::create_directories((root / art.path).parent_path());
                artwork::write_bmp8(canvas, root / art.path, art.palette);
                std::printf("%s\n", art.path.c_str());
            }
        }
        for (const artwork::Recording& recording : recordings) {
            write_recording(recording, root);
            std::printf("%s\n", recording.path);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artwork: %s\n", e.what());
        return 1;
    }
    // Let the leak checker of the sanitized build see cairo's and
    // fontconfig's caches released.
    cairo_debug_reset_static_data();
    FcFini();
    return 0;
}
