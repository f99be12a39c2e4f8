// A panel scenario: one command a line, `#` starts a comment. The commands
// are the rows of scenario_verbs() (scenario_verbs.cpp): each its name, its
// usage as --help and the README show it, how its line reads and what it
// does to the running panel. Each command kind keeps its arguments in its
// own struct below.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frame/gauge_records.h"

namespace host {

class PanelRunner;
class ScenarioLine;

namespace scenario {

// set: a FLOAT64.
struct Set {
    GAUGE_TOKEN token = 0;
    double value = 0;
};

// set_int: an int32 in the low half, and the high half.
struct SetInt {
    GAUGE_TOKEN token = 0;
    std::int32_t low = 0;
    std::uint32_t high = 0;
};

// update: host frames.
struct Update {
    int frames = 1;
};

// click: a press at a point of the gauge's background.
struct Click {
    std::string gauge;  // index in the panel (0 = first gauge line) or file name
    int x = 0;
    int y = 0;
    FLAGS32 flags = MOUSE_LEFTSINGLE;
};

// drag: a left press at (x0, y0), then steps points evenly to (x1, y1).
struct Drag {
    std::string gauge;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int steps = 1;
};

// restart, reload: one appearance, or its library.
struct GaugeReference {
    std::string gauge;
};

// highlight: the string highlight selection shown, 0 for none.
struct Highlight {
    int id = 0;
};

// snapshot: every window top down, or one.
struct Snapshot {
    std::filesystem::path file;
    int window = -1;        // -1: all
    bool hotspots = false;  // outline every click area
};

// events, sounds, gdi_log, texts, elements: the file written.
struct OutputFile {
    std::filesystem::path file;
};

}  // namespace scenario

using ScenarioArguments = std::variant<scenario::Set, scenario::SetInt, scenario::Update, scenario::Click,
                                       scenario::Drag, scenario::GaugeReference, scenario::Highlight,
                                       scenario::Snapshot, scenario::OutputFile>;

// What a command acts on: the running panel, the folder that relative
// output files go into, and the command's own line, where its warnings
// point.
struct ScenarioPlay {
    PanelRunner& runner;
    std::filesystem::path out_dir;
    std::filesystem::path scenario_file;
    int line = 0;

    std::filesystem::path output(const std::filesystem::path& file) const {
        return file.is_absolute() ? file : out_dir / file;
    }
    // A note on stderr about something that runs but is likely a mistake.
    void warn(const std::string& what) const;
};

// One command of the vocabulary. read takes the words after the name (the
// caller refuses any left over); play throws std::runtime_error for a fault
// the run reports at the command's line.
struct ScenarioVerb {
    std::string_view name;
    std::string_view usage;  // as --help and the README's table show it
    std::string_view help;   // --help's lines beside the usage, '\n' between
    ScenarioArguments (*read)(ScenarioLine& line);
    void (*play)(const ScenarioPlay& play, const ScenarioArguments& arguments);
};

std::span<const ScenarioVerb> scenario_verbs();

// The commands as --help lists them.
std::string scenario_help();

struct ScenarioCommand {
    const ScenarioVerb* verb;
    int line;
    ScenarioArguments arguments;
};

// The gauge a command names (click, drag, restart, reload), else null.
const std::string* named_gauge(const ScenarioArguments& arguments);

// Reads and checks every line; throws InputError with file and line.
std::vector<ScenarioCommand> read_scenario(const std::filesystem::path& file);

}  // namespace host
