#include "core/progress.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

struct WidthCase {
    double start;
    double span;
    int n;
    std::vector<int> widths; // after files 0 .. n - 1
};

class ProgressWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ProgressWidths, AfterEachFile) {
    const auto& c = GetParam();
    for (int i = 0; i < c.n; ++i) {
        EXPECT_EQ(progress_width(c.start, c.span, i, c.n), c.widths[i]) << "after file " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressWidths,
    ::testing::Values(
        // Main bar, five IBDs: 0, 78.25, 156.5, 234.75, 313 drawn to whole pixels.
        WidthCase{0, 313, 5, {0, 78, 157, 235, 313}},
        // Progress window, reference scan quarter and preset three quarters.
        WidthCase{0, 180, 5, {0, 45, 90, 135, 180}},
        WidthCase{180, 540, 5, {180, 315, 450, 585, 720}},
        // A single IBD takes the bar to its end.
        WidthCase{0, 313, 1, {313}}, WidthCase{180, 540, 1, {720}}));

} // namespace
} // namespace varnwick
