// The shared test fixture: drives one gauge library through the stand-in
// host exactly as the real host would.
//
//     class RpmDial : public GaugeTest {};
//     TEST_F(RpmDial, ShowsRpm) {
//         load_and_start("QZV_Varnel.rpm.1");   // fresh private copy per test
//         set(tok_eng1_rpm, 8192);
//         update(5);
//         EXPECT_DOUBLE_EQ(needle_value(0), 1250.0);
//         EXPECT_TRUE(text_guards_intact());
//     }
//
// Each test has its own stand-in registry file (FreshRegistry).
// Gauges are found by file name (with or without .gau) in the build's
// gauges folder. Indexes count in pre-order (an element, then its
// next_element list): text(k) is the k-th string element, needle_value(k)
// the k-th needle, hidden(k) the k-th element of any kind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/support/fresh_registry.h"

namespace gauge_test {

// The build's gauges folder.
std::filesystem::path gauges_dir();
// build/gauges/<file name>.gau; ".gau" is added when missing.
std::filesystem::path gauge_path(std::string_view file_name);

// Empties what the stand-in platform keeps across tests (the DirectSound
// objects, log and injected failures; the executable's resources); the
// host then registers its main window anew.
struct CleanPlatform {
    CleanPlatform();
};

class GaugeTest : public ::testing::Test {
protected:
    CleanPlatform clean_platform;  // before the host: each test starts clean
    FreshRegistry registry;  // outlives the host, whose unloads may still save
    host::Host host;
    host::Gauge* gauge = nullptr;  // the gauge load() loaded last

    host::Gauge& load(std::string_view file_name);
    host::Gauge& load_path(const std::filesystem::path& file);
    void start();  // install, then initialize
    host::Gauge& load_and_start(std::string_view file_name);

    void set(GAUGE_TOKEN token, double value) { host.state().set(token, value); }
    void set_int(GAUGE_TOKEN token, std::int32_t low, std::uint32_t high = 0) {
        host.state().set_int(token, low, high);
    }
    void update(int times = 1) { host.update(times); }
    host::ClickResult click(int x, int y, FLAGS32 flags = MOUSE_LEFTSINGLE);

    std::string text(std::size_t k) const;
    double needle_value(std::size_t k) const;
    double needle_angle(std::size_t k) const;
    bool hidden(std::size_t k) const;
    bool text_guards_intact() const;

    std::vector<host::SentEvent> key_events() const { return host.key_events(); }
    std::vector<host::ServiceCall> service_calls() const { return host.service_calls(); }
    std::vector<std::string> service_names() const { return host.service_names(); }

private:
    host::Gauge& loaded() const;
};

}  // namespace gauge_test
