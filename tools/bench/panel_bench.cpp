// panel-bench: how long a panel's gauges take on the stand-in host, and how
// much memory panel-host holds while it runs them for a long flight.
//
// Figures, each the mean of many runs after a warm-up:
// - gauge logic per frame: one host frame (tick, every update routine and
//   through it every element callback), nothing drawn; against the host's
//   55 ms tick;
// - one full panel draw: every gauge's draw routine and the windows
//   composed, against a memcpy of as many pixels in the same run;
// - each HSI's and ADI's redraw: its update on the tick that redraws the
//   face, and its draw routine;
// - panel-host's peak resident memory after 1 and after 100 000 frames;
// - with the Windows files: the same gauge logic per frame run in the x86
//   emulator, and the guest instructions the gauges execute per host tick
//   (counted by the emulator, so the figure does not depend on this
//   machine).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/guest/machine.h"
#include "host/host.h"
#include "host/host_folder.h"
#include "host/panel_host/panel_file.h"
#include "host/panel_host/panel_runner.h"
#include "host/panel_host/scenario.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double host_tick_ms = 55.0;
constexpr int logic_frames = 2000;
constexpr int panel_draws = 40;
constexpr int memcpy_runs = 400;
// The glass displays redraw their face at least once every this many ticks.
constexpr int redraw_period = 3;
constexpr int glass_groups = 200;
constexpr int long_flight_frames = 100000;

constexpr const char* usage_text = R"(usage:
  panel-bench [--gauges DIR] [--windows-gauges DIR] [--host-folder DIR] PANEL_FILE [SCENARIO_FILE]

Times the panel's gauges on the stand-in host: gauge logic per frame, one
full panel draw against a memcpy of its pixels, the redraw of each gauge
whose file name ends in "hsi" or "adi"; then runs panel-host for 1 and for
100000 frames and prints its peak memory. A scenario, when given, is played
first to set the scene (its files go to a scratch folder). With
--windows-gauges, the panel's 32-bit Windows files run the same frames in the
x86 emulator: their time per frame, and the guest instructions a host tick.
)";

double elapsed_ms(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Something moves every frame, so no display can skip its work.
void fly(host::Host& host, int frame) {
    host.state().set(tok_heading, frame % 360);
    host.state().set(tok_pitch, (frame % 40) - 20);
    host.state().set(tok_bank, (frame % 60) - 30);
}

// The mean time of one host frame in ms, after a warm-up.
double frame_ms(host::Host& host) {
    host.update(logic_frames / 10);
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < logic_frames; ++frame) {
        fly(host, frame);
        host.update();
    }
    return elapsed_ms(start) / logic_frames;
}

double time_logic(host::Host& host) {
    const double ms = frame_ms(host);
    std::printf("  gauge logic per frame   %9.4f ms  (%.3f%% of the host's %.0f ms tick)\n", ms,
                100.0 * ms / host_tick_ms, host_tick_ms);
    return ms;
}

// The same frames with the panel's Windows files in the emulator, after the
// same scenario.
void time_windows_logic(const host::Panel& panel, const std::filesystem::path& windows_gauges_dir,
                        const std::vector<std::string>& files, const std::filesystem::path& scratch,
                        double native_frame_ms) {
    guest::Machine machine;
    host::Host host;
    host::PanelRunner runner(host, panel, windows_gauges_dir, true);
    if (files.size() > 1) runner.run(host::read_scenario(files[1]), files[1], scratch);
    const std::uint64_t before = machine.instructions();
    const double ms = frame_ms(host);
    const double per_tick =
        static_cast<double>(machine.instructions() - before) / (logic_frames + logic_frames / 10);
    std::printf("  Windows files emulated  %9.4f ms  per frame (%.1f times the native libraries' frame); %.0f guest "
                "instructions a tick\n",
                ms, ms / native_frame_ms, per_tick);
}

void time_panel_draw(const host::PanelRunner& runner) {
    cairo_surface_t* warm = runner.draw(-1);
    const std::size_t bytes =
        static_cast<std::size_t>(cairo_image_surface_get_stride(warm)) * cairo_image_surface_get_height(warm);
    const int width = cairo_image_surface_get_width(warm);
    const int height = cairo_image_surface_get_height(warm);

    Clock::time_point start = Clock::now();
    for (int i = 0; i < panel_draws; ++i) runner.draw(-1);
    const double draw_ms = elapsed_ms(start) / panel_draws;

    std::vector<unsigned char> from(bytes, 0x5A), to(bytes);
    start = Clock::now();
    for (int i = 0; i < memcpy_runs; ++i) {
        from[i % bytes] = static_cast<unsigned char>(i);
        std::memcpy(to.data(), from.data(), bytes);
    }
    const double copy_ms = elapsed_ms(start) / memcpy_runs;
    if (to[(memcpy_runs - 1) % bytes] != static_cast<unsigned char>(memcpy_runs - 1)) std::abort();
    std::printf("  full panel draw         %9.4f ms  (%dx%d pixels; %.1f times a memcpy of the same pixels, %.4f ms)\n",
                draw_ms, width, height, draw_ms / copy_ms, copy_ms);
}

bool is_glass(const std::string& file_name) {
    std::string lower = file_name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.ends_with("hsi") || lower.ends_with("adi");
}

// The update that redraws is the slowest of each run of redraw_period ticks.
void time_glass(host::Host& host, host::Gauge& gauge, const std::string& file_name) {
    double redraw_ms = 0, plot_ms = 0;
    for (int group = 0; group < glass_groups; ++group) {
        double slowest = 0;
        for (int t = 0; t < redraw_period; ++t) {
            fly(host, group * redraw_period + t);
            host.state().advance_tick();
            const Clock::time_point start = Clock::now();
            gauge.update();
            slowest = std::max(slowest, elapsed_ms(start));
        }
        redraw_ms += slowest;
        const Clock::time_point start = Clock::now();
        gauge.draw();
        plot_ms += elapsed_ms(start);
    }
    redraw_ms /= glass_groups;
    plot_ms /= glass_groups;
    std::printf("  %-22s %9.4f ms  (face redrawn in its update %.4f ms, draw routine %.4f ms)\n",
                (file_name + " redraw").c_str(), redraw_ms + plot_ms, redraw_ms, plot_ms);
}

// panel-host's peak resident set, in KiB, over a scenario of `frames`
// frames ending in a snapshot of every window.
long panel_host_peak_kib(const std::vector<std::string>& host_arguments, const std::filesystem::path& scratch,
                         int frames) {
    const std::filesystem::path scenario = scratch / ("frames_" + std::to_string(frames) + ".scenario");
    std::ofstream(scenario) << "update " << frames << "\nsnapshot frames_" << frames << ".png\n";
    std::vector<std::string> arguments = {PANEL_HOST, "--out", scratch.string(), "--registry",
                                          (scratch / "registry.reg").string()};
    arguments.insert(arguments.end(), host_arguments.begin(), host_arguments.end());
    arguments.push_back(scenario.string());
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, PANEL_HOST, nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + std::string(PANEL_HOST));
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("panel-host failed over " + std::to_string(frames) + " frames");
    return usage.ru_maxrss;
}

void measure_memory(const std::vector<std::string>& host_arguments, const std::filesystem::path& scratch) {
    const long one = panel_host_peak_kib(host_arguments, scratch, 1);
    const long many = panel_host_peak_kib(host_arguments, scratch, long_flight_frames);
    std::printf("  panel-host peak memory  %9.1f MiB after %d frames (%.1f MiB after 1)\n", many / 1024.0,
                long_flight_frames, one / 1024.0);
}

struct Options {
    std::filesystem::path gauges_dir = GAUGES_DIR;
    std::filesystem::path windows_gauges_dir;  // empty: no emulated figures
    std::filesystem::path host_folder;
    std::vector<std::string> files;
};

int bench(const Options& options) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("panel-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    ::setenv("GAUGE_REGISTRY_FILE", (scratch / "registry.reg").c_str(), 1);
    if (!options.host_folder.empty()) host::write_host_folder(options.host_folder);

    const host::Panel panel = host::read_panel(options.files[0]);
    std::printf("%s\n", options.files[0].c_str());
    double native_frame_ms = 0;
    {
        host::Host host;
        host::PanelRunner runner(host, panel, options.gauges_dir);
        if (options.files.size() > 1)
            runner.run(host::read_scenario(options.files[1]), options.files[1], scratch);
        native_frame_ms = time_logic(host);
        time_panel_draw(runner);
        for (const auto& gauge : host.gauges()) {
            const std::string file_name = gauge->path().stem().string();
            if (is_glass(file_name)) time_glass(host, dynamic_cast<host::Gauge&>(*gauge), file_name);
        }
    }
    if (!options.windows_gauges_dir.empty())
        time_windows_logic(panel, options.windows_gauges_dir, options.files, scratch, native_frame_ms);
    std::vector<std::string> host_arguments = {"--gauges", options.gauges_dir.string()};
    if (!options.host_folder.empty())
        host_arguments.insert(host_arguments.end(), {"--host-folder", options.host_folder.string()});
    host_arguments.push_back(options.files[0]);
    measure_memory(host_arguments, scratch);
    std::filesystem::remove_all(scratch);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::cout << usage_text;
            return 0;
        } else if (arg == "--gauges" && has_value) {
            options.gauges_dir = argv[++i];
        } else if (arg == "--host-folder" && has_value) {
            options.host_folder = argv[++i];
        } else if (arg == "--windows-gauges" && has_value) {
            options.windows_gauges_dir = argv[++i];
        } else if (arg.starts_with("-")) {
            std::cerr << "panel-bench: unknown option or missing value: " << arg << "\n" << usage_text;
            return 2;
        } else {
            options.files.push_back(arg);
        }
    }
    if (options.files.empty() || options.files.size() > 2) {
        std::cerr << usage_text;
        return 2;
    }
    try {
        return bench(options);
    } catch (const std::exception& error) {
        std::cerr << "panel-bench: " << error.what() << "\n";
        return 1;
    }
}
