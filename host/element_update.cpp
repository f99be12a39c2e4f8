// element_list_update: every variable part is refreshed from the aircraft
// state and its callback called, element by element in pre-order, and the
// element's placement worked out from the results.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/numbers.h"
#include "host/gauge_runtime.h"
#include "host/guest_access.h"

namespace host {

namespace {

// fmod keeps the sign of its dividend, so a negative remainder is lifted by 360: -30 gives 330 and
// 725 gives 5.
double normalised(double degrees) {
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}

template <class Access>
using RefsOf = typename Access::Refs;

// The angle before normalising: rows turn clockwise in list order, so each
// row's angle is the previous one's plus a clockwise step of 0..360 degrees.
template <class Access>
double turned_angle_for(const ElementNeedleOf<RefsOf<Access>>& needle, double value) {
    const PIXPOINT pivot = needle.header.position;
    const NONLINEARITY* rows = Access::at(needle.nonlinearity);
    const int count = needle.nonlinearity_rows;
    // Without a usable table, the value is taken as degrees added to the direction of the
    // reference point, and a non-finite value counts as 0.
    if (rows == nullptr || count <= 0) {
        const double degrees = std::isfinite(value) ? value : 0.0;
        return direction_degrees(pivot, needle.reference) + degrees;
    }
    // The first row's direction starts the list, and each step is normalised to 0..360, so the
    // angles never fall: rows at 350 and 10 degrees step by 20 and give 350 and 370, not a jump
    // back to 10.
    std::vector<double> angles{direction_degrees(pivot, rows[0].point)};
    for (int i = 1; i < count; ++i) {
        const double step = normalised(direction_degrees(pivot, rows[i].point) - direction_degrees(pivot, rows[i - 1].point));
        angles.push_back(angles.back() + step);
    }
    // A NaN value sits on the first row.
    if (std::isnan(value)) return angles.front();
    // Linear interpolation in the first pair of rows whose values bracket the value, in either
    // order; equal values are skipped, so there is no division by zero. With values 0 and 100 at
    // 90 and 180 degrees, 25 gives 90 + 0.25 * 90 = 112.5.
    for (int i = 0; i + 1 < count; ++i) {
        const double a = rows[i].value;
        const double b = rows[i + 1].value;
        if (a == b || value < std::min(a, b) || value > std::max(a, b)) continue;
        return angles[i] + (value - a) / (b - a) * (angles[i + 1] - angles[i]);
    }
    // Beyond the table: held at the nearer end row.
    const bool nearer_last = std::fabs(value - rows[count - 1].value) < std::fabs(value - rows[0].value);
    // The comparison is strict, so a tie, or an infinite value whose two distances are both
    // infinite, holds at the first row.
    return nearer_last ? angles.back() : angles.front();
}

// A shift or turn the host can draw: a value that is not finite moves
// nothing, and shifts stay within a range cairo's coordinates hold.
constexpr double farthest_shift = 100000.0;
double drawable(double value) { return std::isfinite(value) ? std::clamp(value, -farthest_shift, farthest_shift) : 0.0; }

// Refreshes all 8 bytes of the part's value, then asks its callback.
template <class Access>
double refresh(ModuleVarOf<RefsOf<Access>>& var, Ref<RefsOf<Access>, VarCallbackOf<RefsOf<Access>>> callback,
               const AircraftState& state) {
    // The old value is kept before the raw bytes are replaced, so the callback, which gets the
    // whole record, sees both.
    var.host_var_old = var.var_value;
    var.var_value = state.raw(var.id);
    // With no callback, the element value is taken straight from the aircraft state instead.
    return callback != nullptr ? Access::call(callback, &var) : state.element_value(var.id);
}

// An axis value held within its two bounds, as a distance from the first.
// (The bounds come by value: inside the packed record they may sit on 4 bytes.)
double window_offset(double value, double first, double second) {
    // The bounds may come in either order. The offset is measured from the first, so bounds 10 and
    // 0 with a value of 3 give an offset of 7.
    const double held = clamp_rule(value, std::min(first, second), std::max(first, second));
    return std::fabs(held - first);
}

template <class Access>
void update_needle(ElementRuntime<Access>& runtime, ElementNeedleOf<RefsOf<Access>>& needle,
                   const AircraftState& state) {
    const double value = refresh<Access>(needle.var, needle.var_cb, state);
    const double target = turned_angle_for<Access>(needle, value);
    double turned = target;
    // The first update jumps straight to the target, since turned_angle starts at 0 and `updated`
    // is not yet set; later ones move at most max_degrees_per_tick.
    if (needle.max_degrees_per_tick > 0 && runtime.state.updated) {
        double turn = target - runtime.turned_angle;
        // Without a table the needle turns the short way round.
        if (needle.nonlinearity == nullptr || needle.nonlinearity_rows <= 0) turn = normalised(turn + 180.0) - 180.0;
        const double limit = needle.max_degrees_per_tick;
        // With a limit of 5, a wanted turn of 20 from 350 stops at 355 this tick.
        turned = runtime.turned_angle + std::clamp(turn, -limit, limit);
    }
    // The angle is kept unnormalised, so a table's turn past 360 keeps its direction on the next
    // tick; only the drawn angle is normalised.
    runtime.turned_angle = turned;
    runtime.state.values[0] = value;
    runtime.state.angle = normalised(turned);
}

template <class Access>
void update_string(ElementRuntime<Access>& runtime, ElementStringOf<RefsOf<Access>>& string,
                   const AircraftState& state) {
    // All three variables are refreshed on every update; the string callback is given the first
    // value.
    for (int i = 0; i < 3; ++i) runtime.state.values[i] = refresh<Access>(string.vars[i], string.var_cbs[i], state);
    if (string.string_cb != nullptr) Access::call(string.string_cb, runtime.state.values[0]);
}

template <class Access>
void update_slider(ElementRuntime<Access>& runtime, ElementSliderOf<RefsOf<Access>>& slider, const AircraftState& state) {
    runtime.state.values[0] = refresh<Access>(slider.x_var, slider.x_var_cb, state);
    runtime.state.values[1] = refresh<Access>(slider.y_var, slider.y_var_cb, state);
    // Placement is value times scale, limited by drawable, so NaN places at 0 and 2e5 at 100000.
    runtime.state.x = drawable(runtime.state.values[0] * slider.x_scale);
    runtime.state.y = drawable(runtime.state.values[1] * slider.y_scale);
}

template <class Access>
void update_icon(ElementRuntime<Access>& runtime, ElementIconOf<RefsOf<Access>>& icon, const AircraftState& state) {
    runtime.state.values[0] = refresh<Access>(icon.var, icon.var_cb, state);
    // The value is truncated and held to a valid picture index: 2.7 shows picture 2, and -1 shows
    // picture 0.
    runtime.state.picture = std::clamp(truncate_to_int32(runtime.state.values[0]), 0, icon.num_icons - 1);
}

template <class Access>
void update_moving_image(ElementRuntime<Access>& runtime, ElementMovingImageOf<RefsOf<Access>>& image, const AircraftState& state) {
    runtime.state.values[0] = refresh<Access>(image.x_var, image.x_var_cb, state);
    runtime.state.values[1] = refresh<Access>(image.y_var, image.y_var_cb, state);
    runtime.state.x = window_offset(runtime.state.values[0], image.x_bounds[0], image.x_bounds[1]);
    runtime.state.y = window_offset(runtime.state.values[1], image.y_bounds[0], image.y_bounds[1]);
}

template <class Access>
void update_sprite(ElementRuntime<Access>& runtime, ElementSpriteOf<RefsOf<Access>>& sprite, const AircraftState& state) {
    runtime.state.values[0] = refresh<Access>(sprite.x_var, sprite.x_var_cb, state);
    runtime.state.values[1] = refresh<Access>(sprite.y_var, sprite.y_var_cb, state);
    runtime.state.values[2] = refresh<Access>(sprite.rot_var, sprite.rot_var_cb, state);
    runtime.state.x = drawable(runtime.state.values[0] * sprite.x_scale);
    runtime.state.y = drawable(runtime.state.values[1] * sprite.y_scale);
    // Unlike a needle's angle, the rotation is limited like a shift and is not normalised.
    runtime.state.angle = drawable(runtime.state.values[2] * sprite.rot_scale);
}

}  // namespace

double direction_degrees(PIXPOINT from, PIXPOINT to) {
    // atan2 gives -180..180 degrees and normalised lifts it to 0..360: from (0,0), the point
    // (0,10) is at 90 and (0,-10) at 270.
    const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi;
    return normalised(degrees);
}

template <class Access>
double needle_angle_for(const ElementNeedleOf<RefsOf<Access>>& needle, double value) {
    return normalised(turned_angle_for<Access>(needle, value));
}

double needle_angle_for(const ELEMENT_NEEDLE& needle, double value) {
    return needle_angle_for<NativeAccess>(needle, value);
}

template <class Access>
void update_elements(GaugeRuntime<Access>& gauge, const AircraftState& state, ElementHeaderOf<RefsOf<Access>>* root) {
    using Refs = RefsOf<Access>;
    // preorder throws on a cycle. An element missing from the runtime map throws after the
    // elements before it have already been refreshed.
    for (ElementHeaderOf<Refs>* element : preorder<Access>(root, gauge.name)) {
        const auto found = gauge.elements.find(element);
        if (found == gauge.elements.end()) throw GaugeError(gauge.name + ": element_list_update before install");
        ElementRuntime<Access>& runtime = found->second;
        // Any other element type is not refreshed but is still marked updated.
        switch (element->element_type) {
        case ELEMENT_TYPE_NEEDLE:
            update_needle(runtime, *reinterpret_cast<ElementNeedleOf<Refs>*>(element), state);
            break;
        case ELEMENT_TYPE_STRING:
            update_string(runtime, *reinterpret_cast<ElementStringOf<Refs>*>(element), state);
            break;
        case ELEMENT_TYPE_SLIDER:
            update_slider(runtime, *reinterpret_cast<ElementSliderOf<Refs>*>(element), state);
            break;
        case ELEMENT_TYPE_ICON:
            update_icon(runtime, *reinterpret_cast<ElementIconOf<Refs>*>(element), state);
            break;
        case ELEMENT_TYPE_MOVING_IMAGE:
            update_moving_image(runtime, *reinterpret_cast<ElementMovingImageOf<Refs>*>(element), state);
            break;
        case ELEMENT_TYPE_SPRITE:
            update_sprite(runtime, *reinterpret_cast<ElementSpriteOf<Refs>*>(element), state);
            break;
        default:
            break;
        }
        // Marking it updated makes the needle's rate limit apply from the next update on.
        runtime.state.updated = true;
    }
}

// The templates are defined only here, so these instantiations supply the native and guest
// versions used elsewhere.
template double needle_angle_for<NativeAccess>(const ELEMENT_NEEDLE&, double);
template void update_elements<NativeAccess>(GaugeRuntime<NativeAccess>&, const AircraftState&, ELEMENT_HEADER*);
template void update_elements<GuestAccess>(GaugeRuntime<GuestAccess>&, const AircraftState&,
                                           ElementHeaderOf<References32>*);

}  // namespace host
