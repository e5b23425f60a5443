#include "presets/preset_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace varnwick {
namespace {

using namespace std::string_literals;
using testing::TempDir;
using Lines = std::vector<std::string>;

TEST(SplitPresetLines, CrLfALoneCrAndALoneLfEachEndALine) {
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}}, // an end at the end opens no further line
        {"one\rtwo\r", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\ntwo\r\n", {"one", "two"}},
        {"one\n\rtwo", {"one", "", "two"}}, // LF then CR: two ends
        {"one\n\ntwo", {"one", "", "two"}},
        {"one\r\r\ntwo", {"one", "", "two"}},
        {"\r\n\r\n", {"", ""}},
        {" \tp {x}\t ", {" \tp {x}\t "}}, // nothing trimmed
        {"a\0b\r\n"s, {"a\0b"s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_preset_lines(c.bytes), c.lines);
    }
}

TEST(ImportPresets, KeepsEveryLineAndTheNameBeforeEachHeadersFirstBrace) {
    TempDir dir;
    const auto path = dir.write("Presets.ini", "Free text\r\n"
                                               "no textures{\r\n"
                                               "xbrick\r\n"
                                               "}\r\n"
                                               "{\r\n"
                                               "}\r\n"
                                               "My Preset {one{two\r\n"
                                               "Rock.dds\r\n"
                                               "inner{\r\n"
                                               "}\n" // a lone LF in a CR LF file
                                               "no textures{\r\n");
    State state;
    ASSERT_TRUE(import_presetS(state, path.string()));

    EXPECT_EQ(state.preset_lines,
              (Lines{"Free text", "no textures{", "xbrick", "}", "{", "}", "My Preset {one{two",
                     "Rock.dds", "inner{", "}", "no textures{"}));
    EXPECT_EQ(state.preset_names, (Lines{"no textures", "", "My Preset ", "inner", "no textures"}));
}

TEST(ImportPresets, TheSameFileWithAnyLineEndsGivesTheSamePresets) {
    const Lines lines = {"Free text", "no textures{", "xbrick", "}", "", "Mine {", "Rock.dds", "}"};
    const auto joined = [&](const std::vector<std::string>& ends) {
        std::string bytes;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bytes += lines[i] + ends[i % ends.size()];
        }
        return bytes;
    };
    TempDir dir;
    for (const std::vector<std::string>& ends :
         {std::vector<std::string>{"\r\n"}, {"\n"}, {"\r"}, {"\r\n", "\n", "\r"}}) {
        State state;
        ASSERT_TRUE(import_presetS(state, dir.write("Presets.ini", joined(ends)).string()));
        EXPECT_EQ(state.preset_lines, lines);
        EXPECT_EQ(state.preset_names, (Lines{"no textures", "Mine "}));
    }
}

TEST(ImportPresets, AFileThatCannotBeReadLeavesBothListsEmpty) {
    TempDir dir;
    // Writing a file inside it makes the folder exist, so the second path names something that is
    // there but is a directory.
    dir.write("folder/Presets.ini", "p{\r\n");
    for (const auto& path :
         {(dir.path() / "missing.ini").string(), (dir.path() / "folder").string()}) {
        State state;
        // Old entries show that a failed import clears the lists and does not merely leave them
        // alone.
        state.preset_lines = {"stale"};
        state.preset_names = {"stale"};
        EXPECT_FALSE(import_presetS(state, path)) << path;
        EXPECT_TRUE(state.preset_lines.empty());
        EXPECT_TRUE(state.preset_names.empty());
    }
}

TEST(ImportPresets, KeepsNoMoreLinesThanACollectionHoldsAndCountsTheRest) {
    std::string bytes;
    for (std::size_t i = 0; i < max_entries; ++i) {
        bytes += i == 0 ? "first{\r\n" : "x.dds\r\n";
    }
    TempDir dir;
    State state;
    ASSERT_TRUE(import_presetS(state, dir.write("Presets.ini", bytes).string()));
    EXPECT_EQ(state.preset_lines.size(), max_entries);
    EXPECT_EQ(state.preset_lines_dropped, 0u);

    // Three lines go past the limit, two of them headers: the count becomes 3, and the names, one
    // of them empty, go to preset_names_dropped and not to preset_names.
    bytes += "beyond{\r\nx.dds\r\n{\r\n";
    ASSERT_TRUE(import_presetS(state, dir.write("Presets.ini", bytes).string()));
    EXPECT_EQ(state.preset_lines.size(), max_entries);
    EXPECT_EQ(state.preset_lines.back(), "x.dds");
    EXPECT_EQ(state.preset_names, Lines{"first"});
    EXPECT_EQ(state.preset_lines_dropped, 3u);
    EXPECT_EQ(state.preset_names_dropped, (Lines{"beyond", ""}));

    // A second read starts afresh.
    ASSERT_TRUE(import_presetS(state, dir.write("Presets.ini", "p{\r\n").string()));
    EXPECT_EQ(state.preset_lines_dropped, 0u);
    EXPECT_TRUE(state.preset_names_dropped.empty());
}

// One reading in both programs. The files as their writers save them:
// Notepad on older Windows in 1252 with CR LF and no end after the last
// line, Notepad on current Windows in UTF-8 without a mark (or with one,
// "UTF-8 with BOM"), a Linux editor in UTF-8 with LF and an end at the end.
TEST(ImportPresets, NotepadsAndLinuxEditorsFilesMeanWhatTheirWritersMeant) {
    const struct {
        const char* writer;
        std::string bytes;
        Lines names;
        Lines lines;
    } cases[] = {
        {"Notepad, ANSI",
         "\xC4rger{\r\nCaf\xE9.dds\r\n}",
         {"\xC4rger"},
         {"\xC4rger{", "Caf\xE9.dds", "}"}},
        {"Notepad, UTF-8",
         "\xC3\x84rger{\r\nCaf\xC3\xA9.dds\r\n}",
         {"\xC4rger"},
         {"\xC4rger{", "Caf\xE9.dds", "}"}},
        {"Notepad, UTF-8 with BOM",
         "\xEF\xBB\xBF\xC3\x84rger{\r\nCaf\xC3\xA9.dds\r\n}",
         {"\xC4rger"},
         {"\xC4rger{", "Caf\xE9.dds", "}"}},
        // The mark is never part of the first name, also in a file of ASCII.
        {"Notepad, UTF-8 with BOM, ASCII",
         "\xEF\xBB\xBFno textures{\r\nxbrick\r\n}",
         {"no textures"},
         {"no textures{", "xbrick", "}"}},
        {"a Linux editor",
         "\xC3\x84rger{\n\xCE\xA9mega.dds\nsmile\xF0\x9F\x98\x80.dds\n}\n",
         {"\xC4rger"},
         {"\xC4rger{", "Omega.dds", "smile??.dds", "}"}},
        {"ASCII", "all textures{\r\n*\r\n}\r\n", {"all textures"}, {"all textures{", "*", "}"}},
        // 1252 whose bytes are no UTF-8 stay as they are, even where part of
        // them would be: "\xC3\xA9" alone would be UTF-8, the lone "\xE9" is not.
        {"Notepad, ANSI, part UTF-8 by chance",
         "\xC3\xA9t\xE9{\r\n}",
         {"\xC3\xA9t\xE9"},
         {"\xC3\xA9t\xE9{", "}"}},
        // Where the rule guesses wrong: "Ã©" in 1252 is the UTF-8 of "é".
        {"Notepad, ANSI, UTF-8 by chance", "\xC3\xA9{\r\n}", {"\xE9"}, {"\xE9{", "}"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        State state;
        ASSERT_TRUE(import_presetS(state, dir.write("Presets.ini", c.bytes).string())) << c.writer;
        EXPECT_EQ(state.preset_names, c.names) << c.writer;
        EXPECT_EQ(state.preset_lines, c.lines) << c.writer;
    }
}

// Reading stops one byte past the bound: /dev/zero would never end.
TEST(ImportPresets, AFileLargerThanTheBoundIsNotRead) {
    TempDir dir;
    const auto path = dir.path() / "Presets.ini";
    std::filesystem::resize_file(dir.write("Presets.ini", "p{\r\n}\r\n"), max_preset_file_bytes);
    State state;
    EXPECT_TRUE(import_presetS(state, path.string()));
    EXPECT_EQ(state.preset_names, Lines{"p"});
    std::filesystem::resize_file(path, max_preset_file_bytes + 1);
    errno = 0;
    EXPECT_FALSE(import_presetS(state, path.string()));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_TRUE(state.preset_lines.empty());
}

} // namespace
} // namespace varnwick
