// The electronic HSI driven through the stand-in host with the GDI call log
// on: a fresh library per test, its canvas (element 2 in pre-order: the
// background, the tick icon, the canvas) read back as the host holds it.
#pragma once

#include <cstdint>
#include <string>

#include "frame/tokens.h"
#include "tests/flight_displays/gdi_log.h"
#include "tests/support/gauge_fixture.h"

namespace glass_test {

inline constexpr std::size_t canvas_element = 2;
inline constexpr int mode_click_x = 130;
inline constexpr int mode_click_y = 151;

// Whether a redraw ran since the log was last emptied (its black clear).
inline bool redrew() { return !calls_of("Rectangle").empty(); }

class HsiTest : public gauge_test::GaugeTest {
protected:
    // Loads and starts the HSI in the host's image layout.
    void start_hsi(const host::ImageOptions& options = {}) {
        host.set_image_options(options);
        start_logging();
        load_and_start("QZV_brimat.ehsi");
    }
    // One update at a given tick count; the face redraws on multiples of 3.
    void update_at(double tick) {
        set(tok_tick_counter, tick);
        gauge->update();
    }
    void redraw() { update_at(0); }
    void full_rose() { click(mode_click_x, mode_click_y); }

    ELEMENT_HEADER& canvas() const { return gauge->element(canvas_element); }
    const HostImage& canvas_image() const { return *gauge->image(canvas()); }
    std::uint8_t index_at(int x, int y) const {
        return canvas_image().pixels[static_cast<std::ptrdiff_t>(y) * canvas_image().row_pitch + x];
    }
    std::uint16_t pixel16_at(int x, int y) const {
        const std::uint8_t* at = canvas_image().pixels + static_cast<std::ptrdiff_t>(y) * canvas_image().row_pitch + 2 * x;
        return static_cast<std::uint16_t>(at[0] | at[1] << 8);
    }
};

}  // namespace glass_test
