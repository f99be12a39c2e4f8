// Hit-testing a mouse list: a flat array of parents (each closed by an end
// record), children inside them, and an end-of-list record. A child counts
// only inside every parent around it; a top parent with box 0,0,0,0 is the
// whole gauge. The first child in list order that holds the point and
// answers the click's flag wins.
#include "host/gauge_runtime.h"
#include "host/guest_access.h"

namespace host {

namespace {

// A mouse list longer than this has lost its end record.
constexpr std::size_t longest_list = 4096;

template <class Box>
bool holds(const Box& box, int x, int y) {
    return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

template <class Box>
bool whole_gauge(const Box& box) { return box.x == 0 && box.y == 0 && box.w == 0 && box.h == 0; }

template <class Access>
class MouseWalk {
public:
    using Rect = MouseRectOf<typename Access::Refs>;
    MouseWalk(const Rect* list, int x, int y, FLAGS32 flags, const std::string& gauge_name)
        : list_(list), x_(x), y_(y), flags_(flags), gauge_name_(gauge_name) {}

    const Rect* run() {
        while (at().rect_type != MOUSE_RECT_EOL) {
            switch (at().rect_type) {
            case MOUSE_RECT_PARENT:
                group(true, true);
                break;
            case MOUSE_RECT_CHILD:
                consider(at(), true);
                ++index_;
                break;
            default:
                fault("an end-parent record without its parent");
            }
        }
        return hit_;
    }

private:
    void group(bool top, bool reachable) {
        const Rect& parent = at();
        ++index_;
        const bool inside = reachable && ((top && whole_gauge(parent)) || holds(parent, x_, y_));
        for (;;) {
            switch (at().rect_type) {
            case MOUSE_RECT_CHILD:
                consider(at(), inside);
                ++index_;
                break;
            case MOUSE_RECT_PARENT:
                group(false, inside);
                break;
            case MOUSE_RECT_END_PARENT:
                ++index_;
                return;
            default:
                fault("a parent not closed before the end of the list");
            }
        }
    }

    void consider(const Rect& child, bool inside) {
        if (hit_ == nullptr && inside && holds(child, x_, y_) && (child.mouse_flags & flags_) != 0) hit_ = &child;
    }

    const Rect& at() const {
        if (index_ >= longest_list) fault("no end-of-list record");
        return *Access::at(list_, index_);
    }

    [[noreturn]] void fault(const std::string& what) const {
        throw GaugeError(gauge_name_ + ": mouse list has " + what + " (record " + std::to_string(index_) + ")");
    }

    const Rect* list_;
    int x_, y_;
    FLAGS32 flags_;
    const std::string& gauge_name_;
    std::size_t index_ = 0;
    const Rect* hit_ = nullptr;
};

}  // namespace

template <class Access>
const MouseRectOf<typename Access::Refs>* hit_test(const MouseRectOf<typename Access::Refs>* list, int x, int y,
                                                   FLAGS32 flags, const std::string& gauge_name) {
    return MouseWalk<Access>(list, x, y, flags, gauge_name).run();
}

const MOUSERECT* hit_test(const MOUSERECT* list, int x, int y, FLAGS32 flags, const std::string& gauge_name) {
    return hit_test<NativeAccess>(list, x, y, flags, gauge_name);
}

template const MOUSERECT* hit_test<NativeAccess>(const MOUSERECT*, int, int, FLAGS32, const std::string&);
template const MouseRectOf<References32>* hit_test<GuestAccess>(const MouseRectOf<References32>*, int, int, FLAGS32,
                                                                const std::string&);

}  // namespace host
