/*
 * Checks that read_vdf turns text into a tree of entries, and what it says when it cannot. Tests
 * of good text first require ok() and then walk down with find, where an entry is either a block
 * of further entries or a plain value. One table covers single values reached by a path of keys,
 * and another covers broken texts, where the exact message with its line is compared and no
 * entries may be left. Between them they fix the handling of quotes, bare words, comments, escapes
 * and nesting that callers can rely on.
 */
#include "catalogue/vdf_reader.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

// As Steam writes it (tabs, escaped backslashes, nested blocks).
constexpr std::string_view library_folders = R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/deck/.local/share/Steam"
		"label"		""
		"apps"
		{
			"228980"		"123"
		}
	}
	"1"
	{
		"path"		"/run/media/mmcblk0p1"
		"label"		"SD \"card\" C:\\x"
	}
}
)";

TEST(VdfReader, ReadsNestedBlocksAndEscapes) {
    const VdfDocument document = read_vdf(library_folders);
    ASSERT_TRUE(document.ok()) << document.error;
    const VdfEntry* folders = document.find("LibraryFolders"); // keys ignore case
    ASSERT_NE(folders, nullptr);
    ASSERT_TRUE(folders->is_block);
    // An ASSERT and not an EXPECT, because the lines below index block[0] and block[1] and must
    // not run on a shorter block.
    ASSERT_EQ(folders->block.size(), 2u);
    EXPECT_EQ(folders->block[0].find("path")->value, "/home/deck/.local/share/Steam");
    EXPECT_EQ(folders->block[0].find("apps")->find("228980")->value, "123");
    // The sample is a raw string, so its backslashes are really in the file: \" is read as a quote
    // and the doubled backslash as one.
    EXPECT_EQ(folders->block[1].find("label")->value, "SD \"card\" C:\\x");
    // A key that is absent gives a null pointer, not an empty entry, so callers must check before
    // they go on.
    EXPECT_EQ(folders->block[1].find("apps"), nullptr);
}

TEST(VdfReader, SkipsComments) {
    const VdfDocument document = read_vdf("// made by hand\n\"AppState\" { // the app\n"
                                          "\"installdir\" \"Deus Ex Invisible War\" }");
    ASSERT_TRUE(document.ok()) << document.error;
    EXPECT_EQ(document.find("appstate")->find("installdir")->value, "Deus Ex Invisible War");
}

// Steam keeps a backslash it has no escape for, with the character after it;
// one such label must not cost the whole file.
TEST(VdfReader, KeepsAnUnknownEscapeAsItsTwoCharacters) {
    // The label tests three backslashes in a row of cases: before q and before a line break it
    // stays, with the character after it, while \" is still an escape and gives a quote without
    // ending the text.
    const VdfDocument document = read_vdf("\"libraryfolders\"\n{\n\t\"0\"\n\t{\n"
                                          "\t\t\"path\"\t\t\"/run/media/deck/SD\"\n"
                                          "\t\t\"label\"\t\t\"C:\\q \\\n x\\\"\"\n\t}\n}\n"
                                          "\"after\" \"\\\"\"");
    ASSERT_TRUE(document.ok()) << document.error;
    const VdfEntry* library = document.find("libraryfolders")->find("0");
    EXPECT_EQ(library->find("label")->value, "C:\\q \\\n x\"");
    // The entries around the odd label are checked too, to show that the reader kept its place: a
    // wrongly ended text would damage what follows it.
    EXPECT_EQ(library->find("path")->value, "/run/media/deck/SD");
    EXPECT_EQ(document.find("after")->value, "\"");
}

// One value of a file, reached by its keys: the tokens and escapes that
// Steam's reader takes, and the paths that Steam writes, which escape only
// the backslash and the quote.
struct TokenCase {
    const char* label;
    std::string text;
    // The way to the value, outermost key first. There must be at least one, since the test takes
    // front() without asking.
    std::vector<std::string> keys;
    std::string value;
};

class VdfReaderTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(VdfReaderTokens, ReadsTheValueAsSteamDoes) {
    const auto& c = GetParam();
    const VdfDocument document = read_vdf(c.text);
    ASSERT_TRUE(document.ok()) << document.error;
    const VdfEntry* entry = document.find(c.keys.front());
    // Stops at the first key that is not found, so a wrong tree fails at the ASSERT below and is
    // not followed through a null pointer.
    for (std::size_t i = 1; entry != nullptr && i < c.keys.size(); ++i) {
        entry = entry->find(c.keys[i]);
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->is_block);
    EXPECT_EQ(entry->value, c.value);
}

// "k" "a<escape>b"
TokenCase escaped(const char* label, const std::string& escape, const std::string& value) {
    // The letters on both sides show that the escape takes exactly its own characters. For
    // escape_n the file has a\nb inside the quotes, with a real backslash, and the value is a, a
    // line break and b.
    return {label, "\"k\"\t\t\"a" + escape + "b\"\n", {"k"}, "a" + value + "b"};
}

// Some rows turn on where a token ends. In "a" b"c" "d" the bare b stops at the quote, which gives
// the pairs a, b and c, d. A bare word keeps both backslashes of C:\\x, since escapes count inside
// quotes alone. In an_escaped_backslash_before_n the first two characters make one backslash and
// the n stays a letter, so reading must go from left to right and not replace \n first.
INSTANTIATE_TEST_SUITE_P(
    Cases, VdfReaderTokens,
    ::testing::Values(
        TokenCase{"byte_order_mark",
                  "\xEF\xBB\xBF\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/mnt/g\"\n"
                  "\t}\n}\n",
                  {"libraryfolders", "0", "path"},
                  "/mnt/g"},
        TokenCase{"bare_words",
                  "libraryfolders\n{\n\t0\n\t{\n\t\tpath\t/mnt/games\n\t}\n}\n",
                  {"libraryfolders", "0", "path"},
                  "/mnt/games"},
        TokenCase{"bare_word_ended_by_a_brace",
                  "AppState{installdir DXIW}",
                  {"AppState", "installdir"},
                  "DXIW"},
        TokenCase{"bare_word_ended_by_a_quote", "\"a\" b\"c\" \"d\"", {"c"}, "d"},
        TokenCase{"bare_word_keeps_a_backslash", "k C:\\\\x", {"k"}, "C:\\\\x"},
        TokenCase{"quoted_key_bare_value",
                  "\"apps\" { \"6920\" 2143830016 }",
                  {"apps", "6920"},
                  "2143830016"},
        TokenCase{"comment_after_a_value", "\"a\" \"b\" // the first\n\"c\" \"d\"", {"c"}, "d"},
        TokenCase{"comment_before_a_block", "\"a\" // its block\n{ \"b\" \"c\" }", {"a", "b"}, "c"},
        TokenCase{"slashes_in_a_quoted_text", "\"u\" \"http://x//y\"", {"u"}, "http://x//y"},
        TokenCase{"brace_on_the_keys_line",
                  "\"AppState\" {\n\t\"appid\" \"6920\"\n\t\"installdir\" \"DXIW\"\n}\n",
                  {"AppState", "installdir"},
                  "DXIW"},
        TokenCase{"after_empty_blocks",
                  "\"0\"\n{\n\t\"apps\"\n\t{\n\t}\n\t\"x\" {}\n\t\"path\"\t\t\"/p\"\n}\n",
                  {"0", "path"},
                  "/p"},
        TokenCase{"a_line_break_in_a_quoted_text", "\"k\" \"a\r\nb\"", {"k"}, "a\r\nb"},
        escaped("escape_n", "\\n", "\n"), escaped("escape_t", "\\t", "\t"),
        escaped("escape_v", "\\v", "\v"), escaped("escape_b", "\\b", "\b"),
        escaped("escape_r", "\\r", "\r"), escaped("escape_f", "\\f", "\f"),
        escaped("escape_a", "\\a", "\a"), escaped("escape_backslash", "\\\\", "\\"),
        escaped("escape_question_mark", "\\?", "?"), escaped("escape_apostrophe", "\\'", "'"),
        escaped("escape_quote", "\\\"", "\""),
        escaped("an_escaped_backslash_before_n", "\\\\n", "\\n"),
        escaped("no_numeric_escape", "\\x41", "\\x41"), escaped("unknown_escape", "\\q", "\\q"),
        TokenCase{
            "windows_path_as_steam_writes_it",
            "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\SteamLibrary\\\\new "
            "folder\"\n\t}\n}\n",
            {"libraryfolders", "1", "path"},
            "D:\\SteamLibrary\\new folder"},
        TokenCase{"label_with_quotes_as_steam_writes_it",
                  "\"label\"\t\t\"the \\\"big\\\" one\\\\\"",
                  {"label"},
                  "the \"big\" one\\"}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(VdfReader, KeepsAnEmptyBlockAsABlock) {
    const VdfDocument document = read_vdf("\"0\" { \"apps\" {} \"path\" \"/p\" }");
    ASSERT_TRUE(document.ok()) << document.error;
    const VdfEntry* apps = document.find("0")->find("apps");
    // Null would mean that the key was lost; an empty block has to stay distinct from that and
    // from an empty value.
    ASSERT_NE(apps, nullptr);
    EXPECT_TRUE(apps->is_block);
    EXPECT_TRUE(apps->block.empty());
    // The path is still a sibling of "apps", so the empty block's closing brace closed that block
    // and not the one around it.
    EXPECT_EQ(document.find("0")->block.size(), 2u);
}

struct Malformed {
    const char* label;
    std::string text;
    // The whole message, line number included, compared for equality: rewording an error in the
    // reader means changing it here.
    std::string error;
};

class VdfReaderRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(VdfReaderRefuses, WithTheLineAndTheFault) {
    const VdfDocument document = read_vdf(GetParam().text);
    EXPECT_FALSE(document.ok());
    EXPECT_EQ(document.error, GetParam().error);
    // Holds also where good entries came before the fault, as in stray_brace, whose pair "a" "b"
    // is complete. A caller gets the full tree or nothing.
    EXPECT_TRUE(document.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VdfReaderRefuses,
    ::testing::Values(
        Malformed{"unclosed_block", "\"a\"\n{\n\"b\" \"c\"\n", "line 4: a block is not closed"},
        Malformed{"stray_brace", "\"a\" \"b\"\n}", "line 2: a closing brace without its block"},
        Malformed{"block_without_its_key", "\"a\"\n{\n  { \"b\" \"c\" }\n}",
                  "line 3: a block without its key"},
        Malformed{"key_without_value", "\"a\" { \"b\" }", "line 1: the key \"b\" has no value"},
        Malformed{"bare_key_without_value", "a { b }", "line 1: the key \"b\" has no value"},
        Malformed{"key_at_the_end", "\"a\"", "line 1: the key \"a\" has no value"},
        Malformed{"unclosed_text", "\"a\" \"b\n\n", "line 3: a quoted text is not closed"},
        Malformed{"cut_in_an_escape", "\"a\" \"b\\", "line 1: a quoted text is not closed"},
        Malformed{"binary_bytes", std::string("\x00\x01\x02", 3),
                  "line 1: a control byte outside a quoted text"},
        Malformed{"nested_too_deeply",
                  std::string(40, ' ') +
                      [] {
                          // Forty blocks opened on one line and none closed. The message must be
                          // about the depth and not about an unclosed block, so the reader has to
                          // stop at its limit, which is below 40, before it reaches the end.
                          std::string deep;
                          for (int i = 0; i < 40; ++i) {
                              deep += "\"k\" {";
                          }
                          return deep;
                      }(),
                  "line 1: blocks nested too deeply"}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
} // namespace varnwick
