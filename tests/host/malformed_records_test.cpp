// Records that would send the host round in circles or past their end: it
// stops with a message instead.
#include <gtest/gtest.h>

#include "host/gauge_runtime.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

// Only the record type and the cursor are set. The designated initializer leaves every other field
// zero.
MOUSERECT rect(MouseRectType type) { return MOUSERECT{.rect_type = type, .cursor = CURSOR_NONE}; }

struct MouseListFault {
    const char* description;
    std::vector<MOUSERECT> list;
    const char* message;
};

// The record number in each message is where the walk stopped. For a list of 5000 children with no
// end-of-list record, the walk gives up at record 4096, before reaching the end of the vector.
std::vector<MouseListFault> mouse_list_faults() {
    return {
        {"EndParentWithoutParent", {rect(MOUSE_RECT_END_PARENT), rect(MOUSE_RECT_EOL)},
         "g: mouse list has an end-parent record without its parent (record 0)"},
        {"ParentNotClosed", {rect(MOUSE_RECT_PARENT), rect(MOUSE_RECT_CHILD), rect(MOUSE_RECT_EOL)},
         "g: mouse list has a parent not closed before the end of the list (record 2)"},
        {"NoEndOfList", std::vector<MOUSERECT>(5000, rect(MOUSE_RECT_CHILD)),
         "g: mouse list has no end-of-list record (record 4096)"},
    };
}

class MalformedMouseLists : public testing::TestWithParam<MouseListFault> {};

TEST_P(MalformedMouseLists, StopTheHitTestWithAMessage) {
    try {
        // The point and button only need to be valid: a malformed list must throw whatever was
        // clicked. "g" is the gauge name that the message starts with.
        host::hit_test(GetParam().list.data(), 1, 1, MOUSE_LEFTSINGLE, "g");
        FAIL() << "walked a malformed mouse list";
    } catch (const host::GaugeError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Host, MalformedMouseLists, testing::ValuesIn(mouse_list_faults()),
                         [](const auto& info) { return std::string(info.param.description); });

// Two static images, each naming the other as its next element in a null-terminated array. A walk
// that kept no record of visited elements would go round forever, so preorder must throw instead.
TEST(MalformedElementTree, ALoopIsReportedNotWalkedForever) {
    ELEMENT_STATIC_IMAGE first{};
    ELEMENT_STATIC_IMAGE second{};
    ELEMENT_HEADER* first_next[] = {&second.header, nullptr};
    ELEMENT_HEADER* second_next[] = {&first.header, nullptr};
    first.header.next_element = first_next;
    second.header.next_element = second_next;
    try {
        host::preorder(&first.header, "g");
        FAIL() << "walked a looping element tree";
    } catch (const host::GaugeError& error) {
        EXPECT_STREQ(error.what(), "g: the element tree loops back on itself");
    }
}

}  // namespace
