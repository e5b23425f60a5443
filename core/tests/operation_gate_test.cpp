/*
 * Runs short scripts of calls against the gate and compares each answer with the expected one.
 * Every script gets a fresh gate, and its steps share that gate, so an answer depends on the steps
 * before it. apply() turns a step's action into the matching call.
 */
#include "core/operation_gate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace varnwick {
namespace {

// Tick and close come in two forms because the busy state is an argument of those calls; the gate
// does not store it.
enum class Action {
    reserve,
    tick,
    tick_while_busy,
    release,
    deferred_scan,
    close,
    close_while_busy
};

struct Step {
    Action action;
    // For release, true means that a deferred scan was waiting, not that the release succeeded.
    bool expected; // what the gate answers
};

struct GateCase {
    std::string name;
    std::vector<Step> steps;
};

// GoogleTest finds this by its name and argument type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

bool apply(OperationGate& gate, Action action) {
    switch (action) {
    case Action::reserve:
        return gate.reserve();
    case Action::tick:
        return gate.reserve_for_tick(false);
    case Action::tick_while_busy:
        return gate.reserve_for_tick(true);
    case Action::release:
        return gate.release();
    case Action::deferred_scan:
        return gate.deferred_scan_falls_due();
    case Action::close:
        return gate.may_close(false);
    case Action::close_while_busy:
        return gate.may_close(true);
    }
    // Not reached for the listed actions, since each returns from the switch.
    return false;
}

class OperationGateSteps : public ::testing::TestWithParam<GateCase> {};

TEST_P(OperationGateSteps, AnswersEachStep) {
    OperationGate gate;
    const auto& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // EXPECT lets the remaining steps run after a mismatch, so later failures in a script may
        // only follow from the first one named.
        EXPECT_EQ(apply(gate, steps[i].action), steps[i].expected) << "step " << i;
    }
}

using enum Action;

// The lambda at the end makes each case's name part of the test's name, so names must be unique
// and hold only letters, digits and underscores. Two scans that fall due during one operation set
// the same flag: the first release answers true, the next one false.
INSTANTIATE_TEST_SUITE_P(
    Table, OperationGateSteps,
    ::testing::Values(
        GateCase{"OneOperationAtATime",
                 {{reserve, true},
                  {reserve, false},
                  {tick, false},
                  {close, false},
                  {release, false},
                  {close, true},
                  {reserve, true}}},
        GateCase{"ATickReservesTheGateAgainstClicksAndTheClose",
                 {{tick, true},
                  {reserve, false},
                  {tick, false},
                  {close, false},
                  {release, false},
                  {tick, true}}},
        GateCase{
            "TheBusyStateKeepsTicksAndTheCloseOutWhileTheGateIsFree",
            {{tick_while_busy, false}, {close_while_busy, false}, {close, true}, {tick, true}}},
        GateCase{"DeferredScanOnAFreeGateStartsAtOnceAndLeavesNothingWaiting",
                 {{deferred_scan, true}, {reserve, true}, {release, false}, {close, true}}},
        GateCase{"DeferredScanDueDuringAnOperationRunsOnceAfterIt",
                 {{reserve, true},
                  {deferred_scan, false},
                  {deferred_scan, false},
                  {release, true},
                  {reserve, true},
                  {release, false}}},
        GateCase{"DeferredScanWaitsForTheStartUpBoxes",
                 {{reserve, true},
                  {deferred_scan, false},
                  {tick, false},
                  {close, false},
                  {release, true},
                  {reserve, true},
                  {close, false},
                  {release, false},
                  {close, true}}},
        GateCase{"AWaitingScanSurvivesAClickRefusedMeanwhile",
                 {{tick, true}, {deferred_scan, false}, {reserve, false}, {release, true}}}),
    [](const ::testing::TestParamInfo<GateCase>& case_info) { return case_info.param.name; });

} // namespace
} // namespace varnwick
