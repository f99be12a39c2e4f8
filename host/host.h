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
// - Needle angles are degrees clockwise on screen (y down) from the +x
//   direction. A sprite turns the other way (see below).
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
//   texture scales, turned by rotation value * rot_scale degrees
//   anticlockwise, and shifted along its own turned axes by x value *
//   x_scale pixels to the right and y value * y_scale pixels up: a
//   positive product moves the picture up, so the attitude indicator's
//   horizon rises for a positive (nose-down) pitch. It covers its scaled
//   bitmap's rectangle, turned but not shifted; where the shifted picture
//   leaves part of that rectangle, the bitmap's nearest edge pixels fill
//   it. Anticlockwise, against the needles: the attitude indicator's
//   horizon turns by the bank times -1 while its bank pointer, a needle,
//   turns by the bank, and the two agree only so.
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
//   is DSEG14 Classic; the characters it lacks come from Liberation Mono
//   (host/text_faces.h).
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
#include "host/native_access.h"
#include "host/service_table.h"
#include "platform/call_log.h"

struct _cairo_surface;

namespace host {
template <class Access>
struct Bitmap;
struct GuestAccess;
}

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

#define HOST_SERVICE_VALUE(service) service,
enum class Service { HOST_SERVICES(HOST_SERVICE_VALUE) };
#undef HOST_SERVICE_VALUE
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

template <class Refs>
struct ClickResultOf {
    const MouseRectOf<Refs>* rect = nullptr;  // the child hit; nullptr when none
    bool sent_event = false;                  // the host sent rect->event_id
    bool called = false;                      // rect->mouse_function ran
    std::int32_t callback_result = 0;
    explicit operator bool() const { return rect != nullptr; }
};
using ClickResult = ClickResultOf<NativeReferences>;

template <class Refs>
struct DragResultOf {
    ClickResultOf<Refs> press;
    int delivered = 0;  // drag points the pressed rectangle was given
};
using DragResult = DragResultOf<NativeReferences>;

// What the last element_list_update computed for one element.
struct ElementState {
    double values[3] = {0, 0, 0};  // each variable part's result (x, y, rotation; string vars 0..2)
    double angle = 0;              // needle: drawn angle; sprite: rotation in degrees anticlockwise
    double x = 0, y = 0;           // slider, sprite: shift from position; moving image: window offset
    int picture = 0;               // icon: picture shown
    bool updated = false;          // false until the first update reached it
};

class Host;
template <class Access>
struct GaugeRuntime;

// A child box of a registered mouse list, for drawing hotspots.
struct MouseBox {
    int x, y, w, h;
};

// A loaded gauge library as a panel and the host's frame see it, whatever
// kind of library it is: its routines, its clicks, its picture and its
// listings.
class GaugeBase {
public:
    virtual ~GaugeBase() = default;

    virtual const std::string& name() const = 0;                  // gauge_name
    virtual const std::filesystem::path& path() const = 0;        // the file asked for, not the private copy
    virtual std::int32_t size_x_mm() const = 0;

    // The header routines, called as the real host calls them. Each
    // install, initialize and kill is one appearance's (a panel line's): a
    // library shown twice is installed twice and killed twice; its static
    // state is shared, as is the element runtime, which the first install
    // makes and the last kill frees. Update and draw run once per library.
    virtual std::uint32_t query() = 0;
    virtual void install(std::uint32_t arg = 0) = 0;
    virtual void initialize() = 0;
    void start() { install(); initialize(); }
    virtual void update() = 0;  // this gauge's update routine only; Host::update also ticks
    virtual void generate(std::uint32_t arg = 0) = 0;
    virtual void draw() = 0;  // draw routine: element_list_plot paints this gauge's surface
    virtual void kill() = 0;
    // The library's module_deinit, before it is unloaded.
    virtual void deinitialize() = 0;
    virtual bool installed() const = 0;   // some appearance is installed
    virtual int appearances() const = 0;  // installed and not yet killed

    // The background's size (the root's HostImage); 0 before install.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The picture element_list_plot last painted (ARGB32, background size).
    virtual _cairo_surface* surface() const = 0;

    // A click at (x, y) in background pixels with one mouse flag; true when
    // a child rectangle took it.
    virtual bool press(int x, int y, FLAGS32 flags) = 0;
    // A press, then `steps` drag points to (x1, y1) (see LoadedGauge::drag).
    virtual void press_and_drag(int x0, int y0, int x1, int y1, int steps) = 0;
    static constexpr int most_drag_steps = 1000;
    // Each text buffer's bytes after its max_chars + 1.
    static constexpr std::size_t text_guard_size = 16;
    static constexpr std::uint8_t text_guard_byte = 0xAB;
    // Every child box of the mouse list while it is registered.
    virtual std::vector<MouseBox> hotspots() const = 0;

    // The panel-host listings (host/element_listing.h).
    virtual void list_texts(std::ostream& out, const std::string& file_name) const = 0;
    virtual void list_elements(std::ostream& out, const std::string& file_name) const = 0;

private:
    friend class Host;
    // Unloads this library from `host` and loads its file again the same way.
    virtual GaugeBase& reload_in(Host& host) = 0;
};

// A loaded gauge library with its records as the host reads them through
// the access policy (host/native_access.h): the native build's own, or a
// 32-bit Windows library's in the emulator.
template <class Access>
class LoadedGauge final : public GaugeBase {
public:
    using Refs = typename Access::Refs;
    using Element = ElementHeaderOf<Refs>;

    ~LoadedGauge() override;
    LoadedGauge(const LoadedGauge&) = delete;
    LoadedGauge& operator=(const LoadedGauge&) = delete;

    const std::string& name() const override;
    const std::filesystem::path& path() const override;
    std::int32_t size_x_mm() const override { return header().size_x_mm; }
    GaugeHeaderOf<Refs>& header() const;
    Element& root() const;
    const LinkageRecordOf<Refs>& linkage() const;

    std::uint32_t query() override;
    void install(std::uint32_t arg = 0) override;
    void initialize() override;
    void update() override;
    void generate(std::uint32_t arg = 0) override;
    void draw() override;
    void kill() override;
    void deinitialize() override;
    bool installed() const override;
    int appearances() const override;

    // The element tree in pre-order: an element, then its next_element list.
    std::vector<Element*> elements() const;
    std::vector<Element*> elements_of(ElementType type) const;
    Element& element(std::size_t k) const;                    // k-th in pre-order
    ElementNeedleOf<Refs>& needle(std::size_t k) const;       // k-th needle in pre-order
    ElementStringOf<Refs>& string_element(std::size_t k) const;
    const ElementState& state(const Element& element) const;

    std::string text(std::size_t k) const;          // k-th string's text buffer
    double needle_value(std::size_t k) const;       // k-th needle's callback result
    double needle_angle(std::size_t k) const;       // k-th needle's drawn angle
    bool hidden(std::size_t k) const;               // element k (pre-order) has IMAGE_HIDDEN
    bool text_guard_intact(std::size_t k) const;    // k-th string's bytes after max_chars + 1
    bool text_guards_intact() const;                // every string's

    int width() const override;
    int height() const override;
    // The height the root's HostImage reports to the gauge, for tests of
    // gauges that read it; the background is still drawn at its own size.
    void set_root_height(int height);

    // Mouse list as the gauge installed it.
    MouseRectOf<Refs>* mouse_list() const;
    bool mouse_registered() const;
    // A click at (x, y) in background pixels with one mouse flag.
    ClickResultOf<Refs> click(int x, int y, FLAGS32 flags = MOUSE_LEFTSINGLE);
    // A press at (x0, y0) hit-tested and delivered like a left click, then
    // `steps` points evenly spaced to (x1, y1) (the last one the end), each
    // delivered with MOUSE_LEFTDRAG to the rectangle the press hit if it
    // answers that flag, wherever the point lies (off the gauge, negative).
    // Throws GaugeError for steps outside 1..most_drag_steps.
    DragResultOf<Refs> drag(int x0, int y0, int x1, int y1, int steps = 1);
    bool press(int x, int y, FLAGS32 flags) override { return static_cast<bool>(click(x, y, flags)); }
    void press_and_drag(int x0, int y0, int x1, int y1, int steps) override { drag(x0, y0, x1, y1, steps); }
    std::vector<MouseBox> hotspots() const override;

    _cairo_surface* surface() const override;
    std::uint32_t pixel(int x, int y) const;  // 0xAARRGGBB

    // The palette of an element's bitmap (host side; 256 entries 0x00RRGGBB).
    const std::vector<std::uint32_t>& palette(const Element& element, int picture = 0) const;
    const HostImageOf<Refs>* image(const Element& element, int picture = 0) const;
    // The host changes an installed image's display size or format, as a
    // resized panel window or a new screen depth would; no initialize
    // follows. The pixels move to a new buffer.
    void resize_image(const Element& element, int picture, int width, int height);
    void reformat_image(const Element& element, int picture, std::int32_t format);

    void list_texts(std::ostream& out, const std::string& file_name) const override;
    void list_elements(std::ostream& out, const std::string& file_name) const override;

private:
    friend class Host;
    template <class>
    friend struct Services;
    explicit LoadedGauge(std::unique_ptr<GaugeRuntime<Access>> runtime);
    GaugeBase& reload_in(Host& host) override;
    ClickResultOf<Refs> deliver(const MouseRectOf<Refs>* rect, int x, int y, FLAGS32 flags);
    Bitmap<Access>& image_bitmap(const Element& element, int picture) const;
    std::unique_ptr<GaugeRuntime<Access>> rt_;
};

// The native build's gauge libraries, as the tests load them.
using Gauge = LoadedGauge<NativeAccess>;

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
    // The same for a 32-bit Windows gauge library, loaded into the running
    // emulated machine (host/guest/machine.h).
    LoadedGauge<GuestAccess>& load_windows(const std::filesystem::path& file);
    // Kill (every installed appearance), module_deinit, unload, remove the
    // private copy.
    void unload(GaugeBase& gauge);
    // Unload, then load the same file again into the same place in the load
    // order: the library's state starts anew, as at its first load.
    Gauge& reload(Gauge& gauge, LoadOptions options = {});
    GaugeBase& reload(GaugeBase& gauge);
    const std::vector<std::unique_ptr<GaugeBase>>& gauges() const { return gauges_; }

    // One host frame: the tick counter goes up by one, then every loaded
    // and installed gauge's update routine runs, in load order.
    void update(int times = 1);

    // The host's own sending of a key event (a mouse rectangle's event id):
    // logged and handed to the aircraft model like a gauge's.
    void send_key_event(KeyEventId event, std::uint32_t value);

    // The logs keep the newest platform::log_capacity entries and count
    // those sent or made before the oldest they keep.
    std::vector<SentEvent> key_events() const { return key_events_.entries(); }
    std::size_t dropped_key_events() const { return key_events_.dropped(); }
    void clear_key_events() { key_events_.clear(); }
    std::vector<ServiceCall> service_calls() const { return calls_.entries(); }
    std::size_t dropped_service_calls() const { return calls_.dropped(); }
    std::vector<std::string> service_names() const;  // service of each call, in order
    std::vector<GAUGE_TOKEN> tokens_of(Service service) const;  // initialize_var / lookup_var ids
    void clear_service_calls() { calls_.clear(); }

    void set_image_options(ImageOptions options) { image_options_ = std::move(options); }
    const ImageOptions& image_options() const { return image_options_; }

    // The highlight selection the host shows (0: none).
    void set_highlight(std::int32_t id) { highlight_ = id; }
    std::int32_t highlight() const { return highlight_; }

private:
    template <class>
    friend struct Services;
    template <class>
    friend class LoadedGauge;
    friend class CallingGauge;
    // Loads `file` through the access policy and starts its module.
    template <class Access>
    LoadedGauge<Access>& load_with(const std::filesystem::path& file, bool private_copy);
    template <class Access>
    LoadedGauge<Access>& reload_as(LoadedGauge<Access>& gauge, bool private_copy);
    // Puts the gauge loaded last where `place` was in the load order.
    void move_last_to(std::ptrdiff_t place);
    std::ptrdiff_t place_of(const GaugeBase& gauge) const;  // -1 when not loaded

    AircraftState state_;
    std::vector<std::unique_ptr<GaugeBase>> gauges_;
    platform::CallLog<SentEvent> key_events_;
    platform::CallLog<ServiceCall> calls_;
    // Every gauge name loaded so far: a logged call points at its gauge's
    // name here, which outlives an unload, rather than copying it per call.
    std::set<std::string, std::less<>> gauge_names_;
    std::int32_t highlight_ = 0;
    ImageOptions image_options_;
    GaugeBase* current_ = nullptr;  // the gauge whose routine or callback is running
};

// Direction from one background point to another, degrees clockwise from +x.
double direction_degrees(PIXPOINT from, PIXPOINT to);

// The angle a needle shows for a value, by its table or its reference.
template <class Access>
double needle_angle_for(const ElementNeedleOf<typename Access::Refs>& needle, double value);
double needle_angle_for(const ELEMENT_NEEDLE& needle, double value);

// The native library's tree, mouse walk and service table, for tests that
// hold records of their own.
std::vector<ELEMENT_HEADER*> preorder(ELEMENT_HEADER* root, const std::string& gauge_name);
const MOUSERECT* hit_test(const MOUSERECT* list, int x, int y, FLAGS32 flags, const std::string& gauge_name);
PANELS* service_table();

}  // namespace host
