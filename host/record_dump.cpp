// Writing a gauge's records as JSON. Written by hand rather than with
// nlohmann::json: its dump puts every value on a line of its own or the
// whole document on one, writes -1.0 and 0.1 where %.17g gives -1 and
// 0.10000000000000001, and refuses bytes that are not UTF-8.
#include "host/record_dump.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>

namespace host {

namespace {

// Mouse lists longer than this have lost their end record.
constexpr int longest_mouse_list = 4096;

// Indexes the names by the type value itself; anything outside 0..6 is "unknown".
const char* type_name(std::int32_t type) {
    static constexpr const char* names[] = {"static_image", "needle", "string", "slider",
                                            "icon", "moving_image", "sprite"};
    return type >= 0 && type < 7 ? names[type] : "unknown";
}

const char* rect_type_name(std::int32_t type) {
    // Indexes the names by the rect type value; anything outside 0..3 is "unknown".
    static constexpr const char* names[] = {"end_of_list", "parent", "child", "end_parent"};
    return type >= 0 && type < 4 ? names[type] : "unknown";
}

// Seventeen significant digits round-trip any double, so 0.1 prints as 0.10000000000000001 and
// -1.0 prints as -1.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// "[a, b, ...]". Built by appending: a literal put before a temporary
// string ("[" + f()) makes GCC's optimiser warn of an overlapping copy that
// cannot happen.
std::string json_array(std::initializer_list<std::string> items) {
    std::string out = "[";
    // The separator goes in only once something follows "[": {"1", "2"} gives "[1, 2]", and an
    // empty list gives "[]".
    for (const std::string& item : items) out.append(out.size() > 1 ? ", " : "").append(item);
    return out.append("]");
}

std::string point(PIXPOINT p) { return json_array({std::to_string(p.x), std::to_string(p.y)}); }
const char* boolean(bool b) { return b ? "true" : "false"; }

// One JSON object's members, written in order.
class Members {
public:
    Members& add(const char* name, const std::string& json) {
        // first_ keeps the leading comma off the first member. Names are written unescaped, so
        // callers pass plain literals.
        out_ << (first_ ? "" : ", ") << "\"" << name << "\": " << json;
        first_ = false;
        return *this;
    }
    // Integers go through to_string. Literals such as "null" and boolean()'s results take the
    // string overload and are written raw.
    Members& add(const char* name, long long value) { return add(name, std::to_string(value)); }
    std::string str() const { return std::string("{").append(out_.str()).append("}"); }

private:
    std::ostringstream out_;
    bool first_ = true;
};

// The list ends at a zero failure_key. A null list writes JSON null, and an immediately ending
// list writes "[]".
std::string failures(const FAILURE_RECORD* list) {
    if (list == nullptr) return "null";
    std::string out = "[";
    for (const FAILURE_RECORD* f = list; f->failure_key != 0; ++f)
        out += (f == list ? "[" : ", [") + std::to_string(f->failure_key) + ", " + std::to_string(f->failure_action) + "]";
    return out + "]";
}

void add_needle(Members& m, const ELEMENT_NEEDLE& n) {
    m.add("var", n.var.id).add("var_cb", boolean(n.var_cb != nullptr)).add("reference", point(n.reference));
    m.add("max_degrees_per_tick", n.max_degrees_per_tick);
    if (n.nonlinearity == nullptr) {
        m.add("nonlinearity", "null");
        return;
    }
    // The rows are counted by nonlinearity_rows, not by a terminator.
    std::string rows = "[";
    for (int i = 0; i < n.nonlinearity_rows; ++i)
        rows += std::string(i == 0 ? "" : ", ") + "{\"point\": " + point(n.nonlinearity[i].point) +
                ", \"value\": " + number(n.nonlinearity[i].value) + "}";
    m.add("nonlinearity", rows + "]");
}

void add_string(Members& m, const ELEMENT_STRING& s) {
    m.add("vars", json_array({std::to_string(s.vars[0].id), std::to_string(s.vars[1].id), std::to_string(s.vars[2].id)}));
    m.add("var_cbs", json_array({boolean(s.var_cbs[0] != nullptr), boolean(s.var_cbs[1] != nullptr),
                                 boolean(s.var_cbs[2] != nullptr)}));
    m.add("string_cb", boolean(s.string_cb != nullptr));
    m.add("box", json_array({std::to_string(s.box_w), std::to_string(s.box_h)}));
    m.add("fg_color", s.fg_color).add("bg_color", s.bg_color).add("highlight_color", s.highlight_color);
    // strnlen stops at the array's size, so a face name that fills the array with no terminator is
    // still read within bounds.
    m.add("font_face", quoted(std::string(s.font_face, strnlen(s.font_face, sizeof s.font_face))));
    m.add("font_weight", s.font_weight).add("font_charset", s.font_charset);
    m.add("draw_text_flags", s.draw_text_flags).add("max_chars", s.max_chars);
    if (s.highlight_list == nullptr) {
        m.add("highlights", "null");
        return;
    }
    std::string list = "[";
    // The highlight list ends at the first record with id 0.
    for (const HIGHLIGHT_RECORD* h = s.highlight_list; h->id != 0; ++h)
        list.append(h == s.highlight_list ? "" : ", ")
            .append(json_array({std::to_string(h->id), std::to_string(h->first_char), std::to_string(h->last_char)}));
    m.add("highlights", list + "]");
}

void add_axis(Members& m, const char* var, const char* cb, const MODULE_VAR& v, VarCallback callback) {
    m.add(var, v.id).add(cb, boolean(callback != nullptr));
}

// Views the header as the struct its element_type names. Types without a case, such as static
// images and unknown values, add no further members.
void add_kind_fields(Members& m, const ELEMENT_HEADER& e) {
    switch (e.element_type) {
    case ELEMENT_TYPE_NEEDLE:
        add_needle(m, reinterpret_cast<const ELEMENT_NEEDLE&>(e));
        break;
    case ELEMENT_TYPE_STRING:
        add_string(m, reinterpret_cast<const ELEMENT_STRING&>(e));
        break;
    case ELEMENT_TYPE_SLIDER: {
        const auto& s = reinterpret_cast<const ELEMENT_SLIDER&>(e);
        add_axis(m, "x_var", "x_var_cb", s.x_var, s.x_var_cb);
        m.add("x_scale", number(s.x_scale));
        add_axis(m, "y_var", "y_var_cb", s.y_var, s.y_var_cb);
        m.add("y_scale", number(s.y_scale));
        break;
    }
    case ELEMENT_TYPE_ICON: {
        const auto& i = reinterpret_cast<const ELEMENT_ICON&>(e);
        add_axis(m, "var", "var_cb", i.var, i.var_cb);
        m.add("num_icons", i.num_icons);
        break;
    }
    case ELEMENT_TYPE_MOVING_IMAGE: {
        const auto& i = reinterpret_cast<const ELEMENT_MOVING_IMAGE&>(e);
        add_axis(m, "x_var", "x_var_cb", i.x_var, i.x_var_cb);
        m.add("x_bounds", json_array({number(i.x_bounds[0]), number(i.x_bounds[1])}));
        add_axis(m, "y_var", "y_var_cb", i.y_var, i.y_var_cb);
        m.add("y_bounds", json_array({number(i.y_bounds[0]), number(i.y_bounds[1])}));
        break;
    }
    case ELEMENT_TYPE_SPRITE: {
        const auto& s = reinterpret_cast<const ELEMENT_SPRITE&>(e);
        add_axis(m, "x_var", "x_var_cb", s.x_var, s.x_var_cb);
        m.add("x_scale", number(s.x_scale));
        add_axis(m, "y_var", "y_var_cb", s.y_var, s.y_var_cb);
        m.add("y_scale", number(s.y_scale));
        add_axis(m, "rot_var", "rot_var_cb", s.rot_var, s.rot_var_cb);
        m.add("rot_scale", number(s.rot_scale));
        m.add("texture_scale", json_array({number(s.texture_scale_x), number(s.texture_scale_y)}));
        m.add("reference", point(s.reference));
        break;
    }
    default:
        break;
    }
}

std::string mouse_list(const MOUSERECT* list) {
    if (list == nullptr) return "null";
    std::string out = "[";
    // Every record is written, including the end record. Stopping at longest_mouse_list bounds the
    // walk when the end record is never met.
    for (int i = 0; i < longest_mouse_list; ++i) {
        const MOUSERECT& r = list[i];
        Members m;
        m.add("rect_type", r.rect_type).add("type", quoted(rect_type_name(r.rect_type)));
        m.add("box", json_array({std::to_string(r.x), std::to_string(r.y), std::to_string(r.w), std::to_string(r.h)}));
        m.add("cursor", r.cursor).add("help_id", r.help_id).add("mouse_flags", r.mouse_flags);
        m.add("event_id", r.event_id).add("callback", boolean(r.mouse_function != nullptr));
        out += (i == 0 ? "\n    " : ",\n    ") + m.str();
        if (r.rect_type == MOUSE_RECT_EOL) break;
    }
    return out + "\n  ]";
}

}  // namespace

std::string dump_records_json(const Gauge& gauge) {
    const GAUGEHDR& header = gauge.header();
    const std::vector<ELEMENT_HEADER*> elements = gauge.elements();
    // Maps each element's address to its position in elements(), so the next lists can name
    // children by index. index.at throws if a child is not among elements().
    std::map<const ELEMENT_HEADER*, std::size_t> index;
    for (std::size_t i = 0; i < elements.size(); ++i) index[elements[i]] = i;
    // The root is depth 0. A child's depth is set to its parent's plus one when the parent is
    // written, so this holds only when elements() lists each parent before its children. Any
    // element not yet reached reads 0 through operator[].
    std::map<std::size_t, int> depth{{0, 0}};

    std::string list = "[";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ELEMENT_HEADER& e = *elements[i];
        std::string next = "[";
        if (e.next_element != nullptr) {
            // next_element is an array of child pointers ending at a null pointer.
            for (ELEMENT_HEADER** n = e.next_element; *n != nullptr; ++n) {
                next += (n == e.next_element ? "" : ", ") + std::to_string(index.at(*n));
                depth[index.at(*n)] = depth[i] + 1;
            }
        }
        Members m;
        m.add("index", static_cast<long long>(i)).add("depth", depth[i]).add("next", next + "]");
        m.add("type", quoted(type_name(e.element_type))).add("element_type", e.element_type);
        m.add("resource_id", e.resource_id).add("position", point(e.position)).add("ofs", point(e.ofs));
        m.add("image_flags", e.image_flags).add("failures", failures(e.failure_systems));
        add_kind_fields(m, e);
        list += (i == 0 ? "\n    " : ",\n    ") + m.str();
    }
    list += "\n  ]";

    std::ostringstream out;
    out << "{\n";
    // Only the file name is written, not the full path.
    out << "  \"file\": " << quoted(gauge.path().filename().string()) << ",\n";
    out << "  \"gauge_name\": " << quoted(gauge.name()) << ",\n";
    out << "  \"version\": " << header.gauge_header_version << ",\n";
    out << "  \"size_x_mm\": " << header.size_x_mm << ",\n";
    out << "  \"elements\": " << list << ",\n";
    out << "  \"mouse_list\": " << mouse_list(gauge.mouse_list()) << "\n";
    out << "}\n";
    return out.str();
}

}  // namespace host
