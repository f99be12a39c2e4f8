// FindResourceA with a null module searches the host executable's own
// resources, which tests fill, and counts every such search.
#include <gtest/gtest.h>

#include "platform/resources_testing.h"
#include "platform/win32_subset.h"

namespace {

using namespace platform::resources_testing;

const unsigned char stop_bytes[] = {'R', 'I', 'F', 'F'};

TEST(ExecutableResources, ANullModuleSearchesTheExecutable) {
    reset();
    EXPECT_EQ(FindResourceA(nullptr, "STOP", "WAV"), nullptr) << "empty until filled";
    set_executable_resources({{.type_name = "WAV", .name = "STOP", .data = stop_bytes, .size = sizeof stop_bytes}});
    const HRSRC found = FindResourceA(nullptr, "stop", "wav");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(LockResource(LoadResource(nullptr, found)), stop_bytes);
    EXPECT_EQ(SizeofResource(nullptr, found), sizeof stop_bytes);
    EXPECT_EQ(FindResourceA(nullptr, "STOP", MAKEINTRESOURCEA(2)), nullptr);
    EXPECT_EQ(null_module_searches(), 3u);
    reset();
    EXPECT_EQ(FindResourceA(nullptr, "STOP", "WAV"), nullptr);
    EXPECT_EQ(null_module_searches(), 1u);
}

}  // namespace
