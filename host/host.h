// The stand-in host: loads gauge libraries, serves their service table,
// keeps the aircraft state, installs, updates and draws their element trees,
// hit-tests their mouse lists and logs every service call and key event.
//
// One Host is active at a time (the service table is plain function
// pointers, so the services find the host through a process-wide pointer);
// a test makes its own Host and drops it at the end.
//
// Lifecycle as the real host runs it:
//     host::Host host;
//     host::Gauge& g = host.load("build/gauges/QZV_Varnel.rpm.1.gau");
//     g.install();  g.initialize();       // or g.start()
//     host.state().set(tok_eng1_rpm, 8192);
//     host.update();                      // tick + every gauge's update routine
//     g.draw();                           // element_list_plot into g's surface
//     g.click(100, 40);
//     host.unload(g);                     // kill, module_deinit, dlclose
//
// Conventions of this host (the gauges leave them to the host):
// - Angles are degrees clockwise on screen (y down) from the +x direction.
// - A needle with a table points at the row whose value it shows; between
//   two neighbouring rows the angle is interpolated linearly by value, the
//   rows turning clockwise in list order (each step 0..360 degrees); values
//   may rise or fall along the list; beyond the end rows the needle holds
//   at the end row. Without a table: value degrees clockwise from the
//   direction pivot -> reference. max_degrees_per_tick (when not 0) limits
//   the turn per update.
// - Slider: drawn at position + (x value * x_scale, y value * y_scale).
// - Moving image: shows a window of its bitmap at position; the window is
//   the bitmap less the span of each axis's bounds (|second - first|
//   pixels); the axis value, held within the bounds, picks the window's
//   offset: first bound -> offset 0, second bound -> the far end.
// - Sprite: its bitmap's centre sits on position + ofs, scaled by the
//   texture scales, turned by rotation value * rot_scale degrees clockwise,
//   and shifted by (x value * x_scale, y value * y_scale) along its own
//   turned axes.
// - Icon: picture truncate(value), held within 0..num_icons-1.
// - A variable part without a callback moves its element by the token's
//   value: the int32 of an integer-coded token, the FLOAT64 otherwise. A
//   part of token 0 reads eight zero bytes; its callback is still called.
// - Text buffers hold max_chars + 1 bytes followed by 16 guard bytes 0xAB.
// - Drawing: with IMAGE_USE_TRANSPARENCY, palette colour black (0,0,0) is
//   not drawn (nor a black string box). Text in the element's face through
//   fontconfig (platform/font_faces.h), 90% of the box height, narrowed to fit the
//   box width, without antialiasing, in fg_color on a bg_color box; the
//   characters of the active highlight record in highlight_color. "Quartz"
//   characters DSEG7 lacks come from DSEG14 Classic, and those neither has
//   from Liberation Mono (host/text_faces.h).
// - Failure records and IMAGE_USE_ERASE / IMAGE_USE_BRIGHT change nothing;
//   the host never writes image_flags.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/gauge_records.h"
#include "host/model/aircraft.h"

struct _cairo_surface;

namespace host {

// A library the host refuses, with the reason (file name included).
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A gauge asked something the host cannot give (a bitmap missing from its
// resources, an element of unknown kind...).
class GaugeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the host lays out the images of the elements it installs: the
// image format code (1: 8 bits per pixel, palette indexes; any other: 16
// bits per pixel, X1R5G5B5), extra bytes at the end of each row, and
// display sizes (width, height) by bitmap id where they differ from the
// bitmap's own. An empty display size gives an image without pixels.
struct ImageOptions {
    std::int32_t format = HOST_IMAGE_8BPP;
    int row_padding = 0;
    std::map<std::int32_t, std::pair<int, int>> display_sizes;
};
inline constexpr std::int32_t host_image_16bpp = 2;

struct LoadOptions {
    // Load from a private temporary copy, so the library's static state
    // starts anew even if the same file is loaded again in this process.
    bool private_copy = true;
};

enum class Service {
    element_list_query,
    element_list_install,
    element_list_initialize,
    element_list_update,
    element_list_generate,
    element_list_plot,
    element_list_kill,
    mouse_list_install,
    mouse_list_register,
    mouse_list_unregister,
    trigger_key_event,
    initialize_var,
    lookup_var,
};
const char* service_name(Service service);

// One call a gauge made into the service table.
struct ServiceCall {
    Service service;
    std::string_view gauge;       // name of the gauge that called, kept by the host for its lifetime
    const void* record = nullptr;  // root element, mouse list or MODULE_VAR passed
    GAUGE_TOKEN token = 0;        // initialize_var, lookup_var: the record's id
    KeyEventId event = 0;         // trigger_key_event
    std::uint32_t value = 0;      // trigger_key_event value; install / generate argument
};
std::ostream& operator<<(std::ostream& out, const ServiceCall& call);

// A key event the host received, from a gauge or from a mouse rectangle.
struct SentEvent {
    KeyEventId event;
    std::uint32_t value;
    bool operator==(const SentEvent&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SentEvent& event);

struct ClickResult {
    const MOUSERECT* rect = nullptr;  // the child hit; nullptr when none
    bool sent_event = false;          // the host sent rect->event_id
    bool called = false;              // rect->mouse_function ran
    std::int32_t callback_result = 0;
    explicit operator bool() const { return rect != nullptr; }
};

struct DragResult {
    ClickResult press;
    int delivered = 0;  // drag points the pressed rectangle was given
};

// What the last element_list_update computed for one element.
struct ElementState {
    double values[3] = {0, 0, 0};  // each variable part's result (x, y, rotation; string vars 0..2)
    double angle = 0;              // needle: drawn angle; sprite: rotation in degrees
    double x = 0, y = 0;           // slider, sprite: shift from position; moving image: window offset
    int picture = 0;               // icon: picture shown
    bool updated = false;          // false until the first update reached it
};

class Host;
struct GaugeRuntime;
struct Bitmap;

class Gauge {
public:
    ~Gauge();
    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    const std::string& name() const;  // gauge_name
    const std::filesystem::path& path() const;  // the file asked for, not the private copy
    GAUGEHDR& header() const;
    ELEMENT_HEADER& root() const;
    const LinkageRecord& linkage() const;

    // The header routines, called as the real host calls them. Each
    // install, initialize and kill is one appearance's (a panel line's): a
    // library shown twice is installed twice and killed twice; its static
    // state is shared, as is the element runtime, which the first install
    // makes and the last kill frees. Update and draw run once per library.
    std::uint32_t query();
    void install(std::uint32_t arg = 0);
    void initialize();
    void start() { install(); initialize(); }
    void update();  // this gauge's update routine only; Host::update also ticks
    void generate(std::uint32_t arg = 0);
    void draw();  // draw routine: element_list_plot paints this gauge's surface
    void kill();
    bool installed() const;   // some appearance is installed
    int appearances() const;  // installed and not yet killed

    // The element tree in pre-order: an element, then its next_element list.
    std::vector<ELEMENT_HEADER*> elements() const;
    std::vector<ELEMENT_HEADER*> elements_of(ElementType type) const;
    ELEMENT_HEADER& element(std::size_t k) const;  // k-th in pre-order
    ELEMENT_NEEDLE& needle(std::size_t k) const;   // k-th needle in pre-order
    ELEMENT_STRING& string_element(std::size_t k) const;
    const ElementState& state(const ELEMENT_HEADER& element) const;

    std::string text(std::size_t k) const;          // k-th string's text buffer
    double needle_value(std::size_t k) const;       // k-th needle's callback result
    double needle_angle(std::size_t k) const;       // k-th needle's drawn angle
    bool hidden(std::size_t k) const;               // element k (pre-order) has IMAGE_HIDDEN
    bool text_guard_intact(std::size_t k) const;    // k-th string's bytes after max_chars + 1
    bool text_guards_intact() const;                // every string's
    static constexpr std::size_t text_guard_size = 16;
    static constexpr std::uint8_t text_guard_byte = 0xAB;

    // The background's size (the root's HostImage); 0 before install.
    int width() const;
    int height() const;
    // The height the root's HostImage reports to the gauge, for tests of
    // gauges that read it; the background is still drawn at its own size.
    void set_root_height(int height);

    // Mouse list as the gauge installed it.
    MOUSERECT* mouse_list() const;
    bool mouse_registered() const;
    // A click at (x, y) in background pixels with one mouse flag.
    ClickResult click(int x, int y, FLAGS32 flags = MOUSE_LEFTSINGLE);
    // A press at (x0, y0) hit-tested and delivered like a left click, then
    // `steps` points evenly spaced to (x1, y1) (the last one the end), each
    // delivered with MOUSE_LEFTDRAG to the rectangle the press hit if it
    // answers that flag, wherever the point lies (off the gauge, negative).
    // Throws GaugeError for steps outside 1..most_drag_steps.
    DragResult drag(int x0, int y0, int x1, int y1, int steps = 1);
    static constexpr int most_drag_steps = 1000;

    // The picture element_list_plot last painted (ARGB32, background size).
    _cairo_surface* surface() const;
    std::uint32_t pixel(int x, int y) const;  // 0xAARRGGBB
    void write_png(const std::filesystem::path& file) const;

    // The palette of an element's bitmap (host side; 256 entries 0x00RRGGBB).
    const std::vector<std::uint32_t>& palette(const ELEMENT_HEADER& element, int picture = 0) const;
    const HostImage* image(const ELEMENT_HEADER& element, int picture = 0) const;
    // The host changes an installed image's display size or format, as a
    // resized panel window or a new screen depth would; no initialize
    // follows. The pixels move to a new buffer.
    void resize_image(const ELEMENT_HEADER& element, int picture, int width, int height);
    void reformat_image(const ELEMENT_HEADER& element, int picture, std::int32_t format);

private:
    friend class Host;
    friend struct Services;
    explicit Gauge(std::unique_ptr<GaugeRuntime> runtime);
    ClickResult deliver(const MOUSERECT* rect, int x, int y, FLAGS32 flags);
    Bitmap& image_bitmap(const ELEMENT_HEADER& element, int picture) const;
    std::unique_ptr<GaugeRuntime> rt_;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& active();  // the live host; aborts when there is none

    AircraftState& state() { return state_; }
    const AircraftState& state() const { return state_; }

    // Loads and checks a gauge library; throws LoadError with the reason.
    Gauge& load(const std::filesystem::path& file, LoadOptions options = {});
    // Kill (every installed appearance), module_deinit, dlclose, remove the
    // private copy.
    void unload(Gauge& gauge);
    // Unload, then load the same file again into the same place in the load
    // order: the library's state starts anew, as at its first load.
    Gauge& reload(Gauge& gauge, LoadOptions options = {});
    const std::vector<std::unique_ptr<Gauge>>& gauges() const { return gauges_; }

    // One host frame: the tick counter goes up by one, then every loaded
    // and installed gauge's update routine runs, in load order.
    void update(int times = 1);

    // The host's own sending of a key event (a mouse rectangle's event id):
    // logged and handed to the aircraft model like a gauge's.
    void send_key_event(KeyEventId event, std::uint32_t value);

    const std::vector<SentEvent>& key_events() const { return key_events_; }
    // Events sent before the oldest of key_events(), no longer kept.
    std::size_t dropped_key_events() const { return dropped_key_events_; }
    void clear_key_events() {
        key_events_.clear();
        dropped_key_events_ = 0;
    }
    const std::vector<ServiceCall>& service_calls() const { return calls_; }
    std::vector<std::string> service_names() const;  // service of each call, in order
    std::vector<GAUGE_TOKEN> tokens_of(Service service) const;  // initialize_var / lookup_var ids
    void clear_service_calls() { calls_.clear(); }

    void set_image_options(ImageOptions options) { image_options_ = std::move(options); }
    const ImageOptions& image_options() const { return image_options_; }

    // The highlight selection the host shows (0: none).
    void set_highlight(std::int32_t id) { highlight_ = id; }
    std::int32_t highlight() const { return highlight_; }

private:
    friend struct Services;
    friend class Gauge;
    friend class CallingGauge;
    AircraftState state_;
    std::vector<std::unique_ptr<Gauge>> gauges_;
    std::vector<SentEvent> key_events_;
    std::size_t dropped_key_events_ = 0;
    std::vector<ServiceCall> calls_;
    // Every gauge name loaded so far: a logged call points at its gauge's
    // name here, which outlives an unload, rather than copying it per call.
    std::set<std::string, std::less<>> gauge_names_;
    std::int32_t highlight_ = 0;
    ImageOptions image_options_;
    Gauge* current_ = nullptr;  // the gauge whose routine or callback is running
};

// Direction from one background point to another, degrees clockwise from +x.
double direction_degrees(PIXPOINT from, PIXPOINT to);

// The angle a needle shows for a value, by its table or its reference.
double needle_angle_for(const ELEMENT_NEEDLE& needle, double value);

}  // namespace host
