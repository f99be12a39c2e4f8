// The host and its gauges: loading, the lifecycle, the logs, clicks and
// reading back what the gauges showed.
#include "host/host.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/model/aircraft_model.h"
#include "host/bounded_log.h"
#include "host/gauge_runtime.h"
#include "host/host_windows.h"
#include "host/text_format.h"

namespace host {

namespace {

Host* active_host = nullptr;

constexpr const char* service_names_table[] = {
    "element_list_query",  "element_list_install", "element_list_initialize", "element_list_update",
    "element_list_generate", "element_list_plot",  "element_list_kill",       "mouse_list_install",
    "mouse_list_register", "mouse_list_unregister", "trigger_key_event",      "initialize_var",
    "lookup_var",
};

}  // namespace

const char* service_name(Service service) { return service_names_table[static_cast<int>(service)]; }

std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
    out << call.gauge << ": " << service_name(call.service);
    if (call.service == Service::initialize_var || call.service == Service::lookup_var) out << " token " << call.token;
    if (call.service == Service::trigger_key_event) out << " " << hex(call.event) << " value " << call.value;
    return out;
}

std::ostream& operator<<(std::ostream& out, const SentEvent& event) {
    return out << "{" << hex(event.event) << ", " << event.value << "}";
}

// ---- Host ----

Host::Host() {
    if (active_host != nullptr) {
        std::fprintf(stderr, "stand-in host: a second Host while one is live\n");
        std::abort();
    }
    active_host = this;
    // Its main window exists before any gauge is loaded to look for it.
    platform::set_windows(main_window());
}

Host::~Host() {
    while (!gauges_.empty()) {
        try {
            unload(*gauges_.back());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "stand-in host: unloading %s: %s\n", gauges_.back()->name().c_str(), error.what());
            gauges_.pop_back();
        }
    }
    active_host = nullptr;
}

Host& Host::active() {
    if (active_host == nullptr) {
        std::fprintf(stderr, "stand-in host: a gauge called a service with no Host live\n");
        std::abort();
    }
    return *active_host;
}

Gauge& Host::load(const std::filesystem::path& file, LoadOptions options) {
    auto runtime = std::make_unique<GaugeRuntime>();
    runtime->host = this;
    runtime->path = file;
    runtime->library = std::make_unique<Library>(file, options.private_copy);
    runtime->records = check_gauge_records(*runtime->library, file);
    runtime->module = runtime->library->module_of(runtime->records.linkage);
    runtime->name = runtime->records.header->gauge_name;
    runtime->logged_name = *gauge_names_.insert(runtime->name).first;
    runtime->records.import_table->panels = service_table();
    gauges_.push_back(std::unique_ptr<Gauge>(new Gauge(std::move(runtime))));
    Gauge& gauge = *gauges_.back();
    CallingGauge calling(*this, &gauge);
    gauge.linkage().module_init();
    return gauge;
}

void Host::unload(Gauge& gauge) {
    const auto found = std::find_if(gauges_.begin(), gauges_.end(), [&](const auto& g) { return g.get() == &gauge; });
    if (found == gauges_.end()) return;
    while (gauge.installed()) gauge.kill();
    {
        CallingGauge calling(*this, &gauge);
        gauge.linkage().module_deinit();
    }
    gauges_.erase(found);
}

Gauge& Host::reload(Gauge& gauge, LoadOptions options) {
    const auto found = std::find_if(gauges_.begin(), gauges_.end(), [&](const auto& g) { return g.get() == &gauge; });
    if (found == gauges_.end()) throw GaugeError(gauge.name() + ": not loaded");
    const auto place = found - gauges_.begin();
    const std::filesystem::path file = gauge.path();
    unload(gauge);
    Gauge& fresh = load(file, options);
    std::rotate(gauges_.begin() + place, gauges_.end() - 1, gauges_.end());
    return fresh;
}

void Host::update(int times) {
    for (int i = 0; i < times; ++i) {
        state_.advance_tick();
        for (const auto& gauge : gauges_)
            if (gauge->installed()) gauge->update();
    }
}

void Host::send_key_event(KeyEventId event, std::uint32_t value) {
    dropped_key_events_ += append_bounded(key_events_, SentEvent{event, value});
    apply_key_event(state_, event, value);
}

std::vector<std::string> Host::service_names() const {
    std::vector<std::string> names;
    for (const ServiceCall& call : calls_) names.emplace_back(service_name(call.service));
    return names;
}

std::vector<GAUGE_TOKEN> Host::tokens_of(Service service) const {
    std::vector<GAUGE_TOKEN> tokens;
    for (const ServiceCall& call : calls_)
        if (call.service == service) tokens.push_back(call.token);
    return tokens;
}

// ---- Gauge ----

Gauge::Gauge(std::unique_ptr<GaugeRuntime> runtime) : rt_(std::move(runtime)) {}
Gauge::~Gauge() = default;

const std::string& Gauge::name() const { return rt_->name; }
const std::filesystem::path& Gauge::path() const { return rt_->path; }
GAUGEHDR& Gauge::header() const { return *rt_->records.header; }
ELEMENT_HEADER& Gauge::root() const { return *header().elements_list[0]; }
const LinkageRecord& Gauge::linkage() const { return *rt_->records.linkage; }
bool Gauge::installed() const { return rt_->appearances > 0; }
int Gauge::appearances() const { return rt_->appearances; }

std::uint32_t Gauge::query() {
    CallingGauge calling(*rt_->host, this);
    return header().query_routine();
}

void Gauge::install(std::uint32_t arg) {
    CallingGauge calling(*rt_->host, this);
    header().install_routine(arg);
    ++rt_->appearances;
}

void Gauge::initialize() {
    CallingGauge calling(*rt_->host, this);
    header().initialize_routine();
}

void Gauge::update() {
    CallingGauge calling(*rt_->host, this);
    header().update_routine();
}

void Gauge::generate(std::uint32_t arg) {
    CallingGauge calling(*rt_->host, this);
    header().generate_routine(arg);
}

void Gauge::draw() {
    CallingGauge calling(*rt_->host, this);
    header().draw_routine();
}

void Gauge::kill() {
    CallingGauge calling(*rt_->host, this);
    if (rt_->appearances > 0) --rt_->appearances;
    header().kill_routine();
}

std::vector<ELEMENT_HEADER*> Gauge::elements() const { return preorder(&root(), name()); }

std::vector<ELEMENT_HEADER*> Gauge::elements_of(ElementType type) const {
    std::vector<ELEMENT_HEADER*> found;
    for (ELEMENT_HEADER* element : elements())
        if (element->element_type == type) found.push_back(element);
    return found;
}

ELEMENT_HEADER& Gauge::element(std::size_t k) const {
    const auto all = elements();
    if (k >= all.size()) throw GaugeError(name() + ": no element " + std::to_string(k));
    return *all[k];
}

ELEMENT_NEEDLE& Gauge::needle(std::size_t k) const {
    const auto needles = elements_of(ELEMENT_TYPE_NEEDLE);
    if (k >= needles.size()) throw GaugeError(name() + ": no needle " + std::to_string(k));
    return *reinterpret_cast<ELEMENT_NEEDLE*>(needles[k]);
}

ELEMENT_STRING& Gauge::string_element(std::size_t k) const {
    const auto strings = elements_of(ELEMENT_TYPE_STRING);
    if (k >= strings.size()) throw GaugeError(name() + ": no string element " + std::to_string(k));
    return *reinterpret_cast<ELEMENT_STRING*>(strings[k]);
}

const ElementState& Gauge::state(const ELEMENT_HEADER& element) const {
    const auto found = rt_->elements.find(&element);
    if (found == rt_->elements.end()) throw GaugeError(name() + ": element is not installed");
    return found->second.state;
}

std::string Gauge::text(std::size_t k) const {
    const ELEMENT_STRING& string = string_element(k);
    if (string.text_buffer == nullptr) throw GaugeError(name() + ": string " + std::to_string(k) + " has no text buffer");
    return {string.text_buffer, strnlen(string.text_buffer, static_cast<std::size_t>(string.max_chars) + 1)};
}

double Gauge::needle_value(std::size_t k) const { return state(needle(k).header).values[0]; }
double Gauge::needle_angle(std::size_t k) const { return state(needle(k).header).angle; }
bool Gauge::hidden(std::size_t k) const { return (element(k).image_flags & IMAGE_HIDDEN) != 0; }

bool Gauge::text_guard_intact(std::size_t k) const {
    const ELEMENT_STRING& string = string_element(k);
    const auto found = rt_->elements.find(&string.header);
    if (found == rt_->elements.end()) throw GaugeError(name() + ": string " + std::to_string(k) + " is not installed");
    const std::vector<char>& text = found->second.text;
    const std::size_t guard_at = static_cast<std::size_t>(string.max_chars) + 1;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(guard_at), text.end(),
                       [](char c) { return static_cast<std::uint8_t>(c) == text_guard_byte; });
}

bool Gauge::text_guards_intact() const {
    const std::size_t count = elements_of(ELEMENT_TYPE_STRING).size();
    for (std::size_t k = 0; k < count; ++k)
        if (!text_guard_intact(k)) return false;
    return true;
}

int Gauge::width() const {
    const auto found = rt_->elements.find(&root());
    return found == rt_->elements.end() ? 0 : found->second.bitmaps[0]->image.width;
}

int Gauge::height() const {
    const auto found = rt_->elements.find(&root());
    return found == rt_->elements.end() ? 0 : found->second.bitmaps[0]->image.height;
}

MOUSERECT* Gauge::mouse_list() const { return rt_->mouse_list; }
bool Gauge::mouse_registered() const { return rt_->mouse_registrations > 0; }

void Gauge::set_root_height(int height) {
    const auto found = rt_->elements.find(&root());
    if (found == rt_->elements.end()) throw GaugeError(name() + ": the background is not installed");
    found->second.bitmaps[0]->image.height = height;
}

ClickResult Gauge::click(int x, int y, FLAGS32 flags) {
    if (!mouse_registered() || rt_->mouse_list == nullptr) return {};
    return deliver(hit_test(rt_->mouse_list, x, y, flags, name()), x, y, flags);
}

DragResult Gauge::drag(int x0, int y0, int x1, int y1, int steps) {
    if (steps < 1 || steps > most_drag_steps)
        throw GaugeError("a drag takes 1 to " + std::to_string(most_drag_steps) + " steps, not " + std::to_string(steps));
    DragResult result{.press = click(x0, y0, MOUSE_LEFTSINGLE)};
    const MOUSERECT* captured = result.press.rect;
    if (captured == nullptr || (captured->mouse_flags & MOUSE_LEFTDRAG) == 0) return result;
    // Point i of the drag, rounded to the nearest pixel; exact in doubles
    // (|difference x i| < 2^42), and never beyond the two ends.
    const auto along = [steps](int from, int to, int i) {
        const double offset = static_cast<double>(std::int64_t{to} - from) * i / steps;
        return static_cast<int>(from + std::llround(offset));
    };
    for (int i = 1; i <= steps; ++i) {
        deliver(captured, along(x0, x1, i), along(y0, y1, i), MOUSE_LEFTDRAG);
        ++result.delivered;
    }
    return result;
}

ClickResult Gauge::deliver(const MOUSERECT* rect, int x, int y, FLAGS32 flags) {
    ClickResult result;
    if (rect == nullptr) return result;
    result.rect = rect;
    if (rect->mouse_function != nullptr) {
        CallingGauge calling(*rt_->host, this);
        PIXPOINT point{x, y};
        result.callback_result = rect->mouse_function(&point, flags & rect->mouse_flags);
        result.called = true;
    } else if (rect->event_id != 0) {
        rt_->host->send_key_event(rect->event_id, 0);
        result.sent_event = true;
    }
    return result;
}

_cairo_surface* Gauge::surface() const { return rt_->surface; }

std::uint32_t Gauge::pixel(int x, int y) const {
    cairo_surface_t* surface = rt_->surface;
    if (surface == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::uint32_t argb;
    std::memcpy(&argb, data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface) + 4 * x, 4);
    return argb;
}

void Gauge::write_png(const std::filesystem::path& file) const {
    if (rt_->surface == nullptr) throw GaugeError(name() + ": nothing drawn yet");
    if (cairo_surface_write_to_png(rt_->surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw GaugeError("cannot write " + file.string());
}

Bitmap& Gauge::image_bitmap(const ELEMENT_HEADER& element, int picture) const {
    const auto found = rt_->elements.find(&element);
    if (found == rt_->elements.end() || picture < 0 || static_cast<std::size_t>(picture) >= found->second.bitmaps.size())
        throw GaugeError(name() + ": no such picture of the element");
    return *found->second.bitmaps[picture];
}

const std::vector<std::uint32_t>& Gauge::palette(const ELEMENT_HEADER& element, int picture) const {
    return image_bitmap(element, picture).palette;
}

const HostImage* Gauge::image(const ELEMENT_HEADER& element, int picture) const {
    return &image_bitmap(element, picture).image;
}

void Gauge::resize_image(const ELEMENT_HEADER& element, int picture, int width, int height) {
    Bitmap& bitmap = image_bitmap(element, picture);
    bitmap.lay_out({.format = bitmap.image.format, .width = width, .height = height,
                    .row_padding = rt_->host->image_options().row_padding});
}

void Gauge::reformat_image(const ELEMENT_HEADER& element, int picture, std::int32_t format) {
    Bitmap& bitmap = image_bitmap(element, picture);
    bitmap.lay_out({.format = format, .width = bitmap.image.width, .height = bitmap.image.height,
                    .row_padding = rt_->host->image_options().row_padding});
}

}  // namespace host
