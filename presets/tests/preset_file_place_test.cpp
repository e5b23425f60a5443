/*
 * Checks where Presets.ini is looked for and what the user is told about the result. The search
 * gets the current folder, the program's folder and a callable that says whether a path exists,
 * and it leaves its outcome in state.preset_source: the chosen path, the places looked at and
 * whether the file was read. The message functions build their texts from that same record, so the
 * second half feeds them hand-made records and compares whole texts.
 */
#include "presets/preset_file_place.h"

#include "presets/preset_file_messages.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace varnwick {
namespace {

using testing::TempDir;
using Names = std::vector<std::string>;

// The current folder first; the program's own folder only when the current
// one holds no Presets.ini. Files are named as the Windows program names
// them, a backslash before "Presets.ini" (outside Windows a byte of the name).
TEST(PresetFilePlace, TheCurrentFolderFirstThenTheProgramsOwn) {
    struct Case {
        const char* label;
        std::set<std::string> holding; // "current", "program"
        std::string chosen;            // "" for none
        Names looked_at;
        Names names;
    };
    // The search ends at the first hit, so "both" looks at one place only, while "program" and
    // "none" have to look at two.
    const std::vector<Case> cases = {
        {"both", {"current", "program"}, "current", {"current"}, {"from current"}},
        {"current", {"current"}, "current", {"current"}, {"from current"}},
        {"program", {"program"}, "program", {"current", "program"}, {"from program"}},
        {"none", {}, "", {"current", "program"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so that a file written for one case cannot be found by the
        // next.
        const TempDir temp;
        const auto folder = [&](const std::string& name) { return (temp.path() / name).string(); };
        // Used both for the expected paths and, in the same form, for writing the files, so the
        // two agree on any system.
        const auto file = [&](const std::string& name) { return folder(name) + "\\Presets.ini"; };
        for (const auto& place : c.holding) {
            // The preset's name tells its folder, so preset_names shows which file was really read
            // and not just which path was noted.
            temp.write(place + "\\Presets.ini", "from " + place + "{\r\n}\r\n");
        }
        State state;
        import_presets_found(
            state, folder("current"), folder("program"),
            [&](const std::string& path) { return std::filesystem::exists(path); });
        EXPECT_EQ(state.preset_source.path, c.chosen.empty() ? "" : file(c.chosen));
        Names looked_at;
        for (const auto& place : c.looked_at) {
            looked_at.push_back(file(place));
        }
        // The order counts, and the chosen file is itself the last place looked at.
        EXPECT_EQ(state.preset_source.looked_at, looked_at);
        EXPECT_EQ(state.preset_source.read, !c.chosen.empty());
        EXPECT_EQ(state.preset_names, c.names);
    }
}

// One folder in two spellings is looked in once; a drive's root already ends
// in its backslash; a file that is there but cannot be read is still the one
// chosen, so that the window can say so.
TEST(PresetFilePlace, LooksInAFolderOnceAndKeepsAFileItCouldNotRead) {
    std::vector<std::string> asked;
    State state;
    import_presets_found(state, "C:\\Tools\\Varnwick", "c:\\tools\\VARNWICK",
                         [&](const std::string& path) {
                             asked.push_back(path);
                             // Answering no keeps the search going, so a second look at the same
                             // folder would show up in the list.
                             return false;
                         });
    // The first spelling is the one kept.
    EXPECT_EQ(asked, Names{"C:\\Tools\\Varnwick\\Presets.ini"});
    EXPECT_EQ(state.preset_source.looked_at, asked);

    // The same state is used again, so the places of the first search must be replaced, not added
    // to. "C:\" must give "C:\Presets.ini" with a single backslash.
    import_presets_found(state, "C:\\", "D:\\Games\\Varnwick",
                         [](const std::string& path) { return path.starts_with("D:"); });
    EXPECT_EQ(state.preset_source.looked_at,
              (Names{"C:\\Presets.ini", "D:\\Games\\Varnwick\\Presets.ini"}));
    // The callable claims that the file on D: is there, but the test has not written it. The path
    // is kept while read stays false and no names are taken.
    EXPECT_EQ(state.preset_source.path, "D:\\Games\\Varnwick\\Presets.ini");
    EXPECT_FALSE(state.preset_source.read);
    EXPECT_TRUE(state.preset_names.empty());
}

// The box of a name that matched no preset, and the window's words on its
// preset file, for each way the file can have been found.
TEST(PresetFileMessages, NameTheFileItsPresetsOrWhereTheProgramLooked) {
    // The texts tell four outcomes apart by path and read. A path with read set is a file in use,
    // found at the first place or at the second; a path without it is a file that could not be
    // read; an empty path means that none was found.
    const PresetSource found{"C:\\DXIW\\Presets.ini", {"C:\\DXIW\\Presets.ini"}, true};
    const PresetSource beside{"D:\\Varnwick\\Presets.ini",
                              {"C:\\Users\\me\\Presets.ini", "D:\\Varnwick\\Presets.ini"},
                              true};
    const PresetSource none{"", {"C:\\Presets.ini", "D:\\Varnwick\\Presets.ini"}, false};
    const PresetSource unread{"C:\\DXIW\\Presets.ini", {"C:\\DXIW\\Presets.ini"}, false};

    State state;
    state.preset_names = {"no textures", "city lights"};
    state.preset_source = found;
    // The misspelt name is given back as it was typed, so that the user can compare it with the
    // presets listed.
    MessageText box = no_such_preset_message("city lihgts", state);
    EXPECT_EQ(box.title, "Varnwick");
    // These are whole texts, so a changed space or line end fails as well.
    EXPECT_EQ(box.text,
              "No preset is named \"city lihgts\" in C:\\DXIW\\Presets.ini, so nothing was "
              "changed.\r\n\r\nIts presets are: \"no textures\", \"city lights\".\r\n\r\nType "
              "the name as it stands before the \"{\" in the file, in any letter case: "
              "varnwick.exe <preset name> [silent] [disable]");
    // The file was read but holds no names. The box then says so and leaves out the list and the
    // hint on typing.
    state.preset_names.clear();
    EXPECT_EQ(no_such_preset_message("x", state).text,
              "No preset is named \"x\" in C:\\DXIW\\Presets.ini, so nothing was "
              "changed.\r\n\r\nThat file defines no presets.");
    // With no file, the box lists each place looked at on a line of its own and says where to put
    // one.
    state.preset_source = none;
    EXPECT_EQ(no_such_preset_message("x", state).text,
              "No preset is named \"x\": no Presets.ini was found, so nothing was "
              "changed.\r\n\r\nLooked for:\r\n    C:\\Presets.ini\r\n    "
              "D:\\Varnwick\\Presets.ini\r\n\r\nPut Presets.ini beside varnwick.exe, or start "
              "varnwick.exe in the folder that holds it.");
    // A file that was found but not read needs no list of places, since its path is known.
    state.preset_source = unread;
    EXPECT_EQ(no_such_preset_message("x", state).text,
              "No preset is named \"x\": C:\\DXIW\\Presets.ini could not be read, so nothing "
              "was changed.");

    // The window's box takes the source alone, as no name was asked for.
    EXPECT_EQ(preset_file_missing_message(none).text,
              "No Presets.ini was found, so no presets are offered.\r\n\r\nLooked for:\r\n    "
              "C:\\Presets.ini\r\n    D:\\Varnwick\\Presets.ini\r\n\r\nPut Presets.ini beside "
              "varnwick.exe, then start it again.");
    EXPECT_EQ(preset_file_missing_message(unread).text,
              "C:\\DXIW\\Presets.ini could not be read, so no presets are offered.\r\n\r\nCheck "
              "that you may read it, then start this program again.");
    EXPECT_EQ(preset_source_tip(found), "Presets from C:\\DXIW\\Presets.ini");
    // The remark on the current folder belongs to a file found at the second place; the tip for a
    // file found at the first has none.
    EXPECT_EQ(preset_source_tip(beside),
              "Presets from D:\\Varnwick\\Presets.ini (the current folder holds none)");
    EXPECT_EQ(preset_source_tip(none), "No presets: no Presets.ini was found");
    EXPECT_EQ(preset_source_tip(unread), "No presets: C:\\DXIW\\Presets.ini could not be read");
}

} // namespace
} // namespace varnwick
