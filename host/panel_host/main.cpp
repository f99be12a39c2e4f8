// panel-host: runs gauge libraries on the stand-in host from a panel file
// and a scenario, or dumps one gauge's records as JSON.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/panel_host/gdi_log.h"
#include "host/guest/machine.h"
#include "host/host.h"
#include "host/host_windows.h"
#include "host/host_folder.h"
#include "host/panel_host/panel_file.h"
#include "host/panel_host/panel_runner.h"
#include "host/record_dump.h"
#include "host/panel_host/scenario.h"

namespace {

// --help: this, the scenario commands, then usage_tail.
constexpr const char* usage_head = R"(usage:
  panel-host [--gauges DIR | --windows-gauges DIR [--fpu-control-word WORD]]
             [--out DIR] [--registry FILE] [--host-folder DIR]
             [--host-windows WINDOWS] [--image-bits 8|16] PANEL_FILE SCENARIO_FILE
  panel-host [--gauges DIR] --dump-records GAUGE
  panel-host --help

Runs the gauge libraries a panel file names on the stand-in host and plays a
scenario against them; writes PNG snapshots and the key event log.

  --gauges DIR          folder of the gauge libraries (default: )" GAUGES_DIR R"()
  --windows-gauges DIR  folder of the 32-bit Windows .gau files to run instead, on
                        the same host in an x86 emulator (a Pentium's instructions
                        only; a fault names the gauge, address and instruction)
  --fpu-control-word WORD
                        the x87 control word the host leaves before every call into
                        a Windows gauge: 0x027F (default: 53-bit precision) or
                        0x007F (24-bit, as a Direct3D host may leave it)
  --out DIR             folder for relative snapshot and log files (default: .)
  --host-windows none|"CLASS=TITLE;CLASS=TITLE..."
                        the top-level windows the gauges' window searches find
                        (default: the host's main window, FS98MAIN=Microsoft
                        Flight Simulator 2000); logs name a window by its title
  --registry FILE       the stand-in registry's file, a REGEDIT4 .reg text holding
                        HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE (default:
                        $GAUGE_REGISTRY_FILE, else $XDG_STATE_HOME or ~/.local/state,
                        then quorvane-gauges/registry.reg)
  --host-folder DIR     the host's folder: written (absolute) before the gauges load
                        as the REG_SZ "Path" under HKEY_LOCAL_MACHINE
                        "SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\7.0"
  --image-bits 8|16     the host's image format for canvas elements: 8 bits per
                        pixel (default) or 16 (X1R5G5B5)
  --dump-records GAUGE  load GAUGE (a path, or a file name in the gauges folder,
                        .gau optional), install it, and print its header,
                        element tree and mouse list as JSON (see host/record_dump.h)

Panel file (INI style; one mm of size_mm is one pixel):
  [Window Titles]
  Window00=Main panel
  [Window00]
  size_mm=800,600
  position=0
  gauge00=QZV_Varnel.rpm.1, 10, 20          file name, x, y
  gauge01=QZV_Varnel.map.1, 300, 20, 141    ... and width (scales the gauge)

Each panel line is an appearance: its install and initialize (and at the end
its kill) are called; a library named twice is loaded once (its static state
shared) and its element runtime made at the first install, freed at the last
kill, shown by every appearance. A line without a width draws the gauge at
its header's size_x_mm. Scenario, one command a line, # starts a comment:
)";

// Printed after scenario_help(), so --help reads head, scenario commands, tail. The status 2 comes
// from usage_error and the status 1 from main's catch.
constexpr const char* usage_tail = R"(
Numbers are decimal (08 is eight), hexadecimal after 0x. Every token name, its
number and the unit the gauges read it in: the README, "Tokens a scenario can
set".

Warnings (file:line: warning: ...) on stderr, the exit status unchanged: a
gauge reaching past its window, placed windows overlapping, a click that hits
no click area.

Exit status: 0 on success; 1 on a bad panel or scenario line, a gauge library
that cannot be loaded (a cut-off one too), a gauge that fails or an output
file that cannot be written whole (the message names the file and line); 2
on bad command-line arguments.
)";

// Filled by main's argument loop, where a repeated option overwrites the earlier value. For
// example, "--windows-gauges B --gauges A" leaves gauges_dir A with windows_gauges still true.
struct Options {
    std::filesystem::path gauges_dir = GAUGES_DIR;
    bool windows_gauges = false;
    // Whether this may be given is checked only after every argument is read, so the order of the
    // two flags does not matter.
    std::optional<std::uint16_t> fpu_control_word;  // given: only with windows_gauges
    std::filesystem::path out_dir = ".";
    std::string dump_gauge;
    // Empty when the option is not given; run_panel then leaves the platform's windows as they
    // are.
    std::optional<std::vector<platform::Window>> host_windows;
    // Empty means no override: main sets GAUGE_REGISTRY_FILE only when this is non-empty.
    std::filesystem::path registry_file;
    std::filesystem::path host_folder;
    std::int32_t image_format = HOST_IMAGE_8BPP;
    // Positional arguments in command-line order; a panel run needs files[0] as the panel and
    // files[1] as the scenario.
    std::vector<std::string> files;
};

// Always returns 2, the exit status for bad command-line arguments, so a caller can return it
// directly.
int usage_error(const std::string& what) {
    std::cerr << "panel-host: " << what << "\n(see panel-host --help)\n";
    return 2;
}

int dump_records(const Options& options) {
    const std::filesystem::path given = options.dump_gauge;
    // A path with a directory part, such as "./x.gau", is used as given. A bare name such as "x"
    // or "x.gau" is resolved by gauge_file in gauges_dir.
    const std::filesystem::path file =
        given.has_parent_path() ? given : host::gauge_file(options.gauges_dir, options.dump_gauge);
    host::Host host;
    host::Gauge& gauge = host.load(file);
    // Install runs before the dump, so the JSON shows the records after install.
    gauge.install();
    std::cout << host::dump_records_json(gauge);
    return 0;
}

// main calls this only with exactly two files. Any exception thrown here reaches main's catch and
// gives status 1.
int run_panel(const Options& options) {
    // Both files are read before the emulator, output folder or host exist, so a bad panel or
    // scenario line fails before any gauge loads.
    const host::Panel panel = host::read_panel(options.files[0]);
    const std::vector<host::ScenarioCommand> commands = host::read_scenario(options.files[1]);
    // Started before the host and its gauges exist, so the log also covers the gauges' loading.
    host::start_gdi_log(commands);
    // The emulated machine outlives the host, which unloads its libraries.
    std::optional<guest::Machine> machine;
    // Without --fpu-control-word the machine gets 0x027F. Native runs make no machine.
    if (options.windows_gauges) machine.emplace(options.fpu_control_word.value_or(0x027F));
    std::error_code error;
    // The error_code form reports failure without throwing and treats a folder that already exists
    // as no error; a real failure is rethrown with the folder's name.
    std::filesystem::create_directories(options.out_dir, error);
    if (error) throw std::runtime_error("cannot make the output folder " + options.out_dir.string() + ": " + error.message());
    host::Host host;
    if (options.host_windows) platform::set_windows(*options.host_windows);
    // Only the pixel format comes from the command line; rows get no padding and the display size
    // list is empty.
    host.set_image_options({.format = options.image_format, .row_padding = 0, .display_sizes = {}});
    host::PanelRunner runner(host, panel, options.gauges_dir, options.windows_gauges);
    runner.run(commands, options.files[1], options.out_dir);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but is the last argument skips its branch and is reported
        // as "unknown option or missing value", so "panel-host --out" exits with 2.
        const bool has_value = i + 1 < argc;
        // Help returns at once: arguments after it are never checked, but a bad one before it has
        // already returned 2.
        if (arg == "--help" || arg == "-h") {
            std::cout << usage_head << host::scenario_help() << usage_tail;
            return 0;
        } else if (arg == "--gauges" && has_value) {
            options.gauges_dir = argv[++i];
        } else if (arg == "--windows-gauges" && has_value) {
            options.gauges_dir = argv[++i];
            options.windows_gauges = true;
        } else if (arg == "--fpu-control-word" && has_value) {
            const std::string word = argv[++i];
            // Only these exact spellings are accepted ("0x27F" or "0x027f" are refused). stoul
            // with base 16 takes the 0x prefix, so "0x027F" becomes 0x27F.
            if (word != "0x027F" && word != "0x007F")
                return usage_error("--fpu-control-word takes 0x027F or 0x007F, not " + word);
            options.fpu_control_word = static_cast<std::uint16_t>(std::stoul(word, nullptr, 16));
        } else if (arg == "--out" && has_value) {
            options.out_dir = argv[++i];
        } else if (arg == "--host-windows" && has_value) {
            // Only invalid_argument from the parser becomes a usage error with status 2.
            try {
                options.host_windows = host::parse_host_windows(argv[++i]);
            } catch (const std::invalid_argument& error) {
                return usage_error(std::string("--host-windows: ") + error.what());
            }
        } else if (arg == "--registry" && has_value) {
            options.registry_file = argv[++i];
        } else if (arg == "--host-folder" && has_value) {
            options.host_folder = argv[++i];
        } else if (arg == "--image-bits" && has_value) {
            const std::string bits = argv[++i];
            if (bits != "8" && bits != "16") return usage_error("--image-bits takes 8 or 16, not " + bits);
            // "8" gives HOST_IMAGE_8BPP and "16" gives host_image_16bpp; other values were refused
            // just above.
            options.image_format = bits == "8" ? HOST_IMAGE_8BPP : host::host_image_16bpp;
        } else if (arg == "--dump-records" && has_value) {
            options.dump_gauge = argv[++i];
        } else if (arg.starts_with("-")) {
            return usage_error("unknown option or missing value: " + arg);
        } else {
            options.files.push_back(arg);
        }
    }
    // Checked after the loop so that the flag's position relative to --windows-gauges does not
    // matter.
    if (options.fpu_control_word && !options.windows_gauges)
        return usage_error("--fpu-control-word is the host's word for Windows gauges: give --windows-gauges too");
    // The registry file is named for the gauges' registry calls; the host
    // folder is there before any gauge loads.
    if (!options.registry_file.empty()) ::setenv("GAUGE_REGISTRY_FILE", options.registry_file.c_str(), 1);
    try {
        // Runs before the dump and file-count checks, so a run that then exits with 2 has still
        // written the host folder.
        if (!options.host_folder.empty()) host::write_host_folder(options.host_folder);
        // Dump mode comes first: panel or scenario files and --windows-gauges are refused with it
        // rather than ignored.
        if (!options.dump_gauge.empty()) {
            if (!options.files.empty()) return usage_error("--dump-records takes no panel or scenario file");
            if (options.windows_gauges) return usage_error("--dump-records reads a native library, not --windows-gauges");
            return dump_records(options);
        }
        if (options.files.size() != 2) return usage_error("expected a panel file and a scenario file");
        return run_panel(options);
    } catch (const std::exception& error) {
        std::cerr << "panel-host: " << error.what() << "\n";
        return 1;
    }
}
