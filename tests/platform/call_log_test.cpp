// The rules every stand-in service's log and fault plan share
// (platform/call_log.h), and the caller's name the logs give
// (platform/caller.h).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/call_log.h"
#include "platform/caller.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::description_of;
using gauge_test::PrintTo;

// ---- the bounded log ----

TEST(CallLog, KeepsTheNewestEntriesAndCountsTheDropped) {
    // With the default capacity, adding log_capacity + 3 values (0 through log_capacity + 2) must
    // push out the three oldest (0, 1 and 2), so the kept run starts at 3 and the dropped count is
    // 3.
    platform::CallLog<std::size_t> log;
    for (std::size_t i = 0; i < platform::log_capacity + 3; ++i) log.add(i);
    const std::vector<std::size_t> kept = log.entries();
    ASSERT_EQ(kept.size(), platform::log_capacity);
    EXPECT_EQ(kept.front(), 3u) << "the oldest go first";
    EXPECT_EQ(kept.back(), platform::log_capacity + 2);
    EXPECT_EQ(log.dropped(), 3u);
    // take hands back the kept entries and empties the log, and the next two checks show it also
    // sets the dropped count back to zero.
    EXPECT_EQ(log.take().size(), platform::log_capacity);
    EXPECT_TRUE(log.entries().empty()) << "take clears";
    EXPECT_EQ(log.dropped(), 0u) << "and forgets the dropped";
}

TEST(CallLog, KeepsTheCapacityItWasGiven) {
    // With a capacity of 3 given here, adding 0 to 4 keeps only 2, 3, 4 and counts 0 and 1 as
    // dropped, so the constructor's argument overrides log_capacity.
    platform::CallLog<int> log(3);
    for (int i = 0; i < 5; ++i) log.add(i);
    EXPECT_EQ(log.entries(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(log.dropped(), 2u);
}

// ---- planned failures ----

enum class Kind { open, write };

// Calls made in order, and what each answered: the planned result, or
// nothing when it did its work.
struct PlanCase {
    std::string description;
    // Calls entered before fail is planned; they still count toward which write is the second.
    std::vector<Kind> calls_before_plan;
    std::vector<Kind> calls_after_plan;
    // One answer per entry of calls_after_plan: nullopt where the call goes ahead, 28 where it is
    // the planned failure.
    std::vector<std::optional<int>> answers;  // of calls_after_plan
};

std::vector<PlanCase> plan_cases() {
    using std::nullopt;
    const auto open = Kind::open, write = Kind::write;
    // Traced against fail(write, 2, 28): in CountedSinceTheReset the one write entered before
    // planning is the first, so the very next write fails; in NotReachedNoFailure only one write
    // is ever made, so nothing fails.
    return {
        // fail(write, 2, 28): the second write since the reset.
        {"NthOfItsKindOnly", {}, {write, open, write, write}, {nullopt, nullopt, 28, nullopt}},
        {"CountedSinceTheReset", {write}, {write, write}, {28, nullopt}},
        {"NotReachedNoFailure", {}, {open, write, open}, {nullopt, nullopt, nullopt}},
    };
}

// Each PlanCase runs FailTheNthCallOfOneKind once, named by its description.
class FaultPlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(FaultPlans, FailTheNthCallOfOneKind) {
    const PlanCase& c = GetParam();
    platform::FaultPlan<Kind, int> plan;
    for (Kind kind : c.calls_before_plan) plan.enter(kind);
    // The count of writes is kept over every call entered on this plan, including those made
    // before fail, not from the moment of planning.
    plan.fail(Kind::write, 2, 28);
    std::vector<std::optional<int>> answers;
    // enter returns the planned value when this call is the planned one and nullopt otherwise.
    for (Kind kind : c.calls_after_plan) answers.push_back(plan.enter(kind));
    EXPECT_EQ(answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(Plans, FaultPlans, ::testing::ValuesIn(plan_cases()), description_of<PlanCase>);

TEST(FaultPlan, FailNextIsTheCallAfterThoseMadeSoFar) {
    platform::FaultPlan<std::string, int> plan;
    plan.enter(std::string_view("CreateDIBSection"));
    // One CreateDIBSection has already been entered, so fail_next targets the second; a call of
    // another name in between does not use it up, and it fires only once.
    plan.fail_next(std::string_view("CreateDIBSection"), -1);
    EXPECT_EQ(plan.enter(std::string_view("Polygon")), std::nullopt) << "another call";
    EXPECT_EQ(plan.enter(std::string_view("CreateDIBSection")), -1);
    EXPECT_EQ(plan.enter(std::string_view("CreateDIBSection")), std::nullopt) << "once";
}

TEST(FaultPlan, ResetForgetsCountsFailuresAndTheAction) {
    platform::FaultPlan<Kind, int> plan;
    int runs = 0;
    plan.enter(Kind::open);
    // Open has been entered once, so this plan would fail the next open; the queued action would
    // also run inside it.
    plan.fail(Kind::open, 2, 5);
    plan.run_inside_next(Kind::open, [&] { ++runs; });
    // After reset the counts start again, so the second open below is exactly the one fail(open,
    // 2, 5) would hit had it survived.
    plan.reset();
    EXPECT_EQ(plan.enter(Kind::open), std::nullopt);
    EXPECT_EQ(plan.enter(Kind::open), std::nullopt) << "the failure went with the reset";
    plan.run_inside(Kind::open);
    EXPECT_EQ(runs, 0);
}

// ---- an action inside the next call ----

TEST(FaultPlan, ActionRunsOnceInsideTheNextCallOfItsKind) {
    platform::FaultPlan<std::string, int> plan;
    std::vector<std::string> runs;
    // The action itself calls run_inside for LineTo; the test expects that nested call not to
    // start the action again.
    plan.run_inside_next("LineTo", [&] {
        runs.push_back("outer");
        plan.run_inside(std::string_view("LineTo"));  // a call the action makes itself
    });
    // A run_inside of another name leaves the pending action waiting.
    plan.run_inside(std::string_view("Polygon"));
    EXPECT_TRUE(runs.empty()) << "another call";
    plan.run_inside(std::string_view("LineTo"));
    plan.run_inside(std::string_view("LineTo"));
    EXPECT_EQ(runs, std::vector<std::string>{"outer"}) << "once, and not again from inside itself";
}

// ---- an action around every call ----

TEST(FaultPlan, AroundCallsActionRunsBeforeAndAfterEveryCallUntilReset) {
    platform::FaultPlan<Kind, int> plan;
    std::vector<std::pair<Kind, bool>> seen;
    // One callback gets each call with a flag telling whether it is the after side; around reaches
    // it for every kind of call until reset.
    plan.run_around_calls([&](const Kind& call, bool after) { seen.emplace_back(call, after); });
    plan.around(Kind::open, false);
    plan.around(Kind::open, true);
    plan.around(Kind::write, false);
    EXPECT_EQ(seen, (std::vector<std::pair<Kind, bool>>{{Kind::open, false}, {Kind::open, true}, {Kind::write, false}}));
    plan.reset();
    // After reset, around no longer reaches the callback, so seen keeps its three entries.
    plan.around(Kind::write, true);
    EXPECT_EQ(seen.size(), 3u) << "the action went with the reset";
}

// ---- the caller's name ----

TEST(Caller, UnknownAddressAndScopes) {
    // With no CallerScope alive, caller_file gives unknown_caller for a null address.
    EXPECT_EQ(platform::caller_file(nullptr), platform::unknown_caller) << "no object holds address 0";
    {
        // A CallerScope names the caller while it lives; scopes nest, the innermost wins, and
        // destroying one brings back the name of the scope around it.
        const platform::CallerScope outer("outer.gau");
        EXPECT_EQ(platform::caller_file(nullptr), "outer.gau");
        {
            const platform::CallerScope inner("inner.gau");
            EXPECT_EQ(platform::caller_file(nullptr), "inner.gau");
        }
        EXPECT_EQ(platform::caller_file(nullptr), "outer.gau") << "the outer scope again";
    }
    EXPECT_EQ(platform::caller_file(nullptr), platform::unknown_caller) << "no scope left";
}

}  // namespace
