// Playing scenarios against a panel and drawing its windows.
#include "host/panel_host/panel_runner.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>

#include "host/guest_access.h"
#include "host/input_error.h"
#include "host/names.h"
#include "host/output_file.h"
#include "platform/log_text.h"
#include "platform/direct_sound_testing.h"

namespace host {

// Names read from a panel file arrive without `.gau`, while a name given on the command line may
// carry it; both end up as one file name.
std::filesystem::path gauge_file(const std::filesystem::path& gauges_dir, const std::string& file_name) {
    const std::string name = file_name.ends_with(".gau") ? file_name : file_name + ".gau";
    return gauges_dir / name;
}

PanelRunner::PanelRunner(Host& host, const Panel& panel, const std::filesystem::path& gauges_dir, bool windows_gauges)
    : host_(host), panel_(panel) {
    const auto load = [&](const std::filesystem::path& file) -> GaugeBase& {
        if (windows_gauges) return host.load_windows(file);
        return host.load(file);
    };
    // Keyed by file name, so a library named on several lines is loaded once and every one of
    // those lines shares its GaugeBase.
    std::map<std::string, GaugeBase*> loaded;
    for (std::size_t w = 0; w < panel.windows.size(); ++w) {
        for (const PanelGauge& place : panel.windows[w].gauges) {
            // A reference into the map entry, so the pointer stored after loading is what later
            // lines of the same file find.
            GaugeBase*& gauge = loaded[place.file_name];
            try {
                if (gauge == nullptr) gauge = &load(gauge_file(gauges_dir, place.file_name));
                // start runs for every appearance, including those after the first that share an
                // already-loaded library.
                gauge->start();
            } catch (const std::runtime_error& error) {
                // Load and start failures are reported at the panel line that named the gauge.
                throw InputError(panel.file, place.line, error.what());
            }
            // place points into the Panel held by reference, so that Panel must outlive the runner
            // and keep its windows and gauges unchanged.
            appearances_.push_back({.place = &place, .window = w, .gauge = gauge});
        }
    }
    // Runs after every gauge has loaded, because the checks need each gauge's own width and
    // height.
    warn_about_layout();
}

// A reference made only of digits is an index into appearances_, counted in panel order across
// windows. An index out of range gives null and is never tried as a name. Anything else loses
// `.gau` and matches the first appearance with that file name. Example: `1` is the panel's second
// gauge line.
PanelRunner::Appearance* PanelRunner::find_appearance(const std::string& reference) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(reference.data(), reference.data() + reference.size(), index);
    if (error == std::errc() && end == reference.data() + reference.size())
        return index < appearances_.size() ? &appearances_[index] : nullptr;
    const std::string name = reference.ends_with(".gau") ? reference.substr(0, reference.size() - 4) : reference;
    for (Appearance& appearance : appearances_)
        if (appearance.place->file_name == name) return &appearance;
    return nullptr;
}

PanelRunner::Appearance& PanelRunner::appearance(const std::string& reference) {
    Appearance* found = find_appearance(reference);
    if (found == nullptr) throw GaugeError("no gauge '" + cut_short(reference) + "' on the panel");
    return *found;
}

GaugeBase& PanelRunner::gauge(const std::string& reference) { return *appearance(reference).gauge; }

void PanelRunner::restart(const std::string& reference) {
    // The kill and start act on the GaugeBase this appearance points to, which every appearance of
    // the same file shares.
    GaugeBase& library = *appearance(reference).gauge;
    library.kill();
    library.start();
}

void PanelRunner::reload(const std::string& reference) {
    GaugeBase* old = appearance(reference).gauge;
    // Every appearance still pointing at the old library is moved to the fresh one, which is
    // started once for each of them.
    GaugeBase* fresh = &host_.reload(*old);
    for (Appearance& a : appearances_) {
        if (a.gauge != old) continue;
        a.gauge = fresh;
        fresh->start();
    }
}

void PanelRunner::run(const std::vector<ScenarioCommand>& commands, const std::filesystem::path& scenario_file,
                      const std::filesystem::path& out_dir) {
    // Every gauge reference is checked before anything runs.
    for (const ScenarioCommand& c : commands)
        if (const std::string* gauge = named_gauge(c.arguments); gauge != nullptr && find_appearance(*gauge) == nullptr)
            throw InputError(scenario_file, c.line, "no gauge '" + cut_short(*gauge) + "' on the panel");
    for (const ScenarioCommand& c : commands) {
        try {
            c.verb->play({.runner = *this, .out_dir = out_dir, .scenario_file = scenario_file, .line = c.line},
                         c.arguments);
        } catch (const InputError&) {
            throw;
        } catch (const std::runtime_error& error) {
            throw InputError(scenario_file, c.line, error.what());
        }
    }
}

namespace {

// A line's width, else the gauge header's size_x_mm (one mm a pixel), else
// the background's own width.
double drawn_width(const PanelGauge& place, const GaugeBase& gauge) {
    // Example: a gauge whose background is 200 wide with no line width and no size_x_mm is drawn
    // 200 wide.
    if (place.width) return *place.width;
    const std::int32_t size_x_mm = gauge.size_x_mm();
    return size_x_mm > 0 ? size_x_mm : gauge.width();
}

// Between and beside the windows of a whole-panel picture: a neutral grey,
// like the panel's own face.
constexpr std::uint32_t panel_grey = 0x505050;

void set_colour(cairo_t* cr, std::uint32_t rgb) {
    // Each byte scales to 0..1. Example: panel_grey 0x505050 gives 80/255, about 0.31, on each
    // channel.
    cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The click areas of a gauge's mouse list, outlined in magenta over it.
void outline_hotspots(cairo_t* cr, const GaugeBase& gauge) {
    const std::vector<MouseBox> boxes = gauge.hotspots();
    if (boxes.empty()) return;
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1.0, 0.0, 1.0, 0.8);
    cairo_set_line_width(cr, 1.0);
    for (const MouseBox& r : boxes) {
        // The half-pixel offset and one-pixel shrink put the 1-pixel stroke on pixel centres
        // inside the box. The call runs under the gauge's translate and scale, so the boxes are in
        // gauge pixels.
        cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1.0, r.h - 1.0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

// A panel that loads but is likely not what was meant: a gauge reaching
// past its window's edge (cut off in every picture), or placed windows
// over one another.
void PanelRunner::warn_about_layout() const {
    const auto warn = [&](int line, const std::string& what) {
        std::cerr << at_line(panel_.file, line, "warning: " + what) << '\n';
    };
    for (const Appearance& a : appearances_) {
        const PanelWindow& window = panel_.windows[a.window];
        // A gauge reporting no width is skipped, since its height below would divide by zero.
        if (a.gauge->width() <= 0) continue;
        const double width = drawn_width(*a.place, *a.gauge);
        // Height keeps the gauge's aspect ratio. Example: a 200x100 gauge drawn 141 wide is 70.5
        // high, printed as 71 by lround.
        const double height = width * a.gauge->height() / a.gauge->width();
        if (a.place->x < 0 || a.place->y < 0 || a.place->x + width > window.width || a.place->y + height > window.height)
            warn(a.place->line, a.place->file_name + " (" + std::to_string(std::lround(width)) + " x " +
                                    std::to_string(std::lround(height)) + " at " + std::to_string(a.place->x) + "," +
                                    std::to_string(a.place->y) + ") reaches past its window [" + window.section + "] (" +
                                    std::to_string(window.width) + " x " + std::to_string(window.height) + ")");
    }
    const auto& windows = panel_.windows;
    // Each pair is compared once and the warning goes to the later window's line. Edges that only
    // touch count as apart.
    for (std::size_t later = 0; later < windows.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const PanelWindow& a = windows[earlier];
            const PanelWindow& b = windows[later];
            // Windows without a position stack below every positioned one, so only positioned
            // pairs can overlap.
            if (!a.position || !b.position) continue;
            const bool apart = b.position->first >= a.position->first + a.width ||
                               a.position->first >= b.position->first + b.width ||
                               b.position->second >= a.position->second + a.height ||
                               a.position->second >= b.position->second + b.height;
            if (!apart) warn(b.line, "[" + b.section + "] overlaps [" + a.section + "] in the picture of the whole panel");
        }
    }
}

_cairo_surface* PanelRunner::draw(int window, bool hotspots) const {
    // A negative window means the whole panel, so only indexes past the end are refused.
    if (window >= static_cast<int>(panel_.windows.size()))
        throw GaugeError("the panel has no window " + std::to_string(window));
    // Each library draws once; its appearances share the picture.
    std::vector<GaugeBase*> drawn;
    for (const Appearance& a : appearances_) {
        // Each library draws once even when it appears on several lines, since its appearances
        // share one picture.
        if (std::find(drawn.begin(), drawn.end(), a.gauge) != drawn.end()) continue;
        a.gauge->draw();
        drawn.push_back(a.gauge);
    }

    std::vector<std::size_t> shown;
    for (std::size_t w = 0; w < panel_.windows.size(); ++w)
        if (window < 0 || w == static_cast<std::size_t>(window)) shown.push_back(w);
    const std::vector<WindowCorner> corners = window_corners(panel_, shown, window < 0);
    int width = 0, height = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // The picture's size is the farthest right and bottom edge of the windows shown.
        width = std::max(width, corners[k].x + panel_.windows[shown[k]].width);
        height = std::max(height, corners[k].y + panel_.windows[shown[k]].height);
    }
    if (std::max(width, height) > largest_picture)
        throw GaugeError("the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels; the host draws at most " + std::to_string(largest_picture) + " either way");
    // A new surface is made only when the size differs from the kept one, so repeated draws at one
    // size reuse its memory.
    if (picture_ == nullptr || cairo_image_surface_get_width(picture_.get()) != width ||
        cairo_image_surface_get_height(picture_.get()) != height)
        picture_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Panel grey over the whole picture, so nothing of the last draw shows,
    // then each window's background over its box.
    cairo_t* cr = cairo_create(picture_.get());
    set_colour(cr, panel_grey);
    // The grey covers the whole kept surface, so nothing from the last draw shows through between
    // windows.
    cairo_paint(cr);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::size_t w = shown[k];
        const PanelWindow& pw = panel_.windows[w];
        const WindowCorner corner = corners[k];
        cairo_save(cr);
        cairo_rectangle(cr, corner.x, corner.y, pw.width, pw.height);
        // The clip cuts off any gauge reaching past its window's edge, in the same way the layout
        // warning describes.
        cairo_clip(cr);
        set_colour(cr, pw.background);
        cairo_paint(cr);
        for (const Appearance& a : appearances_) {
            // A gauge with no surface leaves its place showing only the window background.
            if (a.window != w || a.gauge->surface() == nullptr) continue;
            // Example: a line width of 141 over a gauge 200 wide gives a scale of 0.705, applied
            // to both directions.
            const double scale = drawn_width(*a.place, *a.gauge) / a.gauge->width();
            cairo_save(cr);
            // Translating before scaling keeps the place's x,y in panel pixels, while the gauge's
            // own pixels are scaled.
            cairo_translate(cr, corner.x + a.place->x, corner.y + a.place->y);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, a.gauge->surface(), 0, 0);
            cairo_paint(cr);
            if (hotspots) outline_hotspots(cr, *a.gauge);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Flushing finishes cairo's drawing before callers read the surface's pixels.
    cairo_surface_flush(picture_.get());
    return picture_.get();
}

namespace {

cairo_status_t write_to_stream(void* stream, const unsigned char* data, unsigned int length) {
    auto& out = *static_cast<std::ostream*>(stream);
    out.write(reinterpret_cast<const char*>(data), length);
    // A failed stream is turned into CAIRO_STATUS_WRITE_ERROR, so cairo stops writing.
    return out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

void PanelRunner::snapshot(const std::filesystem::path& png, int window, bool hotspots) const {
    _cairo_surface* picture = draw(window, hotspots);
    write_output_file(png, [&](std::ostream& out) {
        const cairo_status_t status = cairo_surface_write_to_png_stream(picture, write_to_stream, &out);
        // The GaugeError is thrown only while the stream is still good; when the stream itself
        // failed, its state is left as it is.
        if (status != CAIRO_STATUS_SUCCESS && out)
            throw GaugeError("cannot write " + png.string() + ": " + cairo_status_to_string(status));
    });
}

void PanelRunner::write_events(const std::filesystem::path& file) const {
    write_output_file(file, [&](std::ostream& out) {
        out << "# key events in the order the host received them: number, name, value\n";
        // Written only when the host dropped events, as a count of how many are missing before the
        // first line.
        if (const std::size_t dropped = host_.dropped_key_events())
            out << "# " << dropped << " earlier events not kept\n";
        for (const SentEvent& event : host_.key_events()) {
            const std::string name = event_name(event.event);
            // An event with no known name prints `-`, so every line keeps three fields.
            out << platform::hex(event.event) << ' ' << (name.empty() ? "-" : name) << ' ' << event.value << '\n';
        }
    });
}

void PanelRunner::write_sounds(const std::filesystem::path& file) const {
    write_output_file(file, [](std::ostream& out) {
        out << "# DirectSound calls since the last sounds command: gauge file, call(arguments) = result\n";
        for (const platform::direct_sound_testing::Call& call : platform::direct_sound_testing::take_calls())
            out << call.line() << '\n';
    });
}

void PanelRunner::write_texts(const std::filesystem::path& file) const {
    write_output_file(file, [&](std::ostream& out) {
        // A library on several lines is listed once for each of them, each labelled with its
        // line's file name, in panel order.
        for (const Appearance& a : appearances_) a.gauge->list_texts(out, a.place->file_name);
    });
}

void PanelRunner::write_elements(const std::filesystem::path& file) const {
    write_output_file(file, [&](std::ostream& out) {
        for (const Appearance& a : appearances_) a.gauge->list_elements(out, a.place->file_name);
    });
}

}  // namespace host
