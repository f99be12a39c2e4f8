// The fuzz targets' plan checks.
#include "tests/fuzz/gps_invariants.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gps_fuzz {

// Aborting makes libFuzzer record the current input as a crash, and the reason appears just before
// it on stderr.
void fail(const char* what) {
    std::fprintf(stderr, "plan check failed: %s\n", what);
    std::abort();
}

void check_plan(const FlightPlan& plan) {
    if (plan.last_index < -1 || plan.last_index > last_slot) fail("last_index outside -1..31");
    // An empty plan (last_index -1) still needs active_index 0; otherwise the active index must
    // lie in 0..last_index.
    if (plan.active_index < 0 || plan.active_index > (plan.last_index < 0 ? 0 : plan.last_index))
        fail("active_index outside the plan");
    // Every slot is checked, not only 0..last_index, so unused slots must also hold finite
    // coordinates and an ident that ends in NUL.
    for (const Waypoint& w : plan.waypoints) {
        if (!std::isfinite(w.latitude) || !std::isfinite(w.longitude)) fail("a coordinate is not finite");
        if (std::memchr(w.ident, '\0', sizeof w.ident) == nullptr) fail("an ident without its NUL");
    }
}

void check_same_plan(const FlightPlan& a, std::int32_t brightness_a, const FlightPlan& b, std::int32_t brightness_b) {
    if (a.last_index != b.last_index) fail("last_index differs");
    if (brightness_a != brightness_b) fail("brightness differs");
    // The loop is bounded by a's last_index, which has already been found equal to b's.
    for (std::int32_t i = 0; i <= a.last_index; ++i) {
        const Waypoint& x = a.waypoints[i];
        const Waypoint& y = b.waypoints[i];
        // Comparing bytes lets a NaN match an identical NaN and makes -0.0 differ from 0.0, which
        // == would not do.
        if (std::memcmp(&x.latitude, &y.latitude, sizeof x.latitude) != 0) fail("a latitude differs");
        if (std::memcmp(&x.longitude, &y.longitude, sizeof x.longitude) != 0) fail("a longitude differs");
        if (std::strcmp(x.ident, y.ident) != 0) fail("an ident differs");
    }
}

}  // namespace gps_fuzz
