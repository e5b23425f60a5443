/*
 * Checks how parse_options turns the words of a command line into a task, its options and the
 * argument text, or into an error. A table of cases covers preset runs, lists and refused input,
 * each case being one parameter of a single test body. Separate tests cover help and version,
 * where the usage text is checked too, and the ticking options, which collect lists of names
 * instead of one argument text.
 */
#include "linux/options.h"

#include <gtest/gtest.h>

namespace varnwick::linux_cli {
namespace {

// The cases fill these fields by position, and those left out keep their defaults. A case that
// sets dry_run must therefore spell out every field before it, and a new field belongs at the end,
// or the existing cases would shift. The label becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct OptionsCase {
    const char* label;
    std::vector<std::string> words;
    std::string argument_text;
    std::string game = "";
    std::string presets = "";
    Task task = Task::run_preset;
    std::string error = "";
    bool dry_run = false;
    bool verbose = false;
};

class ParseOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ParseOptions, GivesTheArgumentTextAndTheOptions) {
    const auto& c = GetParam();
    const Options options = parse_options(c.words);
    // Compared for every case: where no error is expected, this also shows that the words were
    // accepted.
    EXPECT_EQ(options.error, c.error);
    // After an error the other fields are not compared, so the empty strings and Task::run_preset
    // in the error cases are mere fillers on the way to the error field and say nothing about what
    // the parser leaves there.
    if (c.error.empty()) {
        EXPECT_EQ(options.argument_text, c.argument_text);
        EXPECT_EQ(options.game, c.game);
        EXPECT_EQ(options.presets, c.presets);
        EXPECT_EQ(options.task, c.task);
        EXPECT_EQ(options.dry_run, c.dry_run);
        EXPECT_EQ(options.verbose, c.verbose);
    }
}

// Words are joined with one blank and keep their own: "city lights " and "silent" give two blanks
// before "silent". An empty first word followed by "all" gives " all", whose leading blank is then
// skipped. Help wins over the rule that a list takes no name, so "--list --help x" is no error and
// still keeps "x" as its text. After "--" even "--list" is an ordinary word, while without it an
// option behind the preset name is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptions,
    ::testing::Values(
        OptionsCase{
            "words_joined_with_single_blanks", {"city", "lights", "silent"}, "city lights silent"},
        // A shell word may hold blanks of its own; they are kept as they are.
        OptionsCase{"blanks_inside_a_word_stay", {"city lights ", "silent"}, "city lights  silent"},
        OptionsCase{"options_first",
                    {"--game", "/g", "--presets=/p.ini", "All", "textures"},
                    "All textures",
                    "/g",
                    "/p.ini"},
        OptionsCase{"list", {"--list", "--game=/g"}, "", "/g", "", Task::list},
        OptionsCase{"list_presets",
                    {"--list-presets", "--presets", "/p"},
                    "",
                    "",
                    "/p",
                    Task::list_presets},
        OptionsCase{"dry_run_and_verbose",
                    {"--dry-run", "--verbose", "city"},
                    "city",
                    "",
                    "",
                    Task::run_preset,
                    "",
                    true,
                    true},
        // The Windows program skips the blanks and tabs after its own name.
        OptionsCase{"leading_blanks_are_skipped", {" \tall", "textures"}, "all textures"},
        OptionsCase{"an_empty_first_word_is_a_leading_blank", {"", "all"}, "all"},
        OptionsCase{
            "help_goes_before_everything", {"--list", "--help", "x"}, "x", "", "", Task::help},
        OptionsCase{"double_dash_ends_the_options", {"--", "-x", "--list"}, "-x --list"},
        OptionsCase{"a_lone_dash_is_a_word", {"-", "x"}, "- x"},
        OptionsCase{"nothing", {}, "", "", "", Task::run_preset, "no preset name given"},
        OptionsCase{"only_blanks", {"  "}, "", "", "", Task::run_preset, "no preset name given"},
        OptionsCase{"list_with_a_name",
                    {"--list", "all"},
                    "",
                    "",
                    "",
                    Task::run_preset,
                    "--list takes no preset name"},
        OptionsCase{"two_lists",
                    {"--list", "--list-presets"},
                    "",
                    "",
                    "",
                    Task::run_preset,
                    "--list-presets and --list go alone"},
        OptionsCase{"dry_run_of_a_list",
                    {"--dry-run", "--list"},
                    "",
                    "",
                    "",
                    Task::run_preset,
                    "--dry-run goes with a preset name or --tick only"},
        OptionsCase{"empty_preset_file_name",
                    {"--presets", "", "all"},
                    "",
                    "",
                    "",
                    Task::run_preset,
                    "--presets needs a value"},
        OptionsCase{"unknown_option",
                    {"--silent", "city"},
                    "",
                    "",
                    "",
                    Task::run_preset,
                    "unknown option \"--silent\""},
        OptionsCase{
            "unknown_short_option", {"-s"}, "", "", "", Task::run_preset, "unknown option \"-s\""},
        OptionsCase{
            "value_missing", {"--game"}, "", "", "", Task::run_preset, "--game needs a value"},
        // "--game $DIR" with DIR unset in a script: never a search elsewhere.
        OptionsCase{"value_empty",
                    {"--game", "", "city"},
                    "",
                    "",
                    "",
                    Task::run_preset,
                    "--game needs a value"},
        OptionsCase{"value_empty_after_equals",
                    {"--game=", "city"},
                    "",
                    "",
                    "",
                    Task::run_preset,
                    "--game needs a value"},
        OptionsCase{"option_after_the_name",
                    {"city", "lights", "--list"},
                    "",
                    "",
                    "",
                    Task::run_preset,
                    "\"--list\" looks like an option, but options go before the preset name (use "
                    "-- before a name that begins with -)"}),
    [](const auto& c) { return std::string(c.param.label); });

// The short and the long form of help must lead to the same task.
TEST(ParseOptions, HelpAndVersion) {
    EXPECT_EQ(parse_options({"--help"}).task, Task::help);
    EXPECT_EQ(parse_options({"-h"}).task, Task::help);
    EXPECT_EQ(parse_options({"--version"}).task, Task::version);
    // Every option that the program takes is in its help.
    for (const char* option : {"--game DIR", "--presets FILE", "--dry-run", "--verbose", "--list ",
                               "--list-presets", "-h, --help", "--version", "--  "}) {
        // The blank that ends "--list " in the table keeps the entry of --list-presets from
        // passing for it, and the two blanks after "--" do the same against the longer options.
        EXPECT_NE(usage_text().find(option), std::string::npos) << option;
    }
}

// --tick and --untick each take the words up to the next option, in order,
// and may stand together, with the options of a run around them.
TEST(ParseTickOptions, CollectTheNamesUpToTheNextOption) {
    // A word with a blank inside, "B b.dds", stays one name here and is not joined with its
    // neighbours. The second --tick adds D.dds to the names of the first, --quiet ends the names
    // of --untick, and "/g" is taken as the value of --game, not as a texture.
    const Options options = parse_options({"--tick", "A.dds", "B b.dds", "--dry-run", "--untick",
                                           "C.dds", "--quiet", "--tick", "D.dds", "--game", "/g"});
    EXPECT_EQ(options.error, "");
    // One task stands for both directions; the two lists tell which textures to tick and which to
    // untick.
    EXPECT_EQ(options.task, Task::tick);
    EXPECT_EQ(options.tick_names, (std::vector<std::string>{"A.dds", "B b.dds", "D.dds"}));
    EXPECT_EQ(options.untick_names, (std::vector<std::string>{"C.dds"}));
    EXPECT_TRUE(options.dry_run);
    EXPECT_TRUE(options.quiet);
    EXPECT_EQ(options.game, "/g");
    EXPECT_EQ(parse_options({"--checklist"}).task, Task::checklist);
    // The checklist follows the rules of the lists: no dry run and no preset name beside it.
    EXPECT_EQ(parse_options({"--checklist", "--dry-run"}).error,
              "--dry-run goes with a preset name or --tick only");
    EXPECT_EQ(parse_options({"--checklist", "city"}).error, "--checklist takes no preset name");
    // The "--" ends the names as any option does, so A.dds does not count for --untick, which is
    // left with none and is refused.
    EXPECT_EQ(parse_options({"--untick", "--", "A.dds"}).error, "--untick needs a texture name");
}

} // namespace
} // namespace varnwick::linux_cli
