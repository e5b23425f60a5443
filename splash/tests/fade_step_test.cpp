#include "splash/fade_step.h"

#include <gtest/gtest.h>

#include <vector>

namespace brightmoth {
namespace {

using kind = tick_action::kind;

splash_settings fading_course(std::int32_t fade_in, std::int32_t delay, std::int32_t fade_out) {
    splash_settings settings;
    settings.fade_in = fade_in;
    settings.delay = delay;
    settings.fade_out = fade_out;
    settings.fading = true;
    return settings;
}

// The course of a fading run by tick number t, written from its closed form
// rather than from the phases.
tick_action course_at(int t, int f, int d, int o) {
    if (t <= f) {
        return {kind::set_opacity, static_cast<std::uint8_t>((t - 1) * 255 / f)};
    }
    if (t >= f + d + o + 1) {
        return {kind::end, 0};
    }
    if (t == f + 1 || t == f + d + 1) {
        return {kind::set_opacity, 255};
    }
    if (t <= f + d) {
        return {};
    }
    return {kind::set_opacity, static_cast<std::uint8_t>((f + d + o + 1 - t) * 255 / o)};
}

struct course_case {
    int fade_in, delay, fade_out;
};

class FadeCourse : public ::testing::TestWithParam<course_case> {};

TEST_P(FadeCourse, FollowsTheCourseTickByTickAndKeepsPostingTheEnd) {
    const auto [f, d, o] = GetParam();
    const splash_settings settings = fading_course(f, d, o);
    tick_state state = start_ticks(settings);
    for (int t = 1; t <= f + d + o + 4; ++t) {
        const tick_action expected = course_at(t, f, d, o);
        const tick_action got = fade_step(state, settings);
        ASSERT_EQ(got.what, expected.what) << "tick " << t;
        ASSERT_EQ(got.opacity, expected.opacity) << "tick " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, FadeCourse,
                         ::testing::Values(course_case{15, 31, 15}, course_case{0, 31, 15},
                                           course_case{15, 31, 0}, course_case{15, 0, 15},
                                           course_case{15, 0, 0}, course_case{1, 0, 0},
                                           course_case{0, 0, 3}, course_case{0, 0, 0},
                                           course_case{2, 1, 1}));

int end_tick(const splash_settings& settings) {
    tick_state state = start_ticks(settings);
    for (int t = 1; t < 10000; ++t) {
        if (fade_step(state, settings).what == kind::end) {
            return t;
        }
    }
    return -1;
}

TEST(FadeEnd, ComesAtTick62ForFifteenThirtyOneFifteen) {
    EXPECT_EQ(end_tick(fading_course(15, 31, 15)), 62);
}

TEST(FadeEnd, WithOnlyOneTickOfFadeInTheWindowNeverBecomesVisible) {
    const splash_settings settings = fading_course(1, 0, 0);
    tick_state state = start_ticks(settings);
    EXPECT_EQ(fade_step(state, settings), (tick_action{kind::set_opacity, 0}));
    EXPECT_EQ(fade_step(state, settings).what, kind::end);
}

TEST(FadeEnd, PlainModeEndsAtTheSecondTickWithoutOpacityChanges) {
    splash_settings plain;
    plain.delay = 1;
    plain.fading = false;
    tick_state state = start_ticks(plain);
    EXPECT_EQ(fade_step(state, plain).what, kind::keep);
    EXPECT_EQ(fade_step(state, plain).what, kind::end);
    EXPECT_EQ(fade_step(state, plain).what, kind::end);
}

TEST(FadeOpacity, LongFadesDoNotOverflow) {
    const splash_settings settings = fading_course(10'000'000, 0, 10'000'000);
    tick_state late_fade_in{fade_in_phase, 1};
    EXPECT_EQ(fade_step(late_fade_in, settings), (tick_action{kind::set_opacity, 254}));
    tick_state early_fade_out{fade_out_phase, 9'999'999};
    EXPECT_EQ(fade_step(early_fade_out, settings), (tick_action{kind::set_opacity, 254}));
}

} // namespace
} // namespace brightmoth
