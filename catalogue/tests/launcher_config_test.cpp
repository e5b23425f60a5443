/*
 * Feeds text to read_json and read_yaml and checks the tree that comes back. Both give a
 * ConfigDocument with an error text and a root node, whose children carry keys and are reached by
 * find for one key or text_at for a path of keys. Accepted input must pass ok() before its nodes
 * are read, and the tests then compare the decoded text of single values. Refused input must give
 * an error that tells a position or a limit, and a root without children. The inputs are strings
 * in the tests, so no test here reads a file.
 */
#include "catalogue/launcher_config.h"

#include <gtest/gtest.h>

#include <string>

namespace varnwick {
namespace {

// A game's file in Heroic's GamesConfig, as Heroic writes it: two-space
// indentation; this one with escapes that a hand-edited file may hold.
constexpr std::string_view heroic_game = R"({
  "1207658975": {
    "autoInstallDxvk": true,
    "enviromentOptions": [],
    "language": "",
    "note": "a \"winePrefix\": \"/not/this\" inside a text",
    "wineVersion": {
      "bin": "/home/deck/.config/heroic/tools/proton/GE-Proton9-20/proton",
      "name": "Proton - GE-Proton9-20",
      "type": "proton"
    },
    "winePrefix": "/home/deck/Games/Heroic/Prefixes/default/Deus Ex \u00c9dition \ud83c\udfae\/x",
    "wineCrossoverBottle": "Heroic"
  },
  "version": "v0",
  "explicit": true
}
)";

TEST(LauncherConfig, JsonAsHeroicWritesIt) {
    const ConfigDocument document = read_json(heroic_game);
    ASSERT_TRUE(document.ok()) << document.error;
    const ConfigNode* game = document.root.find("1207658975");
    // An ASSERT rather than an EXPECT: the lines below go through this pointer, so a missing
    // member has to end the test here.
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->text_at({"winePrefix"}), "/home/deck/Games/Heroic/Prefixes/default/Deus Ex "
                                             "\xC3\x89"
                                             "dition \xF0\x9F\x8E\xAE/x");
    // This value stands before the real winePrefix and looks like that member, so a search through
    // the raw text would stop at the wrong path.
    EXPECT_EQ(game->text_at({"note"}), "a \"winePrefix\": \"/not/this\" inside a text");
    EXPECT_EQ(game->text_at({"wineVersion", "type"}), "proton");
    // A boolean comes back as its text, so callers compare strings whatever the type in the file.
    EXPECT_EQ(game->text_at({"autoInstallDxvk"}), "true");
    EXPECT_EQ(game->text_at({"wineVersion"}), std::nullopt); // an object, no text
    // A path that leads through an empty list ends in nullopt, like any other missing member, and
    // not in an error.
    EXPECT_EQ(game->text_at({"enviromentOptions", "x"}), std::nullopt);
    EXPECT_EQ(document.root.text_at({"winePrefix"}), std::nullopt); // not at the top
    std::vector<std::string> keys;
    // Children keep the order of the file. Sorting by key would put "explicit" before "version"
    // and fail the comparison below.
    for (const auto& member : document.root.children) {
        keys.push_back(member.key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"1207658975", "version", "explicit"}));
}

// gog_store/installed.json: tab-indented, raw UTF-8, here with the byte-order
// mark that an editor on another system leaves.
TEST(LauncherConfig, JsonWithTabsAndAByteOrderMark) {
    const ConfigDocument document = read_json(
        "\xEF\xBB\xBF{\n\t\"installed\": [\n\t\t{\n\t\t\t\"platform\": \"windows\",\n"
        "\t\t\t\"executable\": \"\",\n\t\t\t\"install_path\": "
        "\"/home/deck/Games/Heroic/Caf\xC3\xA9 "
        "\\\"DXIW\\\"\",\n\t\t\t\"install_size\": \"2.01 GiB\",\n\t\t\t\"is_dlc\": false,\n"
        "\t\t\t\"version\": \"1.2\",\n\t\t\t\"appName\": \"1207658975\",\n"
        "\t\t\t\"installedWithDLCs\": false,\n\t\t\t\"language\": \"en-US\",\n"
        "\t\t\t\"versionEtag\": \"\",\n\t\t\t\"buildId\": \"52164545453124212\"\n\t\t}\n\t]\n}");
    ASSERT_TRUE(document.ok()) << document.error;
    const ConfigNode* installed = document.root.find("installed");
    ASSERT_NE(installed, nullptr);
    // Elements of a list are children too, reached by index. The size is asserted first because
    // children[0] of an empty list would be out of range.
    ASSERT_EQ(installed->children.size(), 1u);
    EXPECT_EQ(installed->children[0].text_at({"install_path"}),
              "/home/deck/Games/Heroic/Caf\xC3\xA9 \"DXIW\"");
}

// A file cut short or damaged is refused with where the parser stopped, and
// keeps nothing of what came before.
TEST(LauncherConfig, WhatDoesNotParseIsRefusedWithTheParsersReason) {
    // The function pointer lets one loop drive both parsers. Only a part of the reason is
    // compared, which leaves the rest of the parser's wording free to change.
    struct Case {
        const char* label;
        ConfigDocument (*read)(std::string_view);
        std::string text;
        std::string reason_part;
    };
    // The hundred brackets are balanced, so the depth limit alone refuses them. In the last case
    // the leaves under a to e number 10, 90, 810, 7290 and 65610, together 73810 and still below
    // the limit; f repeats e five times, 328050 more, and passes it. Limits on the length of the
    // input would catch neither case.
    for (const auto& c :
         {Case{"json_cut", read_json, "{\n  \"1207658975\": {\n    \"winePrefix\": \"/home/deck",
               "line 3, column"},
          Case{"json_empty", read_json, "", "line 1, column 1"},
          Case{"json_deeper_than_any_launcher_writes", read_json,
               std::string(100, '[') + std::string(100, ']'), "nested deeper than 64 levels"},
          Case{"yaml_unclosed_flow", read_yaml, "game: {prefix: /home/deck, exe: [x\n",
               "line 2, column 1"},
          Case{"yaml_bad_indentation", read_yaml, "game:\n  prefix: /a\n exe: /b\n",
               "line 3, column 2"},
          // A tree that holds itself through an alias, which would recurse
          // until the stack ran out.
          Case{"yaml_alias_of_its_own_parent", read_yaml, "game: &g\n  prefix: /x\n  again: *g\n",
               "nested deeper than 64 levels"},
          // Aliases that repeat each other: a few lines for a tree that would
          // not fit in memory.
          Case{"yaml_aliases_that_multiply", read_yaml,
               "a: &a [x, x, x, x, x, x, x, x, x, x]\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a]\n"
               "c: &c [*b, *b, *b, *b, *b, *b, *b, *b, *b]\nd: &d [*c, *c, *c, *c, *c, *c, *c, "
               "*c, *c]\ne: &e [*d, *d, *d, *d, *d, *d, *d, *d, *d]\nf: [*e, *e, *e, *e, *e]\n",
               "more than 100000 values"}}) {
        const ConfigDocument document = c.read(c.text);
        EXPECT_FALSE(document.ok()) << c.label;
        EXPECT_NE(document.error.find(c.reason_part), std::string::npos)
            << c.label << ": " << document.error;
        // A half-read tree would look to a caller like a complete file that lacks some settings.
        EXPECT_TRUE(document.root.children.empty()) << c.label;
        // The error text ends up in notes for the player, so the tags that the two parser
        // libraries put before their messages must be gone.
        EXPECT_EQ(document.error.find("json.exception"), std::string::npos) << c.label;
        EXPECT_EQ(document.error.find("yaml-cpp:"), std::string::npos) << c.label;
    }
}

// Files exactly as PyYAML writes them: Lutris with safe_dump(...,
// default_flow_style=False), Bottles with indent=4. A plain scalar past 80
// columns goes on, folded, on the next line; one with letters beyond ASCII
// is double-quoted with \x, \u and \U escapes, and folded with an escaped
// line end (a blank after it escaped too).
TEST(LauncherConfig, YamlAsPyYamlWritesIt) {
    // The raw string keeps PyYAML's line breaks as they are. Each break inside a plain value, with
    // the indentation after it, must come back as one blank: "on the" and "big drive" join to "on
    // the big drive".
    const ConfigDocument lutris = read_yaml(R"(game:
  arch: win64
  exe: /home/deck/Games/GOG Games/Deus Ex Invisible War (Game of the Year) on the
    big drive/drive_c/GOG Games/Deus Ex Invisible War/System/DX2.exe
  prefix: /home/deck/Games/GOG Games/Deus Ex Invisible War (Game of the Year) on the
    big drive
  working_dir: /home/deck/Games/GOG Games/Deus Ex Invisible War (Game of the Year)
    on the big drive/drive_c/GOG Games/Deus Ex Invisible War/System
game_slug: deus-ex-invisible-war
name: 'Deus Ex: Invisible War'
runner: wine
script:
  game:
    exe: $GAMEDIR/drive_c/GOG Games/Deus Ex Invisible War/System/DX2.exe
    prefix: $GAMEDIR
  installer:
  - task:
      name: create_prefix
      prefix: $GAMEDIR
slug: deus-ex-invisible-war-1735689000
wine:
  version: wine-ge-8-26-x86_64
year: 2003
)");
    ASSERT_TRUE(lutris.ok()) << lutris.error;
    const std::string prefix =
        "/home/deck/Games/GOG Games/Deus Ex Invisible War (Game of the Year) on the big drive";
    EXPECT_EQ(lutris.root.text_at({"game", "prefix"}), prefix);
    EXPECT_EQ(lutris.root.text_at({"game", "exe"}),
              prefix + "/drive_c/GOG Games/Deus Ex Invisible War/System/DX2.exe");
    // The keys exe and prefix occur twice, under game and under script.game, and a lookup must
    // keep to its whole path. The variable comes back unexpanded.
    EXPECT_EQ(lutris.root.text_at({"script", "game", "prefix"}), "$GAMEDIR");
    EXPECT_EQ(lutris.root.text_at({"name"}), "Deus Ex: Invisible War");
    // The plain number is handed out as text, as the booleans of the JSON files are.
    EXPECT_EQ(lutris.root.text_at({"year"}), "2003");

    const ConfigDocument escaped = read_yaml(R"(game:
  exe: "/home/deck/Jeux/D\xE9us Ex \u20AC \U0001F600/drive_c/x/System/DX2.exe"
  prefix: "/home/deck/Jeux/D\xE9us Ex \u2013 Invisible War, \xE9dition compl\xE8te\
    \ du jeu de l'ann\xE9e, install\xE9e sur le disque"
)");
    ASSERT_TRUE(escaped.ok()) << escaped.error;
    EXPECT_EQ(escaped.root.text_at({"game", "exe"}),
              "/home/deck/Jeux/D\xC3\xA9us Ex \xE2\x82\xAC \xF0\x9F\x98\x80/drive_c/x/System/"
              "DX2.exe");
    // In YAML \xE9 names the code point U+00E9, not a byte, so it becomes C3 A9. The backslash at
    // the line end joins the lines without a blank, and the escaped blank that opens the next line
    // supplies the one before "du".
    EXPECT_EQ(escaped.root.text_at({"game", "prefix"}),
              "/home/deck/Jeux/D\xC3\xA9us Ex \xE2\x80\x93 Invisible War, \xC3\xA9"
              "dition "
              "compl\xC3\xA8te du jeu de l'ann\xC3\xA9"
              "e, install\xC3\xA9"
              "e sur le disque");

    const ConfigDocument bottle = read_yaml(R"(Arch: win64
Custom_Path: true
DLLs: []
Environment: Gaming
Installed_Dependencies:
- vcredist2019
- d3dx9
Name: Deus Ex
Parameters:
    dxvk: true
    sync: fsync
Path: /run/media/deck/Steam Deck SD card/Bottles in a folder of my own choice/Deus
    Ex Invisible War
Runner: soda-9.0-1
Windows: win10
)");
    ASSERT_TRUE(bottle.ok()) << bottle.error;
    EXPECT_EQ(bottle.root.text_at({"Path"}),
              "/run/media/deck/Steam Deck SD card/Bottles in a folder of my own choice/Deus Ex "
              "Invisible War");
    EXPECT_EQ(bottle.root.text_at({"Parameters", "sync"}), "fsync");

    const ConfigDocument quoted = read_yaml("name: 'it''s #1: a test'\nnl: 'line one\n\n  line "
                                            "two'\ntab: \"a\\tb\"\n");
    ASSERT_TRUE(quoted.ok()) << quoted.error;
    EXPECT_EQ(quoted.root.text_at({"name"}), "it's #1: a test");
    // Inside quotes a single line break would fold to a blank; an empty line between the two
    // stands for one real line break, and the indentation of the second line is dropped.
    EXPECT_EQ(quoted.root.text_at({"nl"}), "line one\nline two");
    EXPECT_EQ(quoted.root.text_at({"tab"}), "a\tb");
}

// What a player's own editing may leave: a byte-order mark, Windows line
// ends, comments, flow style, anchors and aliases, block scalars.
TEST(LauncherConfig, YamlInAnyStyleTheFormatAllows) {
    struct Case {
        const char* label;
        std::string text;
    };
    // All the spellings must give the same path. The carriage return of CRLF must not stick to the
    // value, the trailing comment must not join it, and the minus in >- and |- drops the final
    // line break that a block scalar would otherwise keep. The prefix under << must not replace
    // the one written in game.
    for (const auto& c : {
             Case{"bom_and_crlf", "\xEF\xBB\xBFgame:\r\n  prefix: /home/deck/Games/dxiw\r\n"},
             Case{"comments", "# made by hand\ngame:  # the game\n  prefix: /home/deck/Games/dxiw "
                              "  # its prefix\n"},
             Case{"flow", "{game: {exe: x, prefix: \"/home/deck/Games/dxiw\"}}\n"},
             Case{"anchor_and_alias", "base: &where /home/deck/Games/dxiw\ngame:\n  prefix: "
                                      "*where\n"},
             Case{"merged_keys_are_an_ordinary_member_here",
                  "game:\n  prefix: '/home/deck/Games/dxiw'\n  <<: {prefix: /other}\n"},
             Case{"folded_block_scalar", "game:\n  prefix: >-\n    /home/deck/Games/dxiw\n"},
             Case{"literal_block_scalar", "game:\n  prefix: |-\n    /home/deck/Games/dxiw\n"},
             Case{"document_markers",
                  "%YAML 1.1\n---\ngame:\n  prefix: /home/deck/Games/dxiw\n...\n"},
         }) {
        const ConfigDocument document = read_yaml(c.text);
        // ASSERT leaves the whole test at the first style that fails to parse, so the cases after
        // it do not run until that one is mended.
        ASSERT_TRUE(document.ok()) << c.label << ": " << document.error;
        EXPECT_EQ(document.root.text_at({"game", "prefix"}), "/home/deck/Games/dxiw") << c.label;
    }
}

} // namespace
} // namespace varnwick
