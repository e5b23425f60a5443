// The Linux program's own options and what a command-line player reads: the
// dry run, the preset file's search and listing, --verbose, the warnings for
// preset lines that match nothing, the messages of each failure, and output
// that cannot be written.
#include "linux/tests/program_fixture.h"
#include "linux/tests/run_program_linux.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

namespace varnwick::linux_cli {
namespace {

using varnwick::testing::sample_sets::city_lights_on;

// Where this closing line appears depends on the outcome: the tests expect it on standard output
// after the summary of a run that goes through, and on standard error after the message of a run
// that a read-only file stops. Runs that print nothing to standard output, such as an unknown
// name, go without it.
const std::string dry_run_note = "Dry run: no file was written.\n";

// The dry run of each kind of run leaves every byte, and says what the real
// run then does, with its exit code, on the same install: what would be
// applied or removed and the real run's counts, never what was done.
TEST(DryRun, LeavesEveryByteAndSaysWhatTheRealRunDoes) {
    // Picks the text that standard output must hold. `applied` and `removed` are followed by a
    // counted summary, `not_removed` by a fixed sentence without counts, and `nothing` stands for
    // empty output, where the comparison of the two runs' standard error does the work.
    enum class Told { applied, removed, not_removed, nothing };
    // The third field is the name as the preset file spells it, not as typed: "No Textures" is
    // answered with "no textures", and "seattle streets disable" with "Seattle Streets". The last
    // three cases leave it empty because no line on standard output would carry it.
    const std::vector<std::tuple<std::string, Told, std::string>> cases = {
        {"city lights", Told::applied, "city lights"},
        {"no textures", Told::applied, "no textures"},
        {"No Textures", Told::applied, "no textures"},
        {"seattle streets disable", Told::removed, "Seattle Streets"},
        {"all textures disable", Told::not_removed, "all textures"},
        {"rusty pipes", Told::nothing, ""},
        {"disable city lights", Told::nothing, ""},
        {"city lights silent", Told::nothing, ""},
    };
    for (const auto& [text, told, name] : cases) {
        SCOPED_TRACE(text);
        // A fresh install for each case, since the real run further down changes the files and the
        // next case has to start from the bytes as written.
        const SampleInstall game;
        // "seattle streets disable" becomes three words, the option goes before them, and
        // run_on_game puts the folder before that: --game ROOT --dry-run seattle streets disable.
        std::vector<std::string> words = words_of(text);
        words.insert(words.begin(), "--dry-run");
        const ProgramRun dry = game.run_on_game(words);
        EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
        // The real run must come second. Both runs then start from the same bytes, which the
        // comparison just above has proved, and the install afterwards holds the changes that the
        // summary is counted from.
        const ProgramRun real = game.run_on_game(words_of(text));
        EXPECT_EQ(dry.exit_code, real.exit_code);
        // Built after the real run, because summary_of compares the install as written with what
        // is there now; its last argument, true, only changes the wording to that of a dry run.
        std::string expected;
        switch (told) {
        case Told::applied:
        case Told::removed:
            expected = (told == Told::applied ? would_apply_line(name) : would_remove_line(name)) +
                       summary_of(game.before(), game.now(), game.root().string(), true) +
                       dry_run_note;
            break;
        case Told::not_removed:
            // No summary_of here: removal stops at such a preset, so there are no changed fields
            // to count and the program prints this fixed sentence instead.
            expected = would_not_remove_line(name) +
                       "No IBD file would change (game folder: " + game.root().string() + ")\n" +
                       dry_run_note;
            break;
        case Told::nothing:
            break;
        }
        EXPECT_EQ(dry.out, expected);
        // Held against the real run's text instead of a literal, so an error for an unknown name
        // or a misplaced "disable" must read the same in both, and a "silent" run must treat
        // standard error alike in both.
        EXPECT_EQ(dry.err, real.err);
    }
}

// Two blocks of one name: the second block's pass finds what the first
// would have written, so the dry run counts what the real run writes, not
// the first block's writes twice.
TEST(DryRun, TwoBlocksOfOneNameCountWhatTheRealRunWrites) {
    const SampleInstall game;
    // The file lies beside the game's folder, not in it, so the snapshots of the install don't see
    // it and can be compared whole.
    const fs::path presets = game.temp() / "twice.ini";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the program starts. The first block's "*" already covers Rock_Wall01.dds, which
    // leaves nothing for the second block to change.
    std::ofstream(presets, std::ios::binary)
        << "twice{\r\n*\r\n}\r\ntwice{\r\nRock_Wall01.dds\r\n}\r\n";
    const ProgramRun dry = game.run_on_game({"--presets", presets.string(), "--dry-run", "twice"});
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
    const ProgramRun real = game.run_on_game({"--presets", presets.string(), "twice"});
    EXPECT_EQ(real.exit_code, 0);
    EXPECT_EQ(dry.exit_code, 0);
    // One line for each block that bears the name, but a single summary for the run. A dry run
    // that looked at the unchanged files again for the second block would count the fields of
    // Rock_Wall01.dds twice and miss the real run's number.
    EXPECT_EQ(dry.out, would_apply_line("twice") + would_apply_line("twice") +
                           summary_of(game.before(), game.now(), game.root().string(), true) +
                           dry_run_note);
}

// A dry run writes nothing, so it would not run into the read-only mark by itself. It has to look
// for the mark, or it would promise a run that then stops.
TEST(DryRun, RefusesAReadOnlyIbdAsTheRealRunDoes) {
    const SampleInstall game;
    const fs::path table = game.root() / "Content/DX2/Maps/M1_Seattle_Club.ibd";
    // perm_options::remove takes away just these three bits. The default, replace, would set the
    // file's mode to the write bits alone and make it unreadable instead of read-only.
    fs::permissions(table,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const ProgramRun dry = game.run_on_game({"--dry-run", "all", "textures"});
    EXPECT_EQ(dry.exit_code, 1);
    // A refused dry run promises nothing on standard output; the reason and the closing note both
    // go to standard error.
    EXPECT_EQ(dry.out, "");
    // The program has just found that the game does not run: the advice is
    // the read-only mark alone.
    EXPECT_EQ(dry.err, "The run stopped at this IBD file:\n    " + table.string() +
                           ": the file is read-only\n\nClear its read-only mark, then try "
                           "again.\n" +
                           dry_run_note);
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

// The program finds Presets.ini in the current folder, then in its own
// folder, then in the user's configuration folder.
TEST(PresetFileSearch, TakesTheFirstPlaceThatHoldsOne) {
    // Four folders for three places in the search: config_home and dot_config share the last one.
    // An absolute XDG_CONFIG_HOME selects the first of the two, anything else the second.
    enum Place { current, program, config_home, dot_config };
    // `holding` lists the folders that get a Presets.ini, and `how` is the text that --verbose
    // puts in parentheses after the path of the file it took.
    struct Case {
        const char* label;
        std::vector<Place> holding;
        std::string xdg;           // "abs": an absolute XDG_CONFIG_HOME, "rel": a relative one
        std::string chosen_preset; // empty: none found
        std::string how;
    };
    // Each winner is tested with a later candidate present as well, so a search in the wrong order
    // would pick another file and fail. The cases with both configuration folders filled show that
    // XDG_CONFIG_HOME alone decides between them.
    const std::vector<Case> cases = {
        {"current_first",
         {current, program, config_home},
         "abs",
         "in current",
         "in the current folder"},
        {"program_next", {program, config_home}, "abs", "in program", "in the program's folder"},
        {"xdg_then",
         {config_home, dot_config},
         "abs",
         "in config home",
         "in $XDG_CONFIG_HOME/varnwick"},
        {"dot_config_without_xdg",
         {config_home, dot_config},
         "",
         "in dot config",
         "in ~/.config/varnwick"},
        {"relative_xdg_is_passed_over",
         {config_home, dot_config},
         "rel",
         "in dot config",
         "in ~/.config/varnwick"},
        {"none", {}, "abs", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const varnwick::testing::TempDir dir;
        const std::map<Place, fs::path> folders = {
            {current, dir.path() / "cwd"},
            {program, dir.path() / "bin"},
            {config_home, dir.path() / "xdg" / "varnwick"},
            {dot_config, dir.path() / "home" / ".config" / "varnwick"}};
        // Each folder's file defines one preset with a name of its own, so the output of
        // --list-presets tells which file was read.
        const std::map<Place, std::string> names = {{current, "in current"},
                                                    {program, "in program"},
                                                    {config_home, "in config home"},
                                                    {dot_config, "in dot config"}};
        // All four folders are made even where no file goes in, so a place is passed over for its
        // missing file and not for a missing folder. The first one must exist in any case, as the
        // program is started in it.
        for (const auto& [place, folder] : folders) {
            fs::create_directories(folder);
        }
        for (const Place place : c.holding) {
            std::ofstream(folders.at(place) / "Presets.ini") << names.at(place) << "{\r\n}\r\n";
        }
        // The program looks in the folder it lies in, so it is copied into the test's own "bin".
        // Run from where it was built, it would search a folder that the test does not control.
        const fs::path program_file = folders.at(program) / "varnwick";
        fs::copy_file(VARNWICK_LINUX_PROGRAM, program_file);
        std::map<std::string, std::string> environment = {{"HOME", (dir.path() / "home").string()},
                                                          {"PATH", "/usr/bin:/bin"}};
        // An empty `xdg` leaves the variable out of the environment altogether, which is a
        // different case from setting it to a relative path.
        if (c.xdg == "abs") {
            environment["XDG_CONFIG_HOME"] = (dir.path() / "xdg").string();
        } else if (c.xdg == "rel") {
            environment["XDG_CONFIG_HOME"] = "xdg";
        }
        RunSetup setup;
        setup.program = program_file;
        const ProgramRun list =
            run_program({"--list-presets"}, environment, folders.at(current), setup);
        // The places in the order they are searched, with just one of the two configuration
        // folders. In the case "none" the variable is absolute, so the third path is the one under
        // "xdg" and ~/.config is not mentioned.
        const std::string looked_for =
            (folders.at(current) / "Presets.ini").string() + ", " +
            (folders.at(program) / "Presets.ini").string() + " and " +
            ((c.xdg == "abs" ? folders.at(config_home) : folders.at(dot_config)) / "Presets.ini")
                .string();
        if (c.chosen_preset.empty()) {
            // Asking for the list with no preset file gives 2, while the folder that is not the
            // game's gives 1 below; the codes tell the two errors apart.
            EXPECT_EQ(list.exit_code, 2);
            EXPECT_EQ(list.out, "");
            EXPECT_EQ(list.err,
                      "varnwick: Preset file: none found; looked for " + looked_for + "\n");
            const ProgramRun run = run_program({"--game", dir.path().string(), "city"}, environment,
                                               folders.at(current), setup);
            // No game there: that error comes before the missing preset file's.
            EXPECT_EQ(run.exit_code, 1);
            EXPECT_EQ(run.err, "The folder " + dir.path().string() +
                                   " (from --game) is not the game's folder: it holds no "
                                   "Content/DX2/Maps.\nName the game's folder with --game DIR "
                                   "or the environment variable VARNWICK_GAME.\n");
            continue;
        }
        EXPECT_EQ(list.exit_code, 0) << list.err;
        EXPECT_EQ(list.out, c.chosen_preset + "\n");
        EXPECT_EQ(list.err, "");
        // Turns the preset's name back into its place: "in program" gives `program`, hence the
        // file in "bin". The result is dereferenced unchecked, so a `chosen_preset` must be empty,
        // and so have left the loop body above, or be one of the values in `names`.
        const Place chosen = std::find_if(names.begin(), names.end(), [&](const auto& n) {
                                 return n.second == c.chosen_preset;
                             })->first;
        // The folder given is not a game's folder, so this run cannot succeed. It is made for the
        // line on the preset file, which is looked for within standard error, since other messages
        // stand there too.
        const ProgramRun verbose = run_program({"--verbose", "--game", dir.path().string(), "x"},
                                               environment, folders.at(current), setup);
        EXPECT_NE(verbose.err.find(
                      "varnwick: Preset file: " + (folders.at(chosen) / "Presets.ini").string() +
                      " (" + c.how + ")\n"),
                  std::string::npos)
            << verbose.err;
    }
}

// The program runs in the game's folder with a HOME that holds no configuration and without
// XDG_CONFIG_HOME. It runs from where it was built, so the test needs that folder to have no
// Presets.ini either.
TEST(PresetFileSearch, NoPresetFileIsNoPresetsAndSaysWhereItLooked) {
    const SampleInstall game;
    fs::remove(game.root() / "Presets.ini");
    const ProgramRun run = game.run_on_game({"city", "lights"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    const fs::path home = game.temp() / "home";
    EXPECT_EQ(run.err, "varnwick: no preset named \"city lights\": no preset file was found; "
                       "looked for " +
                           (game.root() / "Presets.ini").string() + ", " +
                           fs::path(VARNWICK_LINUX_PROGRAM).parent_path().string() +
                           "/Presets.ini and " + (home / ".config/varnwick/Presets.ini").string() +
                           "\n");
    // "silent" mutes this message. That differs from a file named with --presets that cannot be
    // read, which is reported even in a silent run.
    EXPECT_EQ(game.run_on_game({"city", "lights", "silent"}).err, "");
    // The test removed the file itself, so it is left out on both sides of the comparison; any
    // other difference would be the program's doing.
    EXPECT_EQ(
        e2e::describe_differences(game.before_without("Presets.ini"), game.now({"Presets.ini"})),
        "");
}

// A file named with --presets, or found by the search, that cannot be read
// is an error that names it, not "no preset of that name".
TEST(PresetFileSearch, AFileThatCannotBeReadIsAnErrorNamingIt) {
    const SampleInstall game;
    // Opening a folder for reading succeeds on Linux and only the read fails, so a program that
    // checks nothing but the opening would take this for an empty file.
    fs::create_directories(game.temp() / "a folder.ini");
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    const std::string missing = (game.temp() / "missing.ini").string();
    const std::string folder = (game.temp() / "a folder.ini").string();
    const std::string fifo = (game.temp() / "pipe.ini").string();
    // Nothing ever opens the other end, so an ordinary open for reading would wait for ever. An
    // ASSERT, because without the pipe its case would meet a missing file and test something else.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A file beyond the bound, of presets all through: its size alone
    // makes it no file of presets.
    const std::string big = (game.temp() / "big.ini").string();
    {
        // The loop runs 65 times over a block of 1,048,582 bytes, 68,157,830 in all, against a
        // bound of 67,108,864. The inner scope closes the stream, so the last bytes are on disk
        // before the program looks at the size.
        std::ofstream out(big, std::ios::binary);
        const std::string block = std::string(1 << 20, 'x') + "{\r\n}\r\n";
        for (int i = 0; i <= 64; ++i) {
            out << block;
        }
    }
    // The cases vary the way of asking as well as the fault: the option with its value as a
    // separate word or after "=", for a run or for a listing. The one with "silent" expects the
    // full message all the same.
    for (const auto& c : {
             Case{{"--presets", missing, "city", "lights"},
                  "varnwick: the preset file " + missing +
                      " (named by --presets) could not be read: No such file or directory\n"},
             Case{{"--presets=" + folder, "--list-presets"},
                  "varnwick: the preset file " + folder +
                      " (named by --presets) could not be read: Is a directory\n"},
             Case{{"--presets", missing, "city", "lights", "silent"},
                  "varnwick: the preset file " + missing +
                      " (named by --presets) could not be read: No such file or directory\n"},
             // Neither ends: the first is never written to, the second
             // never runs dry.
             Case{{"--presets", fifo, "city", "lights"},
                  "varnwick: the preset file " + fifo +
                      " (named by --presets) could not be read: it is a named pipe (FIFO), not "
                      "a file\n"},
             Case{{"--presets", "/dev/zero", "--list-presets"},
                  "varnwick: the preset file /dev/zero (named by --presets) could not be read: "
                  "it is a device, not a file\n"},
             Case{{"--presets", big, "--list-presets"},
                  "varnwick: the preset file " + big +
                      " (named by --presets) could not be read: it is larger than 64 MiB, far "
                      "more than a file of presets holds\n"},
         }) {
        const ProgramRun run = game.run_on_game(c.words);
        // 1 and not the 2 of an unknown preset, so a script can tell a file that was not read from
        // a name that is not in it.
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // The same faults again, now met by the search. An unreadable Presets.ini in the first place
    // ends the search with an error; the program does not go on to the next place as it does when
    // the file is absent.
    fs::remove(game.root() / "Presets.ini");
    fs::create_directory(game.root() / "Presets.ini");
    const ProgramRun found = game.run_on_game({"city", "lights"});
    EXPECT_EQ(found.exit_code, 1);
    EXPECT_EQ(found.err, "varnwick: the preset file " + (game.root() / "Presets.ini").string() +
                             " (in the current folder) could not be read: Is a directory\n");
    // The empty folder has to go first, since mkfifo fails if the name is taken.
    fs::remove(game.root() / "Presets.ini");
    // `mkfifo Presets.ini` in the game's folder: found by the search, and
    // told at once.
    ASSERT_EQ(mkfifo((game.root() / "Presets.ini").c_str(), 0644), 0);
    const ProgramRun pipe = game.run_on_game({"city", "lights"});
    EXPECT_EQ(pipe.exit_code, 1);
    EXPECT_EQ(pipe.err, "varnwick: the preset file " + (game.root() / "Presets.ini").string() +
                            " (in the current folder) could not be read: it is a named pipe "
                            "(FIFO), not a file\n");
    // Removed before the snapshot is taken, so that the walk over the install does not come upon a
    // pipe.
    fs::remove(game.root() / "Presets.ini");
    EXPECT_EQ(
        e2e::describe_differences(game.before_without("Presets.ini"), game.now({"Presets.ini"})),
        "");
}

TEST(ListPresets, PrintsTheNamesInFileOrderAsWritten) {
    const SampleInstall game;
    const fs::path file = game.temp() / "mine.ini";
    // What the list shows of this text: "zeta " keeps its blank, the block without a name gives an
    // empty line, "zeta {x{" ends at its first brace and so repeats "zeta ", and the free text,
    // which has no brace, gives nothing.
    std::ofstream(file, std::ios::binary)
        << "zeta {\r\n}\r\nAlpha{\r\n*\r\n}\r\n{\r\n}\r\nzeta {x{\r\n}\r\nfree text\r\n";
    const ProgramRun run = game.run({"--presets", file.string(), "--list-presets"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "zeta \nAlpha\n\nzeta \n");
    EXPECT_EQ(run.err, "");
    // Opening the file again empties it. A file that is there but defines no presets is a success
    // with no output, unlike the error with code 2 when no file is found.
    std::ofstream(file, std::ios::binary) << "no presets here\r\n";
    const ProgramRun none = game.run({"--presets", file.string(), "--list-presets"});
    EXPECT_EQ(none.exit_code, 0);
    EXPECT_EQ(none.out, "");
}

TEST(Messages, NoSuchPresetNamesTheFileAndItsPresets) {
    const SampleInstall game;
    const fs::path file = game.temp() / "empty.ini";
    std::ofstream(file, std::ios::binary) << "nothing{\r\n";
    std::ofstream(game.temp() / "none.ini", std::ios::binary) << "no presets\r\n";
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    for (const auto& c : {
             // The message quotes the name as the program compares it, in small letters and joined
             // by one blank, while the presets are listed as the file spells them. "all texture"
             // is one letter short of a preset and is still refused: the whole name has to match.
             Case{{"All", "Texture"},
                  "varnwick: no preset named \"all texture\" in " +
                      (game.root() / "Presets.ini").string() +
                      "; its presets are: no textures, all textures, city lights, Seattle "
                      "Streets\n"},
             Case{{"--presets", (game.temp() / "none.ini").string(), "x"},
                  "varnwick: no preset named \"x\" in " + (game.temp() / "none.ini").string() +
                      ", which defines no presets\n"},
         }) {
        const ProgramRun run = game.run_on_game(c.words);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(e2e::describe_differences(game.before(), game.now()), "");
}

// varnwick.exe skips the blanks after its own name, so a name whose first
// word starts with blanks, or an empty first word, is the same name.
TEST(Messages, LeadingBlanksAreSkippedAsTheWindowsProgramSkipsThem) {
    // The blanks come inside the first word, as an empty first word, and as a tab with a blank.
    // All three must come down to "city lights".
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {" city lights"}, {"", "city", "lights"}, {"\t city", "lights"}}) {
        const SampleInstall game;
        const ProgramRun run = game.run_on_game(words);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        // Only the beginning is compared, as the summary line follows; the snapshot below checks
        // what was written.
        EXPECT_TRUE(run.out.starts_with(applied_line("city lights"))) << run.out;
        EXPECT_EQ(e2e::describe_differences(game.expected_with(city_lights_on), game.now()), "");
    }
}

// Lines that name no custom texture are told with the nearest name, and the
// run does what it does without them.
TEST(Messages, PresetLinesThatMatchNothingAreWarnedOfAndChangeNothing) {
    const SampleInstall game;
    const fs::path plain = game.temp() / "plain.ini";
    const fs::path slips = game.temp() / "slips.ini";
    std::ofstream(plain, std::ios::binary) << "lights{\r\nRock_Wall01.dds\r\n}\r\n";
    std::ofstream(slips, std::ios::binary)
        << "lights{\r\nneon_sign_bar.dds\r\nRock_Wall01.dds\r\nRock_Wall01.dds \r\n"
           "Missing_Texture.dds\r\n*\r\n}\r\nlights{\r\nHUD_Font_Large\r\n\tHUD_Font_Large.dds\r\n}"
           "\r\n";
    const ProgramRun run = game.run_on_game({"--presets", slips.string(), "lights"});
    // Slips are warnings and not errors, so the run still ends with 0.
    EXPECT_EQ(run.exit_code, 0);
    const std::string file = slips.string();
    // Five warnings in the order of the file, over both blocks. "HUD_Font_Large" gets no
    // suggestion although a file of that name with .dds exists, because only letter case and
    // blanks are disregarded in the search for a near name, not a missing ending.
    EXPECT_EQ(run.err,
              "varnwick: warning: line 2 of " + file +
                  ", \"neon_sign_bar.dds\", names no custom texture; the nearest is "
                  "\"Neon_Sign_Bar.DDS\" (letter case and blanks count), so it changed nothing\n"
                  "varnwick: warning: line 4 of " +
                  file +
                  ", \"Rock_Wall01.dds \", names no custom texture; the nearest is "
                  "\"Rock_Wall01.dds\" (letter case and blanks count), so it changed nothing\n"
                  "varnwick: warning: line 5 of " +
                  file +
                  ", \"Missing_Texture.dds\", names no custom texture (none in the game's "
                  "folders differs from it only in letter case or blanks), so it changed "
                  "nothing\n"
                  "varnwick: warning: line 9 of " +
                  file +
                  ", \"HUD_Font_Large\", names no custom texture (none in the game's folders "
                  "differs from it only in letter case or blanks), so it changed nothing\n"
                  "varnwick: warning: line 10 of " +
                  file +
                  ", \"\tHUD_Font_Large.dds\", names no custom texture; the nearest is "
                  "\"HUD_Font_Large.dds\" (letter case and blanks count), so it changed nothing\n");
    // "*" in the same preset: every texture on, as without the slips.
    EXPECT_EQ(e2e::describe_differences(
                  game.expected_with(varnwick::testing::sample_sets::every_texture), game.now()),
              "");
    EXPECT_EQ(game.run_on_game({"--presets", slips.string(), "lights", "silent"}).err, "");
    // The runs above have already changed this install, which does not matter here: the file names
    // its texture exactly, so there is nothing to warn of.
    const ProgramRun clean = game.run_on_game({"--presets", plain.string(), "lights"});
    EXPECT_EQ(clean.err, "");
}

TEST(Verbose, TellsWhereEverythingWasFoundAndTheNameFieldsOfEachIbd) {
    const SampleInstall game;
    const ProgramRun run = game.run_on_game({"--verbose", "city", "lights"});
    EXPECT_EQ(run.exit_code, 0);
    std::string expected =
        "varnwick: Game folder: " + game.root().string() +
        " (from --game)\nvarnwick: Preset file: " + (game.root() / "Presets.ini").string() +
        " (in the current folder)\n";
    // The program's lines must come in the order in which the snapshot is walked. Each file is
    // handed to changes_between as a tree of its own, which gives the count for that file alone;
    // files without a change get no line.
    const e2e::Tree after = game.now();
    for (const auto& [path, bytes] : after) {
        const Changes changes = changes_between({{path, game.before().at(path)}}, {{path, bytes}});
        if (changes.names != 0) {
            expected += "varnwick: " + std::to_string(changes.names) +
                        (changes.names == 1 ? " name field" : " name fields") + " changed in " +
                        (game.root() / path).string() + "\n";
        }
    }
    // Then the textures by name, those whose records were mended included.
    const WrittenTextures written = written_textures(game.before(), after);
    // With no texture turned on, the line built below would end at its colon and the comparison
    // would say little, so the test stops here.
    ASSERT_FALSE(written.on.empty());
    std::string on = "varnwick: turned on:";
    for (const auto& base : written.on) {
        // The text ends with ":" only before the first name, which makes "turned on: A, B". The
        // names come from a set, so they are sorted, and a texture with records in several files
        // is named once.
        on += (on.ends_with(':') ? " " : ", ") + base;
    }
    expected += on + "\n";
    EXPECT_TRUE(written.off.empty()); // city lights turns nothing off
    EXPECT_EQ(run.err, expected);
    // --verbose adds to standard error alone; standard output is the same as without it.
    EXPECT_EQ(run.out,
              applied_line("city lights") + summary_of(game.before(), after, game.root().string()));
    // "silent" outweighs --verbose. Joining the two streams checks in one comparison that both are
    // empty.
    const ProgramRun silent = game.run_on_game({"--verbose", "all", "textures", "silent"});
    EXPECT_EQ(silent.exit_code, 0);
    EXPECT_EQ(silent.out + silent.err, "");
}

// A file named like one of the game's own textures is left out of the list;
// --verbose says which, so that a player learns why one is missing.
TEST(Verbose, ListNamesTheFilesLeftOutForTheGamesOwnNames) {
    const SampleInstall game;
    // Picks out the lines on files not listed and keeps their order, so whatever else --verbose
    // reports does not affect the comparison.
    const auto left_out = [](const std::string& err) {
        std::vector<std::string> lines;
        std::string line;
        for (std::istringstream in(err); std::getline(in, line);) {
            if (line.starts_with("varnwick: not listed: ")) {
                lines.push_back(line);
            }
        }
        return lines;
    };
    std::vector<std::string> expected;
    // The order counts too, as whole lists are compared. It is that of the paths byte by byte,
    // where capitals sort before small letters: "M1_Seattle_Club.dds" precedes "english".
    for (const char* path :
         {"Content/DX2/Bitmaps/Loading1.dds", "Content/DX2/Bitmaps/PIC_medkit.dds",
          "Content/DX2/Textures/DynamicallyLoaded/M1_Seattle_Club.dds",
          "Content/DX2/Textures/DynamicallyLoaded/english/PIC_JC_Denton.dds",
          "System/Data/Volume.dds"}) {
        expected.push_back("varnwick: not listed: " + (game.root() / path).string() +
                           " carries the name of one of the game's own textures");
    }
    const ProgramRun verbose = game.run_on_game({"--verbose", "--list"});
    EXPECT_EQ(verbose.exit_code, 0) << verbose.err;
    EXPECT_EQ(left_out(verbose.err), expected) << verbose.err;
    // Without --verbose the omissions pass without a word, and the list itself must be identical.
    const ProgramRun plain = game.run_on_game({"--list"});
    EXPECT_EQ(plain.exit_code, 0);
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(plain.out, verbose.out);
}

// Output that cannot be written fails the run: with a message where standard
// error can take one, quietly for a closed pipe.
TEST(OutputFaults, AreFailures) {
    // `out` and `err` say where the program's two streams lead, and `said` is what the test
    // expects to have caught from standard error. It is empty where that stream itself is the
    // faulty one.
    struct Case {
        const char* label;
        std::vector<std::string> words;
        Stream out;
        Stream err;
        std::string said;
    };
    const std::string full = "varnwick: could not write the output: No space left on device\n";
    const std::string closed = "varnwick: could not write the output: Bad file descriptor\n";
    // The fault decides the exit code, whatever the run would have returned: "rusty" is an unknown
    // preset and would give 2, but with its message lost to a full disk it gives 1.
    for (const auto& c : {
             Case{"list_to_a_full_disk", {"--list"}, Stream::full_disk, Stream::caught, full},
             Case{"help_to_a_full_disk", {"--help"}, Stream::full_disk, Stream::caught, full},
             Case{"presets_to_a_full_disk",
                  {"--list-presets"},
                  Stream::full_disk,
                  Stream::caught,
                  full},
             Case{
                 "run_to_a_full_disk", {"city", "lights"}, Stream::full_disk, Stream::caught, full},
             Case{"help_to_closed_output", {"--help"}, Stream::closed, Stream::caught, closed},
             Case{"list_to_a_closed_pipe", {"--list"}, Stream::closed_pipe, Stream::caught, ""},
             Case{"version_to_a_closed_pipe",
                  {"--version"},
                  Stream::closed_pipe,
                  Stream::caught,
                  ""},
             Case{"errors_to_a_full_disk", {"rusty"}, Stream::caught, Stream::full_disk, ""},
             Case{"errors_to_closed_output", {"--bad"}, Stream::caught, Stream::closed, ""},
         }) {
        SCOPED_TRACE(c.label);
        // One of the cases applies a preset, so each starts on an install of its own.
        const SampleInstall game;
        const ProgramRun run = game.run_on_game(c.words, {.out = c.out, .err = c.err});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, c.said);
    }
    // The same runs to a file that takes them end as they always did.
    const SampleInstall game;
    // The counterpart to the cases above: with streams that accept the output these options give
    // 0, so the failures come from the streams and not from the options.
    EXPECT_EQ(game.run_on_game({"--list"}).exit_code, 0);
    EXPECT_EQ(game.run({"--help"}).exit_code, 0);
}

} // namespace
} // namespace varnwick::linux_cli
