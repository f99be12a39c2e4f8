// The panel file: windows of gauges, in the host's panel configuration
// style.
//
//     [Window Titles]
//     Window00=Main panel
//
//     [Window00]
//     size_mm=800,600          window size in pixels (one panel mm per pixel)
//     position=0,600           the window's top left corner in the picture of
//                              the whole panel; a single number (the host's
//                              screen corner code) is accepted and ignored;
//                              windows without x,y stack below the others
//     gauge00=QZV_Varnel.rpm.1, 10, 20        file name (.gau optional), x, y
//     gauge01=QZV_Varnel.map.1, 300, 20, 141  ... and width: scales the gauge
//
// Keys and section names are case-insensitive; `;` and `//` start comments.
// Also accepted in a window: visible=, ident=, background_color=R,G,B.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct PanelGauge {
    std::string file_name;  // as written, without .gau
    int x = 0;
    int y = 0;
    std::optional<int> width;  // drawn width in pixels; the background's when absent
    int line = 0;              // where the panel file names it
};

struct PanelWindow {
    std::string section;  // "Window00"
    int line = 0;         // where its section begins
    std::string title;
    int width = 0;
    int height = 0;
    std::uint32_t background = 0x202020;  // 0xRRGGBB behind the gauges
    std::optional<std::pair<int, int>> position;  // top left corner in the whole panel
    std::vector<PanelGauge> gauges;       // in gaugeNN order
};

struct Panel {
    std::filesystem::path file;
    std::vector<PanelWindow> windows;  // in file order
};

// Reads and checks a panel file; throws InputError with file and line.
Panel read_panel(const std::filesystem::path& file);

// The largest picture the host draws, in pixels either way.
inline constexpr int largest_picture = 32767;

struct WindowCorner {
    int x = 0;
    int y = 0;
};

// The top left corner of each window shown (indexes into panel.windows),
// in a picture of them: where its position puts it in a picture of the
// whole panel; otherwise (no position, or windows drawn alone) stacked top
// down below every placed window.
std::vector<WindowCorner> window_corners(const Panel& panel, const std::vector<std::size_t>& shown, bool whole_panel);

}  // namespace host
