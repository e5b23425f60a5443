/*
 * Runs the block pass over short preset texts and compares the checklist's ticks before and after,
 * then asks whether a preset may go on past the point where a file was cut. Both tests put their
 * lines straight into a fresh State, so neither a preset file nor an IBD is needed. A tick string
 * gives the entries' state in list order.
 */
#include "presets/preset_run.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

using Lines = std::vector<std::string>;

// Ticks of the checklist {"a.dds", "B.dds", "c.dds", "c.dds"} as '1' and '0'.
struct BlockCase {
    const char* what;
    Lines lines;
    std::string preseT;
    // 0 applies the preset, ticking the entries it names; 1 removes it, unticking them.
    std::int16_t disablE_bit;
    std::string ticks_before;
    std::string ticks_after;
    // What apply_preset_blocks must return. The two removals that meet a keyword expect false; the
    // other cases rely on this default.
    bool goes_on_to_the_ibds = true;
};

std::string ticks_of(const State& state) {
    std::string ticks;
    for (const auto& entry : state.custom_dds) {
        ticks += entry.ticked ? '1' : '0';
    }
    return ticks;
}

class PresetBlockPass : public ::testing::TestWithParam<BlockCase> {};

// Lines act in turn on the ticks left by the lines before. With xbrick and B.dds applied to 1111,
// xbrick clears the ticks to 0000 and B.dds then gives 0100. On removal the keyword ends the pass
// instead: a.dds, xbrick, B.dds turn 1111 into 0111, and B.dds is not reached.
TEST_P(PresetBlockPass, SetsTheTicksTheBlocksAskFor) {
    const auto& c = GetParam();
    SCOPED_TRACE(c.what);
    State state;
    // c.dds stands twice so that the cases show a name reaching both entries that carry it, not
    // just the first.
    for (const char* name : {"a.dds", "B.dds", "c.dds", "c.dds"}) {
        state.custom_dds.push_back({name, false});
    }
    // Indexes the checklist by string position, so ticks_before may have at most four characters.
    for (std::size_t i = 0; i < c.ticks_before.size(); ++i) {
        state.custom_dds[i].ticked = c.ticks_before[i] == '1';
    }
    state.preset_lines = c.lines;

    EXPECT_EQ(apply_preset_blocks(state, c.preseT, c.disablE_bit), c.goes_on_to_the_ibds);
    EXPECT_EQ(ticks_of(state), c.ticks_after);
}

// The search for headers skips only the bodies of blocks it applies. Asked for q, it passes over
// x{ and still finds q{ on the next line. Asked for p, a second p{ straight after the first is a
// body line that names no entry, and the first } closes the block, so c.dds after it stays
// unticked.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetBlockPass,
    ::testing::Values(
        BlockCase{"names tick on apply, both entries of a repeated name",
                  {"p{", "a.dds", "c.dds", "}"},
                  "p",
                  0,
                  "0100",
                  "1111"},
        BlockCase{"names untick on remove, also ticks set before",
                  {"p{", "a.dds", "c.dds", "}"},
                  "p",
                  1,
                  "1111",
                  "0100"},
        BlockCase{"star ticks everything", {"p{", "*", "}"}, "p", 0, "0100", "1111"},
        BlockCase{"xbrick then a name leaves only that name",
                  {"p{", "xbrick", "B.dds", "}"},
                  "p",
                  0,
                  "1111",
                  "0100"},
        BlockCase{"xbrick ends a removal at once, earlier lines stay",
                  {"p{", "a.dds", "xbrick", "B.dds", "}"},
                  "p",
                  1,
                  "1111",
                  "0111",
                  false},
        BlockCase{"star ends a removal at once",
                  {"x{", "c.dds", "}", "p{", "*", "}"},
                  "p",
                  1,
                  "1111",
                  "1111",
                  false},
        BlockCase{"keywords count only as whole lines",
                  {"p{", "* ", "xbrick ", "}"},
                  "p",
                  1,
                  "1111",
                  "1111"},
        BlockCase{"names compare whole and in letter case",
                  {"p{", "A.dds", "b.dds", "c", "c.DDS", "a.dds ", "}"},
                  "p",
                  0,
                  "0000",
                  "0000"},
        BlockCase{"a header line inside a body is a body line",
                  {"p{", "p{", "a.dds", "}", "c.dds"},
                  "p",
                  0,
                  "0000",
                  "1000"},
        BlockCase{"a block inside another's body is still found",
                  {"x{", "q{", "a.dds", "}", "q{", "c.dds", "}"},
                  "q",
                  0,
                  "0000",
                  "1011"},
        BlockCase{"two blocks of one name act in file order",
                  {"p{", "a.dds", "}", "x{", "B.dds", "}", "p{", "xbrick", "c.dds", "}"},
                  "p",
                  0,
                  "0000",
                  "0011"},
        BlockCase{"a closing line with a blank does not close",
                  {"p{", "a.dds", "} ", "c.dds", "}", "B.dds"},
                  "p",
                  0,
                  "0000",
                  "1011"},
        BlockCase{
            "an unclosed block ends with the last line", {"p{", "a.dds"}, "p", 0, "0000", "1000"},
        BlockCase{"an unclosed removal ends with the last line", {"p{"}, "p", 1, "1111", "1111"},
        BlockCase{"the name is all text before the first brace",
                  {"my preset {x{", "a.dds", "}", "my preset{", "B.dds", "}"},
                  "my preset ",
                  0,
                  "0000",
                  "1000"},
        BlockCase{
            "no block of that name changes nothing", {"p{", "*", "}"}, "P", 0, "0000", "0000"}));

// Being open at the cut depends on the same reading of blocks: in p{, p{, }, x the second p{
// belongs to the first block's body, the } closes that block, and nothing of p is open at x.
TEST(PresetPastTheCut, OnlyABlockLeftOpenAtTheLastLineOfACutFileReachesPastIt) {
    const struct {
        const char* what;
        Lines lines;
        std::string preseT;
        bool reaches;
    } cases[] = {
        {"open at the last line", {"p{", "a.dds", "}", "p{", "B.dds"}, "p", true},
        {"header on the last line", {"q{", "}", "p{"}, "p", true},
        {"closed before the cut", {"p{", "a.dds", "}", "q{", "a.dds"}, "p", false},
        {"another preset open at the cut", {"p{", "}", "q{", "a.dds"}, "q", true},
        {"a header inside a block is a body line", {"p{", "p{", "}", "x"}, "p", false},
        {"a block named like the closing line has no body", {"}{", "a.dds"}, "}", false},
        {"no such header", {"p{", "a.dds"}, "r", false},
    };
    for (const auto& c : cases) {
        State state;
        state.preset_lines = c.lines;
        // Each case is asked twice with the same lines, first with one dropped line and then with
        // none, so that an open block alone is not taken for a reach past the cut.
        state.preset_lines_dropped = 1;
        EXPECT_EQ(preset_reaches_past_the_cut(state, c.preseT), c.reaches) << c.what;
        state.preset_lines_dropped = 0; // a file read whole has no cut
        EXPECT_FALSE(preset_reaches_past_the_cut(state, c.preseT)) << c.what;
    }
}

} // namespace
} // namespace varnwick
