// What the stand-in services keep of the calls made to them, and the
// faults a test plans for them. DirectSound and the GDI each hold a log of
// calls and a plan (the GDI also a log of the misuse it refused);
// FindWindowA a log of its searches; the registry a plan for its calls and
// one for its file calls; local memory a plan. The host keeps its logs of
// what the gauges did in the same kind of log. The kinds of entry, call
// and result are each one's own; the rules are these:
// - a log keeps its newest entries, `log_capacity` of them unless it was
//   given another capacity, and counts those it dropped, so a panel
//   running for hours stays as flat as one running for a minute, and a
//   reader can say that lines are missing;
// - a planned failure names the nth call of one kind, counted since the
//   plan was last reset, so a test can fail the third write and not the
//   first two; that call answers the planned result and does nothing else;
// - a planned action runs once, inside the next call of one kind, after
//   that call's own work: a test's way to act while a gauge is mid-call;
// - an around-calls action runs right before and right after every call:
//   a test's way to stop the process at any point, as a crash would.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The bound of a log of calls, the host's own logs included.
inline constexpr std::size_t log_capacity = 100000;

template <class Entry>
class CallLog {
public:
    CallLog() = default;
    explicit CallLog(std::size_t capacity) : capacity_(capacity) {}

    void add(Entry entry) {
        if (entries_.size() == capacity_) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
    }

    // Oldest first.
    std::vector<Entry> entries() const { return {entries_.begin(), entries_.end()}; }

    // The entries, the log then cleared.
    std::vector<Entry> take() {
        std::vector<Entry> taken = entries();
        clear();
        return taken;
    }

    // Entries dropped from the front since the log was last cleared.
    std::size_t dropped() const { return dropped_; }

    void clear() {
        entries_.clear();
        dropped_ = 0;
    }

private:
    std::size_t capacity_ = log_capacity;
    std::deque<Entry> entries_;
    std::size_t dropped_ = 0;
};

// `Call` tells the kinds of call apart: a service's enum of its calls, or
// the call's name. `Result` is what a failed call answers.
template <class Call, class Result>
class FaultPlan {
public:
    // The nth call of `call` (1: the first since the last reset) fails
    // with `result`.
    void fail(Call call, int nth, Result result) { failures_.push_back({std::move(call), nth, result}); }

    // The next call of `call` fails with `result`. `Name`, here and below,
    // may be a view of a `Call` held as a string.
    template <class Name>
    void fail_next(const Name& call, Result result) {
        fail(Call(call), count_of(call) + 1, result);
    }

    // Runs `action` inside the next call of `call`; a later plan replaces it.
    void run_inside_next(Call call, std::function<void()> action) {
        action_call_ = std::move(call);
        action_ = std::move(action);
    }

    // Runs `action` right before (after = false) and right after every
    // call that `around` is told of; a later one replaces it.
    void run_around_calls(std::function<void(const Call&, bool after)> action) { around_ = std::move(action); }

    void around(const Call& call, bool after) const {
        if (around_) around_(call, after);
    }

    // Counts a call of `call`: the result planned for it, or none when it
    // is to do its work.
    template <class Name>
    std::optional<Result> enter(const Name& call) {
        auto counted = counts_.find(call);
        if (counted == counts_.end()) counted = counts_.emplace(Call(call), 0).first;
        const int nth = ++counted->second;
        for (const Failure& f : failures_)
            if (f.call == call && f.nth == nth) return f.result;
        return std::nullopt;
    }

    // Runs the action waiting for a call of `call`. It is taken out before
    // it runs, so the calls it makes itself do not run it again.
    template <class Name>
    void run_inside(const Name& call) {
        if (!action_ || action_call_ != call) return;
        const std::function<void()> action = std::exchange(action_, nullptr);
        action();
    }

    // Forgets the counts, the failures and the actions.
    void reset() { *this = {}; }

private:
    struct Failure {
        Call call;
        int nth;
        Result result;
    };

    template <class Name>
    int count_of(const Name& call) const {
        const auto counted = counts_.find(call);
        return counted == counts_.end() ? 0 : counted->second;
    }

    std::map<Call, int, std::less<>> counts_;
    std::vector<Failure> failures_;
    Call action_call_{};
    std::function<void()> action_;
    std::function<void(const Call&, bool)> around_;
};

}  // namespace platform
