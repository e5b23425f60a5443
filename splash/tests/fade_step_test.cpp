/*
 * Runs the splash's tick machine from start to end and compares what each tick asks for with a
 * separately calculated course. A table of fade lengths is followed tick by tick; further cases
 * pin the tick of the end, the plain mode and very long fades. The state from start_ticks is
 * carried from one fade_step to the next, so the calls have to follow tick order.
 */
#include "splash/fade_step.h"

#include <gtest/gtest.h>

#include <vector>

namespace brightmoth {
namespace {

using Kind = TickAction::Kind;

SplashSettings fading_course(std::int32_t fade_in, std::int32_t delay, std::int32_t fade_out) {
    SplashSettings settings;
    settings.fade_in = fade_in;
    settings.delay = delay;
    settings.fade_out = fade_out;
    settings.fading = true;
    return settings;
}

// The course of a fading run by tick number t, written from its closed form
// rather than from the phases.
TickAction course_at(int t, int f, int d, int o) {
    // Ticks count from 1, so a fade-in of 0 never gets here and never divides by f. With f = 2 the
    // ticks give 0 and 127, and 255 follows on tick 3.
    if (t <= f) {
        return {Kind::set_opacity, static_cast<std::uint8_t>((t - 1) * 255 / f)};
    }
    // Has to come before the full-opacity ticks: with o = 0, tick f + d + 1 is the end and not
    // another 255, and the division by o below is not reached.
    if (t >= f + d + o + 1) {
        return {Kind::end, 0};
    }
    if (t == f + 1 || t == f + d + 1) {
        return {Kind::set_opacity, 255};
    }
    if (t <= f + d) {
        return {};
    }
    return {Kind::set_opacity, static_cast<std::uint8_t>((f + d + o + 1 - t) * 255 / o)};
}

struct CourseCase {
    int fade_in, delay, fade_out;
};

class FadeCourse : public ::testing::TestWithParam<CourseCase> {};

TEST_P(FadeCourse, FollowsTheCourseTickByTickAndKeepsPostingTheEnd) {
    const auto [f, d, o] = GetParam();
    const SplashSettings settings = fading_course(f, d, o);
    TickState state = start_ticks(settings);
    for (int t = 1; t <= f + d + o + 4; ++t) {
        const TickAction expected = course_at(t, f, d, o);
        const TickAction got = fade_step(state, settings);
        ASSERT_EQ(got.what, expected.what) << "tick " << t;
        ASSERT_EQ(got.opacity, expected.opacity) << "tick " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, FadeCourse,
                         ::testing::Values(CourseCase{15, 31, 15}, CourseCase{0, 31, 15},
                                           CourseCase{15, 31, 0}, CourseCase{15, 0, 15},
                                           CourseCase{15, 0, 0}, CourseCase{1, 0, 0},
                                           CourseCase{0, 0, 3}, CourseCase{0, 0, 0},
                                           CourseCase{2, 1, 1}));

// The first tick that asks for the end, or -1 if none of the first 9,999 does, so that a run
// without an end fails instead of hanging.
int end_tick(const SplashSettings& settings) {
    TickState state = start_ticks(settings);
    for (int t = 1; t < 10000; ++t) {
        if (fade_step(state, settings).what == Kind::end) {
            return t;
        }
    }
    return -1;
}

TEST(FadeEnd, ComesAtTick62ForFifteenThirtyOneFifteen) {
    EXPECT_EQ(end_tick(fading_course(15, 31, 15)), 62);
}

TEST(FadeEnd, WithOnlyOneTickOfFadeInTheWindowNeverBecomesVisible) {
    const SplashSettings settings = fading_course(1, 0, 0);
    TickState state = start_ticks(settings);
    EXPECT_EQ(fade_step(state, settings), (TickAction{Kind::set_opacity, 0}));
    EXPECT_EQ(fade_step(state, settings).what, Kind::end);
}

TEST(FadeEnd, PlainModeEndsAtTheSecondTickWithoutOpacityChanges) {
    SplashSettings plain;
    plain.delay = 1;
    plain.fading = false;
    TickState state = start_ticks(plain);
    EXPECT_EQ(fade_step(state, plain).what, Kind::keep);
    EXPECT_EQ(fade_step(state, plain).what, Kind::end);
    EXPECT_EQ(fade_step(state, plain).what, Kind::end);
}

TEST(FadeOpacity, LongFadesDoNotOverflow) {
    const SplashSettings settings = fading_course(10'000'000, 0, 10'000'000);
    // One tick short of ten million the product is 9,999,999 * 255 = 2,549,999,745, past the
    // signed 32-bit limit of 2,147,483,647.
    TickState late_fade_in{fade_in_phase, 1};
    EXPECT_EQ(fade_step(late_fade_in, settings), (TickAction{Kind::set_opacity, 254}));
    TickState early_fade_out{fade_out_phase, 9'999'999};
    EXPECT_EQ(fade_step(early_fade_out, settings), (TickAction{Kind::set_opacity, 254}));
}

} // namespace
} // namespace brightmoth
