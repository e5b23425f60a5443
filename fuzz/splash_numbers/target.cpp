// The splash's number texts, its mode choice and its tick course over
// arbitrary texts and numbers. A number reads as its notation says, with 32-bit
// wrap-around; the prepared counts are never negative; and for any counts the
// course follows its closed form tick by tick and posts the end by itself
// within F + D + O + 1 ticks, and again on every tick after.
//
// Input: the system's major version, the display's bits per pixel, the
// longest period the timer takes (32 bits), a byte whose bit 0 asks for the
// fading mode and three 16-bit counts (their low 11 bits) for a course of
// their own, then the five argument texts (display time, fade-in, fade-out,
// key colour, picture file), separated by line feeds.
#include "fuzz/support/fuzz_check.h"
#include "splash/fade_step.h"
#include "splash/read_number.h"
#include "splash/splash_arguments.h"
#include "splash/splash_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using fuzzing::check;
using namespace brightmoth;
using Kind = TickAction::Kind;

bool is_digit(char c, int base) {
    if (base == 16) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    return c >= '0' && c < static_cast<char>('0' + base);
}

// The notation picks the base and where the digits start; the standard
// library reads them. Empty when the digits do not fit in 64 bits.
struct Reading {
    bool fits;
    std::uint32_t value;
};

Reading expected_number(std::string_view text) {
    int base = 10;
    std::size_t start = 0;
    bool negative = false;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    } else if (text.size() >= 2 && text[0] == '0' && text[1] >= '0' && text[1] <= '7') {
        base = 8;
        start = 1;
    } else if (!text.empty() && text[0] == '-') {
        negative = true;
        start = 1;
    }
    std::size_t end = start;
    while (end < text.size() && is_digit(text[end], base)) {
        ++end;
    }
    if (end == start) {
        return {true, 0};
    }
    std::uint64_t value = 0;
    const auto parsed = std::from_chars(text.data() + start, text.data() + end, value, base);
    if (parsed.ec != std::errc{}) {
        return {false, 0};
    }
    const auto low = static_cast<std::uint32_t>(value);
    return {true, negative ? 0u - low : low};
}

void check_number(std::string_view text) {
    const std::int32_t got = read_number(text);
    const Reading expected = expected_number(text);
    if (expected.fits) {
        check(static_cast<std::uint32_t>(got) == expected.value,
              "a number reads as its notation says, wrapping at 32 bits");
    }
    // 'z' is no digit in any notation: what follows the number never counts.
    check(read_number(std::string(text) + "z") == got, "characters after the number are ignored");
}

// What tick t (from 1) does, from the course's closed form.
TickAction course_at(std::int64_t t, const SplashSettings& s) {
    const std::int64_t f = s.fade_in;
    const std::int64_t d = s.delay;
    const std::int64_t o = s.fade_out;
    if (t >= f + d + o + 1) {
        return {Kind::end, 0};
    }
    if (!s.fading) {
        return {};
    }
    if (t <= f) {
        return {Kind::set_opacity, static_cast<std::uint8_t>((t - 1) * 255 / f)};
    }
    if (t == f + 1 || t == f + d + 1) {
        return {Kind::set_opacity, 255};
    }
    if (t <= f + d) {
        return {};
    }
    return {Kind::set_opacity, static_cast<std::uint8_t>((f + d + o + 1 - t) * 255 / o)};
}

void check_course(const SplashSettings& settings) {
    check(settings.delay >= 0 && settings.fade_in >= 0 && settings.fade_out >= 0,
          "tick counts are never negative");
    const std::int64_t last = std::int64_t{settings.delay} + settings.fade_in + settings.fade_out;
    // Long courses are followed for their first ticks only.
    constexpr std::int64_t followed = 1 << 13;
    const std::int64_t bound = std::min(last + 2, followed);
    TickState state = start_ticks(settings);
    bool ended = false;
    for (std::int64_t t = 1; t <= bound; ++t) {
        const TickAction expected = course_at(t, settings);
        const TickAction got = fade_step(state, settings);
        check(got == expected, "each tick follows the course's closed form");
        ended = ended || got.what == Kind::end;
    }
    check(ended || last + 2 > followed, "the course posts its end by itself");
}

// However short the longest period the timer takes, a fitted plain splash
// keeps its time and still ends by itself.
void check_fitted(const SplashSettings& s, std::int32_t longest) {
    const SplashSettings fitted = fit_timer_period(s, longest);
    if (s.fading || longest <= 0 || s.period_ms <= longest) {
        check(fitted == s, "a period the timer takes stays as it is");
        return;
    }
    const std::int64_t shown = (std::int64_t{fitted.delay} + 1) * fitted.period_ms;
    check(fitted.period_ms > 0 && fitted.period_ms <= longest &&
              shown <= 2 * std::int64_t{s.period_ms} &&
              shown > 2 * std::int64_t{s.period_ms} - (std::int64_t{fitted.delay} + 1),
          "a long plain period is split into shorter ones of the same time in all");
    check_course(fitted);
}

void check_prepared(const SplashArguments& arguments, int major, int bits, std::int32_t longest) {
    const SplashSettings s = prepare_splash(arguments, major, bits);
    const std::int32_t key = read_number(arguments.key_colour);
    const bool keyed = key != no_key_colour;
    check(s.fading == (major >= 5 && (bits >= 32 || !keyed)),
          "the mode follows system and display");
    check(s.layer_flags == (keyed ? 3 : 2), "alpha always, the colour key when one is given");
    const auto time = [](const std::string& text) {
        return std::int64_t{std::max(read_number(text), std::int32_t{0})};
    };
    if (s.fading) {
        check(s.delay == time(arguments.delay) / 32 && s.fade_in == time(arguments.fade_in) / 32 &&
                  s.fade_out == time(arguments.fade_out) / 32 && s.period_ms == 32,
              "the fading mode counts 32 ms ticks");
        const auto k = static_cast<std::uint32_t>(key);
        check(static_cast<std::uint32_t>(s.key_colour) ==
                  (((k & 0xFFu) << 16) | (k & 0xFF00u) | ((k >> 16) & 0xFFu)),
              "0xRRGGBB becomes 0x00BBGGRR");
    } else {
        const std::int64_t sum =
            time(arguments.delay) + time(arguments.fade_in) + time(arguments.fade_out);
        check(s.delay == 1 && s.fade_in == 0 && s.fade_out == 0 &&
                  s.period_ms ==
                      std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()),
              "the plain mode waits one period of the summed times");
        check(s.key_colour == key, "the plain mode keeps the key colour as passed");
    }
    check(s.worth_showing == (!arguments.picture_file.empty() && s.period_ms > 0 &&
                              std::int64_t{s.delay} + s.fade_in + s.fade_out > 0),
          "a splash is shown only with a picture, ticks and a running timer");
    check_course(s);
    check_fitted(s, longest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::input_reader in(data, size);
    const int major = in.byte();
    const int bits = in.byte();
    const auto longest = static_cast<std::int32_t>(in.u32());
    SplashSettings own;
    own.fading = (in.byte() & 1) != 0;
    // Up to 2047 ticks each: long enough for every step, short enough to follow.
    own.fade_in = in.u16() & 0x7FF;
    own.delay = in.u16() & 0x7FF;
    own.fade_out = in.u16() & 0x7FF;
    check_course(own);

    const std::string_view texts = in.rest();
    check_number(texts);
    std::array<std::string, 5> parts;
    std::size_t at = 0;
    for (std::string& part : parts) {
        const std::size_t end = std::min(texts.find('\n', at), texts.size());
        if (at <= texts.size()) {
            part = std::string(texts.substr(at, end - at));
        }
        at = end + 1;
        check_number(part);
    }
    check_prepared({parts[0], parts[1], parts[2], parts[3], parts[4]}, major, bits, longest);
    return 0;
}
