// The real plug-in DLL, driven through the stand-in installer `splash_host`:
// each case runs the host as its own process and reads its report.
#include "splash/key_runs.h"
#include "splash/tests/bmp_file.h"
#include "splash/tests/host_driver.h"
#include "tests/support/temp_dir.h"
#include "win32/handles_win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace brightmoth {
namespace {

namespace fs = std::filesystem;

// Colours are written 0xRRGGBB here, the same notation as the script's key colour text.
constexpr std::uint32_t key_colour = 0xFF00FF;
constexpr std::uint32_t plain_colour = 0x3366CC;
constexpr int picture_width = 64;
constexpr int picture_height = 48;

using Report = testing::HostReport;
using testing::describe;
using testing::expect_clean_end;
using testing::HostRun;
using testing::number;
using testing::run_host;
using testing::screen_bits_per_pixel;
using testing::value;

// Writes the two shared pictures once per suite, not once per case. The static members belong to
// this base class, so the derived suites share them: each suite's set-up fills them again and its
// tear-down drops the folder, which works because suites run one after another.
class SplashDll : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<varnwick::testing::TempDir>();
        plain_picture =
            folder
                ->write("plain.bmp", testing::bmp_bytes(picture_width, picture_height,
                                                        [](int, int) { return plain_colour; }))
                .string();
        // The key colour fills the top-left 16 x 16 pixels only: a region built
        // upside down would cut the bottom-left corner instead.
        keyed_picture = folder
                            ->write("keyed.bmp", testing::bmp_bytes(picture_width, picture_height,
                                                                    [](int x, int y) {
                                                                        return x < 16 && y < 16
                                                                                   ? key_colour
                                                                                   : plain_colour;
                                                                    }))
                            .string();
    }
    static void TearDownTestSuite() { folder.reset(); }

    static inline std::unique_ptr<varnwick::testing::TempDir> folder;
    static inline std::string plain_picture;
    static inline std::string keyed_picture;
};

// Runs on the ordinary 32-bit display, where the splash fades.
class FadingSplash : public SplashDll {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a wrong display shows up as
    // this one message and not as a string of failed window checks.
    void SetUp() override {
        ASSERT_GE(screen_bits_per_pixel(), 24) << "these cases need a display of 24 bits or more";
    }
};

// Times are cut to whole ticks: 400 / 32 gives 12 and 300 / 32 gives 9. The end follows on the
// tick after those 30, and 31 * 32 ms is 992 ms, which the lower bound of 800 ms allows for.
TEST_F(FadingSplash, EndsByItselfWithZeroAndLeavesTheEntriesBelow) {
    // 12, 9 and 9 ticks of 32 ms: the end is posted at tick 31, about 1 s in.
    const Report r = run_host({64, 2, {}, {"400", "300", "300", "-1", plain_picture}});
    expect_clean_end(r, "0", 2);
    EXPECT_EQ(number(r, "result_entry_size"), 64 + 8) << describe(r);
    ASSERT_EQ(value(r, "window"), "seen") << describe(r);
    EXPECT_EQ(value(r, "layered"), "yes");
    EXPECT_EQ(value(r, "tool_window"), "yes");
    EXPECT_EQ(value(r, "size"), "64x48");
    EXPECT_EQ(value(r, "centred"), "yes");
    EXPECT_LT(number(r, "first_alpha"), 255) << "a fade-in starts transparent";
    EXPECT_EQ(number(r, "max_alpha"), 255);
    EXPECT_EQ(value(r, "faded_out"), "yes");
    EXPECT_EQ(value(r, "region"), "none");
    EXPECT_GE(number(r, "elapsed_ms"), 800);
    EXPECT_LE(number(r, "elapsed_ms"), 10000);
}

// 0xFF8000 does not occur in the picture, so the colour key is set even without a matching pixel.
// The colour is chosen to be different when its bytes are reversed; 0xFF00FF reads the same both
// ways and would hide a missing swap of red and blue.
TEST_F(FadingSplash, WithoutFadeInStartsOpaqueAndTheKeyColourBecomesTheColourKey) {
    const Report r = run_host({64, 0, {}, {"300", "0", "0", "0xFF8000", keyed_picture}});
    expect_clean_end(r, "0", 0);
    ASSERT_EQ(value(r, "window"), "seen") << describe(r);
    EXPECT_EQ(number(r, "first_alpha"), 255);
    // 0xRRGGBB as passed, 0x00BBGGRR for the platform; alpha and colour key.
    EXPECT_EQ(value(r, "layer_key"), "0x0080FF");
    EXPECT_EQ(number(r, "layer_flags"), LWA_ALPHA | LWA_COLORKEY);
    EXPECT_EQ(value(r, "region"), "none") << "the fading mode builds no region";
}

TEST_F(FadingSplash, ALeftButtonPressEndsItWithOne) {
    const Report r = run_host({64, 1, {"--click", "300"}, {"6000", "0", "0", "-1", plain_picture}});
    expect_clean_end(r, "1", 1);
    EXPECT_EQ(value(r, "click"), "sent") << describe(r);
    // The result 1 says that the click ended it: its time of 6 s would give 0.
}

// Result 0 and the full running time together show that the request was ignored: 1500 ms are 46
// whole ticks, so the end comes on tick 47, about 1504 ms in.
TEST_F(FadingSplash, ACloseRequestLeavesItOnTheScreen) {
    const Report r = run_host({64, 1, {"--close", "200"}, {"1500", "0", "0", "-1", plain_picture}});
    expect_clean_end(r, "0", 1);
    EXPECT_EQ(value(r, "alive_after_close"), "yes") << describe(r);
    EXPECT_GE(number(r, "elapsed_ms"), 1200) << "it should have run its full time";
}

struct LargeCase {
    const char* what;
    int width;
    int height;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
    // place of its raw bytes.
    friend void PrintTo(const LargeCase& c, std::ostream* out) { *out << c.what; }
};

// Derives from SplashDll and not from FadingSplash, so the test body has to check the display
// depth itself.
class LargerThanTheScreen : public SplashDll, public ::testing::WithParamInterface<LargeCase> {};

// Each picture is one pixel thick, so it outgrows the screen in one direction while its file stays
// small.
TEST_P(LargerThanTheScreen, KeepsItsSizeAndIsCentred) {
    ASSERT_GE(screen_bits_per_pixel(), 24) << "these cases need a display of 24 bits or more";
    const auto& c = GetParam();
    const std::string picture =
        folder
            ->write(std::string(c.what) + ".bmp",
                    testing::bmp_bytes(c.width, c.height, [](int, int) { return plain_colour; }))
            .string();
    const Report r = run_host({1024, 0, {}, {"300", "0", "0", "-1", picture}});
    expect_clean_end(r, "0", 0);
    ASSERT_EQ(value(r, "window"), "seen") << describe(r);
    // Centred at its own size, it reaches past the screen on both sides and
    // its middle is on the screen.
    EXPECT_EQ(value(r, "size"), std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(value(r, "centred"), "yes") << describe(r);
}

// The generator's result becomes part of the test's name, so each text must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, LargerThanTheScreen,
                         ::testing::Values(LargeCase{"Wide", 4000, 1}, LargeCase{"Tall", 1, 3000}),
                         [](const auto& case_info) { return std::string(case_info.param.what); });

// Pictures with many runs of the key colour: under Wine the window's shape
// made from them goes to the X server in one request, and one too large ends
// the installer.
struct ManyRunsCase {
    // Used three times over: as the picture's file name, as the test's name and in failure
    // messages.
    const char* what;
    int width;
    int height;
    std::function<bool(int x, int y)> keyed;
    // Whether the key colour is still transparent.
    bool transparent;
    friend void PrintTo(const ManyRunsCase& c, std::ostream* out) { *out << c.what; }
};

// One key pixel in the middle of every other row: with its three rectangles
// per run, the region that is hardest to send for its number of runs.
bool every_other_row(int x, int y) {
    // With a width of 3 a keyed row leaves a pixel on either side of the run, two rectangles, and
    // the full row beneath it is the third.
    return y % 2 == 0 && x == 1;
}

// A height of 2 * n has the keyed rows 0, 2, ... 2n - 2, exactly n runs; one row more adds row 2n
// and with it run n + 1. The checkerboard has 150 single-pixel runs in each of 300 rows, 45,000 in
// all. Every picture has (1, 0) keyed and (1, 1) not, which the probes of the plain mode rely on.
const ManyRunsCase many_runs_cases[] = {
    {"Checkerboard300", 300, 300, [](int x, int y) { return (x + y) % 2 != 0; }, false},
    {"AsManyRunsAsAllowed", 3, 2 * static_cast<int>(most_key_runs), every_other_row, true},
    {"OneRunMore", 3, 2 * static_cast<int>(most_key_runs) + 1, every_other_row, false},
};

// Base of two suites that show the same pictures, one in each display mode. The picture is written
// when a case asks for it, into the folder of the running suite.
class ManyKeyRuns : public SplashDll, public ::testing::WithParamInterface<ManyRunsCase> {
protected:
    std::string picture() const {
        const auto& c = GetParam();
        const auto keyed = c.keyed;
        return folder
            ->write(std::string(c.what) + ".bmp",
                    testing::bmp_bytes(
                        c.width, c.height,
                        [&keyed](int x, int y) { return keyed(x, y) ? key_colour : plain_colour; }))
            .string();
    }
};

// A class of its own because GoogleTest ties the cases and the suite's name to the fixture; the
// 16-bit run needs the same cases under another name.
class FadingManyKeyRuns : public ManyKeyRuns {};

TEST_P(FadingManyKeyRuns, AreShownWithTheColourKeyOnlyUpToTheLimit) {
    ASSERT_GE(screen_bits_per_pixel(), 24) << "these cases need a display of 24 bits or more";
    const Report r = run_host({1024, 1, {}, {"300", "0", "0", "0xFF00FF", picture()}});
    expect_clean_end(r, "0", 1);
    ASSERT_EQ(value(r, "window"), "seen") << describe(r);
    EXPECT_EQ(value(r, "layered"), "yes");
    // Past the limit the window still appears and still fades; it just loses the colour key, so
    // the key-coloured pixels are drawn like the others.
    EXPECT_EQ(number(r, "layer_flags"),
              GetParam().transparent ? LWA_ALPHA | LWA_COLORKEY : LWA_ALPHA)
        << describe(r);
    EXPECT_EQ(value(r, "region"), "none");
}

INSTANTIATE_TEST_SUITE_P(Pictures, FadingManyKeyRuns, ::testing::ValuesIn(many_runs_cases),
                         [](const auto& case_info) { return std::string(case_info.param.what); });

struct NothingShownCase {
    const char* what;
    int below;
    std::vector<std::string> entries;
};

// Covers the ways to end without a window. Each must still take its own entries off the stack and
// leave one result of -1 above those below.
class NothingShown : public SplashDll, public ::testing::WithParamInterface<NothingShownCase> {};

TEST_P(NothingShown, GivesMinusOneWithoutAWindow) {
    const auto& c = GetParam();
    std::vector<std::string> entries;
    for (const auto& text : c.entries) {
        // The cases are built before the suite's folder exists, so they carry placeholders that
        // are replaced here, once the real paths are known.
        entries.push_back(text == "<plain>"     ? plain_picture
                          : text == "<missing>" ? (folder->path() / "missing.bmp").string()
                                                : text);
    }
    const Report r = run_host({64, c.below, {}, entries});
    expect_clean_end(r, "-1", c.below);
    EXPECT_EQ(value(r, "window"), "none") << describe(r);
    EXPECT_LT(number(r, "elapsed_ms"), 5000);
}

// 31 ms is less than one tick of 32 ms, so all three times come to 0 ticks. With two entries given
// and none below, one entry must remain at the end: the two have been taken off although they were
// too few.
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingShown,
    ::testing::Values(NothingShownCase{"EmptyFileName", 1, {"1000", "0", "0", "-1", ""}},
                      NothingShownCase{"MissingPicture", 1, {"1000", "0", "0", "-1", "<missing>"}},
                      NothingShownCase{"TimesBelowOneTick", 1, {"31", "31", "31", "-1", "<plain>"}},
                      NothingShownCase{"FewerThanFiveEntries", 0, {"1000", "0"}},
                      NothingShownCase{"EmptyStack", 0, {}}),
    [](const auto& case_info) { return std::string(case_info.param.what); });

// The string size counts the ending zero. A size of 2 leaves room for one character, so "-1"
// becomes "-"; 1 leaves just the zero; 3 is the smallest size that holds the whole result.
struct CutCase {
    int string_size;
    const char* result;
};

class ResultEntry : public SplashDll, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ResultEntry, IsCutToTheEntrySize) {
    const auto& c = GetParam();
    const Report r = run_host({c.string_size, 1, {}, {"0", "0", "0", "0", ""}});
    // An empty result is told apart from one that was not reported, which value() gives as
    // "<missing>".
    expect_clean_end(r, c.result, 1);
    // The entry keeps its full size, 8 bytes more than the string size, however short the text in
    // it is.
    EXPECT_EQ(number(r, "result_entry_size"), c.string_size + 8);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultEntry,
                         ::testing::Values(CutCase{2, "-"}, CutCase{1, ""}, CutCase{3, "-1"}));

TEST_F(FadingSplash, OverLongNumbersAreReadFromTheirFirst63Characters) {
    // The z ends the number, so cutting the text anywhere within the tail leaves the value as it
    // was: "300" and 60 letters still read as 300. With a string size of 1024 the whole text fits
    // into its entry, so any cut happens on reading.
    const std::string tail(500, 'z');
    const Report r =
        run_host({1024, 2, {}, {"300" + tail, "0" + tail, "0" + tail, "-1" + tail, plain_picture}});
    expect_clean_end(r, "0", 2);
    EXPECT_EQ(value(r, "window"), "seen") << describe(r);
}

TEST_F(FadingSplash, AnOverLongFileNameIsCutAndNotShown) {
    // Resolves to the picture when read whole; cut to 259 characters it does not.
    std::string detour;
    while (detour.size() < 400) {
        // Each round adds ten characters that lead back to where they started, so 40 rounds
        // lengthen the path by 400 without changing its target.
        detour += "detour\\..\\";
    }
    const std::string long_name =
        (folder->path() / detour).string() + fs::path(plain_picture).filename().string();
    const Report r = run_host({1024, 2, {}, {"300", "0", "0", "-1", long_name}});
    expect_clean_end(r, "-1", 2);
    EXPECT_EQ(value(r, "window"), "none") << describe(r);
}

// Runs only on a 16-bit display (its own Xvfb, started by the depth-16 script).
class Depth16Splash : public SplashDll {
protected:
    // Requires exactly 16 bits, so these suites have to be filtered out of a run on an ordinary
    // display, where they would fail.
    void SetUp() override {
        ASSERT_EQ(screen_bits_per_pixel(), 16) << "these cases need a 16-bit display";
    }
};

// The probes sit on both sides of the key square's edge: (15, 15) is its last pixel and (16, 5)
// the first column beyond it. Two periods of 500 ms make about one second, within the bounds at
// the end.
TEST_F(Depth16Splash, AKeyColourTakesThePlainModeWithAWindowRegion) {
    // Plain mode: one period of 300 + 200 ms, shown for two periods.
    const Report r = run_host({64,
                               1,
                               {"--probe", "5,5", "--probe", "15,15", "--probe", "5,40", "--probe",
                                "40,5", "--probe", "16,5"},
                               {"300", "200", "0", "0xFF00FF", keyed_picture}});
    expect_clean_end(r, "0", 1);
    ASSERT_EQ(value(r, "window"), "seen") << describe(r);
    EXPECT_EQ(value(r, "layered"), "no");
    EXPECT_EQ(value(r, "centred"), "yes");
    ASSERT_EQ(value(r, "region"), "yes") << describe(r);
    EXPECT_EQ(value(r, "probe_5_5"), "out") << "key-coloured pixels are cut out";
    EXPECT_EQ(value(r, "probe_15_15"), "out");
    // In a region flipped top to bottom, row 40 of 48 would take the place of row 7, inside the
    // key square, and this probe would be out.
    EXPECT_EQ(value(r, "probe_5_40"), "in") << "the region must not be upside down";
    EXPECT_EQ(value(r, "probe_40_5"), "in");
    EXPECT_EQ(value(r, "probe_16_5"), "in");
    EXPECT_GE(number(r, "elapsed_ms"), 800);
    EXPECT_LE(number(r, "elapsed_ms"), 10000);
}

// The same picture as in the case above, but with -1 for the key colour. Low depth alone therefore
// does not select the plain mode; it takes a key colour as well.
TEST_F(Depth16Splash, WithoutAKeyColourItStillFades) {
    const Report r = run_host({64, 0, {}, {"300", "200", "200", "-1", keyed_picture}});
    expect_clean_end(r, "0", 0);
    ASSERT_EQ(value(r, "window"), "seen") << describe(r);
    EXPECT_EQ(value(r, "layered"), "yes");
    EXPECT_EQ(value(r, "region"), "none");
}

// Here the times are what prevents the window: the picture and the key colour are the ones that
// the plain mode shows above.
TEST_F(Depth16Splash, ZeroTimesInThePlainModeShowNothing) {
    const Report r = run_host({64, 1, {}, {"0", "0", "0", "0xFF00FF", keyed_picture}});
    expect_clean_end(r, "-1", 1);
    EXPECT_EQ(value(r, "window"), "none") << describe(r);
}

// Repeats the fading suite's pictures in the plain mode, where the limit decides about the window
// region instead of the colour key.
class PlainManyKeyRuns : public ManyKeyRuns {};

TEST_P(PlainManyKeyRuns, AreCutOutOfTheRegionOnlyUpToTheLimit) {
    ASSERT_EQ(screen_bits_per_pixel(), 16) << "these cases need a 16-bit display";
    // Pixel (1, 0) has the key colour in every picture, (1, 1) does not.
    const Report r = run_host(
        {1024, 1, {"--probe", "1,0", "--probe", "1,1"}, {"300", "0", "0", "0xFF00FF", picture()}});
    expect_clean_end(r, "0", 1);
    ASSERT_EQ(value(r, "window"), "seen") << describe(r);
    EXPECT_EQ(value(r, "layered"), "no");
    // The probes are checked just for pictures within the limit, since they need a region to test
    // against. The region itself is asserted first, so a missing one stops the case there.
    if (GetParam().transparent) {
        ASSERT_EQ(value(r, "region"), "yes") << describe(r);
        EXPECT_EQ(value(r, "probe_1_0"), "out");
        EXPECT_EQ(value(r, "probe_1_1"), "in");
    } else {
        // Over the limit the picture is still shown, as a full rectangle with its key-coloured
        // pixels visible.
        EXPECT_EQ(value(r, "region"), "none") << describe(r);
    }
}

// Named for the filter of the 16-bit display's run.
INSTANTIATE_TEST_SUITE_P(Depth16, PlainManyKeyRuns, ::testing::ValuesIn(many_runs_cases),
                         [](const auto& case_info) { return std::string(case_info.param.what); });

} // namespace
} // namespace brightmoth
