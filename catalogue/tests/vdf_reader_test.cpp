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
    ASSERT_EQ(folders->block.size(), 2u);
    EXPECT_EQ(folders->block[0].find("path")->value, "/home/deck/.local/share/Steam");
    EXPECT_EQ(folders->block[0].find("apps")->find("228980")->value, "123");
    EXPECT_EQ(folders->block[1].find("label")->value, "SD \"card\" C:\\x");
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
    const VdfDocument document = read_vdf("\"libraryfolders\"\n{\n\t\"0\"\n\t{\n"
                                          "\t\t\"path\"\t\t\"/run/media/deck/SD\"\n"
                                          "\t\t\"label\"\t\t\"C:\\q \\\n x\\\"\"\n\t}\n}\n"
                                          "\"after\" \"\\\"\"");
    ASSERT_TRUE(document.ok()) << document.error;
    const VdfEntry* library = document.find("libraryfolders")->find("0");
    EXPECT_EQ(library->find("label")->value, "C:\\q \\\n x\"");
    EXPECT_EQ(library->find("path")->value, "/run/media/deck/SD");
    EXPECT_EQ(document.find("after")->value, "\"");
}

struct Malformed {
    const char* label;
    std::string text;
    std::string error;
};

class VdfReaderRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(VdfReaderRefuses, WithTheLineAndTheFault) {
    const VdfDocument document = read_vdf(GetParam().text);
    EXPECT_FALSE(document.ok());
    EXPECT_EQ(document.error, GetParam().error);
    EXPECT_TRUE(document.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VdfReaderRefuses,
    ::testing::Values(
        Malformed{"unclosed_block", "\"a\"\n{\n\"b\" \"c\"\n", "line 4: a block is not closed"},
        Malformed{"stray_brace", "\"a\" \"b\"\n}", "line 2: a closing brace without its block"},
        Malformed{"unquoted_key", "\"a\"\n{\n  path \"x\"\n}", "line 3: expected a quoted text"},
        Malformed{"key_without_value", "\"a\" { \"b\" }", "line 1: expected a quoted text"},
        Malformed{"key_at_the_end", "\"a\"", "line 1: the key \"a\" has no value"},
        Malformed{"unclosed_text", "\"a\" \"b\n\n", "line 3: a quoted text is not closed"},
        Malformed{"cut_in_an_escape", "\"a\" \"b\\", "line 1: a quoted text is not closed"},
        Malformed{"binary_bytes", std::string("\x00\x01\x02", 3), "line 1: expected a quoted text"},
        Malformed{"nested_too_deeply",
                  std::string(40, ' ') +
                      [] {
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
