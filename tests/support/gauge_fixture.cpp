// The shared test fixture: a fresh host per test, gauges loaded from
// private copies, and the readers tests use.
#include "tests/support/gauge_fixture.h"

#include "platform/direct_sound_testing.h"
#include "platform/resources_testing.h"

namespace gauge_test {

// This resets the DirectSound and resource state kept across tests. Because the fixture declares
// this member before the host, the reset runs before the host is constructed.
CleanPlatform::CleanPlatform() {
    platform::direct_sound_testing::reset();
    platform::resources_testing::reset();
}

std::filesystem::path gauges_dir() { return GAUGES_DIR; }

// "QZV_Varnel.rpm.1" becomes "QZV_Varnel.rpm.1.gau", while a name already ending in ".gau" is left
// as is. The check is case-sensitive, so ".GAU" still gets ".gau" appended.
std::filesystem::path gauge_path(std::string_view file_name) {
    std::string name(file_name);
    if (!name.ends_with(".gau")) name += ".gau";
    return gauges_dir() / name;
}

host::Gauge& GaugeTest::load(std::string_view file_name) { return load_path(gauge_path(file_name)); }

// gauge is repointed to the gauge just loaded; earlier loads stay with the host, but the fixture's
// readers see only the last one.
host::Gauge& GaugeTest::load_path(const std::filesystem::path& file) {
    gauge = &host.load(file);
    return *gauge;
}

void GaugeTest::start() { loaded().start(); }

host::Gauge& GaugeTest::load_and_start(std::string_view file_name) {
    load(file_name);
    start();
    return *gauge;
}

host::ClickResult GaugeTest::click(int x, int y, FLAGS32 flags) { return loaded().click(x, y, flags); }

std::string GaugeTest::text(std::size_t k) const { return loaded().text(k); }
double GaugeTest::needle_value(std::size_t k) const { return loaded().needle_value(k); }
double GaugeTest::needle_angle(std::size_t k) const { return loaded().needle_angle(k); }
bool GaugeTest::hidden(std::size_t k) const { return loaded().hidden(k); }
bool GaugeTest::text_guards_intact() const { return loaded().text_guards_intact(); }

// Every reader goes through loaded(), so a test that never loaded a gauge fails with a logic_error
// instead of dereferencing null.
host::Gauge& GaugeTest::loaded() const {
    if (gauge == nullptr) throw std::logic_error("the test loaded no gauge");
    return *gauge;
}

}  // namespace gauge_test
