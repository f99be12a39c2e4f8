// The scenario's vocabulary: one row per command, with its name, its usage
// (the README's scenario table holds the same), the lines --help shows
// beside it, how the rest of its line reads and what it does to the running
// panel. The small read and play functions come first, in table order.
#include <cstdlib>
#include <cstdint>
#include <string>

#include "host/panel_host/gdi_log.h"
#include "host/host.h"
#include "host/input_error.h"
#include "host/panel_host/panel_runner.h"
#include "host/panel_host/scenario.h"
#include "host/panel_host/scenario_line.h"

namespace host {

namespace {

using namespace scenario;

// Accepts the whole int32 range, so points outside the gauge, including negative ones, pass
// reading.
int coordinate(ScenarioLine& in, const char* what) {
    return static_cast<int>(in.integer(what, INT32_MIN, INT32_MAX));
}

// Designated initializers run in order, so the token word is read before the value, matching the
// usage.
ScenarioArguments read_set(ScenarioLine& in) { return Set{.token = in.token(), .value = in.real("value")}; }

// std::get throws if the row's read built another alternative. Each row pairs a read with the play
// that expects its struct.
void play_set(const ScenarioPlay& p, const ScenarioArguments& a) {
    const auto& set = std::get<Set>(a);
    p.runner.host().state().set(set.token, set.value);
}

ScenarioArguments read_set_int(ScenarioLine& in) {
    // The low half accepts INT32_MIN..UINT32_MAX, so a signed value or an unsigned bit pattern
    // both work. For example 0xFFFFFFFF casts to -1.
    SetInt set{.token = in.token(), .low = static_cast<std::int32_t>(in.integer("low half", INT32_MIN, UINT32_MAX))};
    // The high half is optional and stays 0 when absent.
    if (in.more()) set.high = static_cast<std::uint32_t>(in.integer("high half", 0, UINT32_MAX));
    return set;
}

void play_set_int(const ScenarioPlay& p, const ScenarioArguments& a) {
    const auto& set = std::get<SetInt>(a);
    p.runner.host().state().set_int(set.token, set.low, set.high);
}

ScenarioArguments read_update(ScenarioLine& in) {
    Update update;
    // The count is optional and defaults to 1 from Update. 0 is accepted.
    if (in.more()) update.frames = static_cast<int>(in.integer("update count", 0, 1000000));
    return update;
}

void play_update(const ScenarioPlay& p, const ScenarioArguments& a) { p.runner.host().update(std::get<Update>(a).frames); }

ScenarioArguments read_click(ScenarioLine& in) {
    // The flags are optional and keep MOUSE_LEFTSINGLE when absent.
    Click click{.gauge = in.word("gauge"), .x = coordinate(in, "x"), .y = coordinate(in, "y")};
    if (in.more()) click.flags = in.flags();
    return click;
}

void play_click(const ScenarioPlay& p, const ScenarioArguments& a) {
    const auto& click = std::get<Click>(a);
    // press returns false when no click area is hit. That is only a warning, so the scenario keeps
    // running.
    if (!p.runner.gauge(click.gauge).press(click.x, click.y, click.flags))
        p.warn("the click at " + std::to_string(click.x) + "," + std::to_string(click.y) + " on " + click.gauge +
               " hits no click area");
}

ScenarioArguments read_drag(ScenarioLine& in) {
    Drag drag{.gauge = in.word("gauge"),
              .x0 = coordinate(in, "x0"),
              .y0 = coordinate(in, "y0"),
              .x1 = coordinate(in, "x1"),
              .y1 = coordinate(in, "y1")};
    // Steps range from 1 to GaugeBase::most_drag_steps and default to 1.
    if (in.more()) drag.steps = static_cast<int>(in.integer("drag steps", 1, GaugeBase::most_drag_steps));
    return drag;
}

void play_drag(const ScenarioPlay& p, const ScenarioArguments& a) {
    const auto& drag = std::get<Drag>(a);
    p.runner.gauge(drag.gauge).press_and_drag(drag.x0, drag.y0, drag.x1, drag.y1, drag.steps);
}

// restart and reload share this reader and differ only in their play.
ScenarioArguments read_gauge(ScenarioLine& in) { return GaugeReference{.gauge = in.word("gauge")}; }

void play_restart(const ScenarioPlay& p, const ScenarioArguments& a) {
    p.runner.restart(std::get<GaugeReference>(a).gauge);
}

void play_reload(const ScenarioPlay& p, const ScenarioArguments& a) {
    p.runner.reload(std::get<GaugeReference>(a).gauge);
}

ScenarioArguments read_highlight(ScenarioLine& in) {
    return Highlight{.id = static_cast<int>(in.integer("highlight id", 0, INT32_MAX))};
}

void play_highlight(const ScenarioPlay& p, const ScenarioArguments& a) {
    p.runner.host().set_highlight(std::get<Highlight>(a).id);
}

// A PNG file, then any of: a window number 0..99, hotspots.
ScenarioArguments read_snapshot(ScenarioLine& in) {
    Snapshot snapshot{.file = in.word("snapshot file")};
    // The comparison is case-sensitive, so "shot.PNG" is refused.
    if (snapshot.file.extension() != ".png")
        in.fail("snapshot writes PNG: its file must end in .png, not '" + cut_short(snapshot.file.string()) + "'");
    std::string option;
    // Options come in any order and may repeat. The last window number wins, and hotspots only
    // sets a flag.
    while (in.next(option)) {
        if (option == "hotspots") {
            snapshot.hotspots = true;
            continue;
        }
        char* end = nullptr;
        // Base 10 only and the whole word must be used, so "0x5" fails at the 'x'. Without a
        // number, window stays -1, meaning every window.
        const long window = std::strtol(option.c_str(), &end, 10);
        if (*end != '\0' || window < 0 || window > 99) in.fail("bad snapshot option '" + cut_short(option) + "' (a window number 0 to 99, or hotspots)");
        snapshot.window = static_cast<int>(window);
    }
    return snapshot;
}

void play_snapshot(const ScenarioPlay& p, const ScenarioArguments& a) {
    const auto& snapshot = std::get<Snapshot>(a);
    // output puts a relative file under out_dir and leaves an absolute one as it is.
    p.runner.snapshot(p.output(snapshot.file), snapshot.window, snapshot.hotspots);
}

// These five readers differ only in the word the missing-argument message names.
ScenarioArguments read_events(ScenarioLine& in) { return OutputFile{.file = in.word("events file")}; }
ScenarioArguments read_sounds(ScenarioLine& in) { return OutputFile{.file = in.word("sounds file")}; }
ScenarioArguments read_gdi_log(ScenarioLine& in) { return OutputFile{.file = in.word("gdi_log file")}; }
ScenarioArguments read_texts(ScenarioLine& in) { return OutputFile{.file = in.word("texts file")}; }
ScenarioArguments read_elements(ScenarioLine& in) { return OutputFile{.file = in.word("elements file")}; }

void play_events(const ScenarioPlay& p, const ScenarioArguments& a) {
    p.runner.write_events(p.output(std::get<OutputFile>(a).file));
}

void play_sounds(const ScenarioPlay& p, const ScenarioArguments& a) {
    p.runner.write_sounds(p.output(std::get<OutputFile>(a).file));
}

void play_gdi_log(const ScenarioPlay& p, const ScenarioArguments& a) {
    // Unlike the other outputs, this goes through the free function write_gdi_log, not the runner.
    write_gdi_log(p.output(std::get<OutputFile>(a).file));
}

void play_texts(const ScenarioPlay& p, const ScenarioArguments& a) {
    p.runner.write_texts(p.output(std::get<OutputFile>(a).file));
}

void play_elements(const ScenarioPlay& p, const ScenarioArguments& a) {
    p.runner.write_elements(p.output(std::get<OutputFile>(a).file));
}

// Row order is the --help order. read_scenario takes the first row whose name matches, so names
// must differ.
constexpr ScenarioVerb verbs[] = {
    {.name = "set",
     .usage = "set <token> <value>",
     .help = "token by name (tok_ optional) or number 1..354",
     .read = read_set,
     .play = play_set},
    {.name = "set_int",
     .usage = "set_int <token> <low> [high]",
     .help = "int32 low half and high half (0x... allowed)",
     .read = read_set_int,
     .play = play_set_int},
    {.name = "update",
     .usage = "update [N]",
     .help = "N host frames: tick counter + 1, every gauge updated",
     .read = read_update,
     .play = play_update},
    {.name = "click",
     .usage = "click <gauge> <x> <y> [left|right|FLAGS]",
     .help = "gauge: index of its gauge line in the panel (0 first)\n"
             "or file name; x, y in the gauge's background pixels",
     .read = read_click,
     .play = play_click},
    {.name = "drag",
     .usage = "drag <gauge> <x0> <y0> <x1> <y1> [steps]",
     .help = "a left press at x0,y0 hit-tested like a click, then\n"
             "steps points (default 1, at most 1000) evenly to\n"
             "x1,y1, each delivered with the drag flag to the\n"
             "rectangle the press hit, wherever the point lies",
     .read = read_drag,
     .play = play_drag},
    {.name = "restart",
     .usage = "restart <gauge>",
     .help = "kill, install and initialize that appearance again,\n"
             "the library staying loaded (its state kept)",
     .read = read_gauge,
     .play = play_restart},
    {.name = "reload",
     .usage = "reload <gauge>",
     .help = "kill, unload, load and start the library again (every\n"
             "appearance of it): state as at the library's load",
     .read = read_gauge,
     .play = play_reload},
    {.name = "highlight",
     .usage = "highlight <id>",
     .help = "string highlight selection shown (0: none)",
     .read = read_highlight,
     .play = play_highlight},
    {.name = "snapshot",
     .usage = "snapshot <file.png> [window] [hotspots]",
     .help = "every window (or one) with its gauges drawn;\n"
             "hotspots outlines every click area in magenta",
     .read = read_snapshot,
     .play = play_snapshot},
    {.name = "events",
     .usage = "events <file>",
     .help = "key events so far: number, name, value per line\n"
             "(past 100000 the oldest dropped, and counted)",
     .read = read_events,
     .play = play_events},
    {.name = "sounds",
     .usage = "sounds <file>",
     .help = "DirectSound calls since the last sounds command, one a\n"
             "line: gauge file, call(arguments) = result",
     .read = read_sounds,
     .play = play_sounds},
    {.name = "gdi_log",
     .usage = "gdi_log <file>",
     .help = "GDI calls since the last gdi_log, one a line: gauge\n"
             "file, call, arguments (objects by kind and colour,\n"
             "texts quoted) -> result",
     .read = read_gdi_log,
     .play = play_gdi_log},
    {.name = "texts",
     .usage = "texts <file>",
     .help = "one line per string element of every appearance, in\n"
             "panel order then element pre-order:\n"
             "<gauge file> <n> \"<text>\" (n counts its strings from 0;\n"
             "bytes outside printable ASCII as \\xNN)",
     .read = read_texts,
     .play = play_texts},
    {.name = "elements",
     .usage = "elements <file>",
     .help = "one line per element, same order: <gauge file> <n>\n"
             "<kind> shown|hidden <flags hex> <value> (n counts all\n"
             "its elements, the root 0; value as last read: a\n"
             "needle's value, an icon's picture, a slider's or moving\n"
             "image's x y, a sprite's x y rotation; - otherwise)",
     .read = read_elements,
     .play = play_elements},
};

// --help's column for the lines beside each usage.
constexpr std::size_t help_column = 34;

}  // namespace

// The span views a static constexpr array, so the verb pointers kept in ScenarioCommand stay valid
// for the whole run.
std::span<const ScenarioVerb> scenario_verbs() { return verbs; }

// Each usage two spaces in, its help lines at help_column: the first beside
// the usage where it fits, else on the next line.
std::string scenario_help() {
    std::string out;
    for (const ScenarioVerb& verb : verbs) {
        std::string line = "  " + std::string(verb.usage);
        // A usage of help_column characters or more, counting the two-space indent, gets a line of
        // its own. For example "  drag <gauge> <x0> <y0> <x1> <y1> [steps]" is 42 characters, so
        // drag's help starts on the next line. "  set <token> <value>" is 21 characters, so set's
        // help sits beside it.
        if (line.size() >= help_column) {
            out += line + '\n';
            line.clear();
        }
        std::string_view help = verb.help;
        while (!help.empty()) {
            const std::size_t newline = help.find('\n');
            // resize pads with spaces to the column. The check above keeps the usage shorter than
            // the column, so resize never cuts it. Lines after the first are all padding.
            line.resize(help_column, ' ');
            out += line + std::string(help.substr(0, newline)) + '\n';
            line.clear();
            // Once no newline remains the whole rest has been written, so help empties and the
            // loop ends.
            help = newline == std::string_view::npos ? std::string_view() : help.substr(newline + 1);
        }
    }
    return out;
}

}  // namespace host
