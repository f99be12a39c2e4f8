// A panel scenario: one command a line, `#` starts a comment.
//
//     set <token> <value>               a FLOAT64 (token by name, tok_ optional, or number)
//     set_int <token> <low> [high]      an int32 in the low half, and the high half (hex with 0x)
//     update [N]                        N host frames (default 1): tick, every gauge's update
//     click <gauge> <x> <y> [left|right|<flags>]
//                                       gauge: index in the panel (0 = first gauge line) or
//                                       file name; x, y in the gauge's background pixels
//     drag <gauge> <x0> <y0> <x1> <y1> [steps]
//                                       a left press at x0,y0 hit-tested like a click,
//                                       then steps (1..1000, default 1) points evenly to
//                                       x1,y1 delivered with the drag flag to the
//                                       rectangle pressed (host::Gauge::drag)
//     restart <gauge>                   kill, install, initialize that appearance again
//     reload <gauge>                    kill, unload, load and start the library again
//     highlight <id>                    the highlight selection the strings show (0: none)
//     snapshot <file.png> [window] [hotspots]
//                                       every gauge drawn at its place; all windows top
//                                       down, or one; hotspots outlines the click areas
//     events <file>                     the key event log so far, one event a line
//     sounds <file>                     the DirectSound calls since the last sounds command
//     gdi_log <file>                    the GDI calls since the last gdi_log, one a line
//     texts <file>                      every string element's text (host/element_listing.h)
//     elements <file>                   every element: kind, shown, flags, value read
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/gauge_records.h"

namespace host {

struct ScenarioCommand {
    enum class Kind {
        set, set_int, update, click, drag, restart, reload, highlight, snapshot, events, texts, elements, sounds, gdi_log
    };
    Kind kind;
    int line;
    GAUGE_TOKEN token = 0;
    double value = 0;         // set
    std::int32_t low = 0;     // set_int
    std::uint32_t high = 0;   // set_int
    int count = 1;            // update; highlight id
    std::string gauge;        // click, drag, restart, reload: index or file name
    int x = 0, y = 0;         // click; drag: the press
    int x1 = 0, y1 = 0;       // drag: the end
    int steps = 1;            // drag
    FLAGS32 flags = MOUSE_LEFTSINGLE;
    std::filesystem::path file;  // snapshot, events, texts, elements, sounds, gdi_log
    int window = -1;          // snapshot: one window, or -1 for all
    bool hotspots = false;    // snapshot: outline every click area
};

// Reads and checks every line; throws InputError with file and line.
std::vector<ScenarioCommand> read_scenario(const std::filesystem::path& file);

}  // namespace host
