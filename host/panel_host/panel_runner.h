// Runs a panel: loads each gauge library the panel names once, and starts
// each appearance (panel line) of it with its own install and initialize;
// plays a scenario against them, and draws snapshots of the windows with
// every appearance at its place, all appearances of a library showing its
// one element runtime.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/cairo_picture.h"
#include "host/host.h"
#include "host/panel_host/panel_file.h"
#include "host/panel_host/scenario.h"

namespace host {

// A gauge file named in a panel, or on the command line: <dir>/<name>.gau.
std::filesystem::path gauge_file(const std::filesystem::path& gauges_dir, const std::string& file_name);

class PanelRunner {
public:
    // Throws InputError at the panel line of a gauge that cannot be loaded.
    // With windows_gauges the files are 32-bit Windows libraries, run in the
    // emulated machine that must be running.
    PanelRunner(Host& host, const Panel& panel, const std::filesystem::path& gauges_dir, bool windows_gauges = false);

    // Relative files of snapshot and events commands go into out_dir.
    // Throws InputError at the scenario line that fails.
    void run(const std::vector<ScenarioCommand>& commands, const std::filesystem::path& scenario_file,
             const std::filesystem::path& out_dir);

    // What the scenario's commands act on (scenario_verbs.cpp). A gauge is
    // named by its panel line's index or its file name; GaugeError when the
    // panel has none such.
    Host& host() { return host_; }
    GaugeBase& gauge(const std::string& reference);
    // Kill, install and initialize the appearance again, the library
    // staying loaded.
    void restart(const std::string& reference);
    // The library goes and comes back: every appearance of it is killed by
    // the unload and started again, in panel order, on the fresh load.
    void reload(const std::string& reference);

    // Every gauge drawn, then a picture (ARGB32) of the whole panel (window
    // -1): each window at its position, those without one stacked top down
    // below the others, panel grey between them; or of one window alone.
    // Each appearance at its place; hotspots outlines every child box of
    // each registered mouse list. The picture is the runner's, kept and
    // drawn over by the next draw.
    _cairo_surface* draw(int window, bool hotspots = false) const;
    // The same picture written to a PNG file.
    void snapshot(const std::filesystem::path& png, int window, bool hotspots = false) const;
    void write_events(const std::filesystem::path& file) const;
    // The DirectSound calls since the last call, one a line; they are
    // then forgotten.
    void write_sounds(const std::filesystem::path& file) const;
    // Every appearance's listing, in panel order (host/element_listing.h).
    void write_texts(const std::filesystem::path& file) const;
    void write_elements(const std::filesystem::path& file) const;

private:
    struct Appearance {
        const PanelGauge* place;
        std::size_t window;
        GaugeBase* gauge;
    };
    Appearance* find_appearance(const std::string& reference);
    // Notes on stderr, at the panel file's lines, about gauges past their
    // window's edges and windows over one another.
    void warn_about_layout() const;
    Appearance& appearance(const std::string& reference);

    Host& host_;
    const Panel& panel_;
    std::vector<Appearance> appearances_;  // in panel order
    // A panel is drawn many times a run at one size: its picture's memory
    // is taken once.
    mutable CairoPicture picture_;
};

}  // namespace host
