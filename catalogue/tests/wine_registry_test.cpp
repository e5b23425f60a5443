/*
 * Checks the registry reader on texts held in memory, so no case opens a file or needs Wine. One
 * larger sample serves the lookups that find a value or find nothing, and two tables of small
 * texts feed the kind reader and the refusals. A refusal is compared by its whole message, line
 * number included, so rewording a message in the reader means changing it here too.
 */
#include "catalogue/wine_registry.h"

#include <gtest/gtest.h>

namespace varnwick {
namespace {

// The sample holds ION_ROOT_PC under both of these keys, but as a plain string here and as str(2)
// under key64. The C++ escapes leave single backslashes, the form read_registry_string takes,
// while the sample's text has two for each.
constexpr const char* key32 = "Software\\Wow6432Node\\Ion Storm\\Deus Ex - Invisible War";
constexpr const char* key64 = "Software\\Ion Storm\\Deus Ex - Invisible War";

// As Wine saves a 64-bit prefix's system.reg after the game's installer ran.
constexpr std::string_view system_reg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Ion Storm\\\\Deus Ex - Invisible War] 1734690000\n"
    "#time=1db52a1c3e5f8a0\n"
    "\"ION_ROOT_PC\"=str(2):\"%ProgramFiles%\\\\Deus Ex\"\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Ion Storm\\\\Deus Ex - Invisible War] 1734690000\n"
    "#time=1db52a1c3e5f8a0\n"
    "\"Installed\"=dword:00000001\n"
    "\"ION_ROOT_PC\"=\"C:\\\\Games\\\\Deus Ex - Invisible War\"\n"
    "\"Notes\"=hex:01,02,\\\n"
    "  03,04\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Ion Storm\\\\Other] 1734690000\n"
    "\"ION_ROOT_PC\"=\"D:\\\\Wrong\"\n";

TEST(WineRegistry, ReadsTheStringValueOfTheKey) {
    // ION_ROOT_PC stands under three keys of the sample, so the right answer shows that the reader
    // keeps to the key asked for: the str(2) value before it and D:\Wrong after it must both be
    // passed over.
    const RegistryLookup lookup = read_registry_string(system_reg, key32, "ION_ROOT_PC");
    ASSERT_TRUE(lookup.ok()) << lookup.error;
    EXPECT_EQ(lookup.value, "C:\\Games\\Deus Ex - Invisible War");
}

TEST(WineRegistry, KeysAndValueNamesIgnoreLetterCase) {
    const RegistryLookup lookup = read_registry_string(
        system_reg, "SOFTWARE\\WOW6432NODE\\ion storm\\deus ex - invisible war", "ion_root_pc");
    // An empty optional compares unequal to the text, so this also fails when nothing was found.
    EXPECT_EQ(lookup.value, "C:\\Games\\Deus Ex - Invisible War");
}

TEST(WineRegistry, AValueOfAnotherTypeCountsAsAbsent) {
    // Under key64 the data begins with str(2): and not with a quote, which makes the reader leave
    // the value empty without reporting an error.
    const RegistryLookup lookup = read_registry_string(system_reg, key64, "ION_ROOT_PC");
    ASSERT_TRUE(lookup.ok()) << lookup.error;
    EXPECT_FALSE(lookup.value.has_value());
}

TEST(WineRegistry, AnAbsentKeyOrValueIsNoError) {
    // The first pair asks a present key for a name it lacks, the second asks for a key the file
    // lacks. std::pair deduces pointers from the literals, so both elements have the same type and
    // the braced list can be looped over.
    for (const auto& [key, value] : {std::pair{key32, "Missing"}, std::pair{"Software\\X", "A"}}) {
        const RegistryLookup lookup = read_registry_string(system_reg, key, value);
        EXPECT_TRUE(lookup.ok()) << lookup.error;
        EXPECT_FALSE(lookup.value.has_value());
    }
}

TEST(WineRegistry, DecodesWinesEscapesToUtf8) {
    // é (U+00E9) as Wine writes it, one before a hex digit (padded to four),
    // a surrogate pair (U+1F600), an octal control character and \t.
    const std::string text =
        "WINE REGISTRY Version 2\r\n[A\\\\B] 0\r\n"
        "\"V\"=\"C:\\\\Jeux\\\\\\xe9t\\x00e9a\\xd83d\\xde00\\001\\t\\\"q\\\"\"\r\n";
    // The text ends its lines with \r\n, so this lookup also depends on the \r being cut off
    // before the header and the closing quote are checked.
    const RegistryLookup lookup = read_registry_string(text, "A\\B", "V");
    ASSERT_TRUE(lookup.ok()) << lookup.error;
    // The literal is split before the a because C++ would otherwise read \xA9a as one longer hex
    // escape. Each é is C3 A9 and the surrogate pair becomes the four bytes F0 9F 98 80.
    EXPECT_EQ(lookup.value, "C:\\Jeux\\\xC3\xA9t\xC3\xA9"
                            "a\xF0\x9F\x98\x80\x01\t\"q\"");
}

// The label becomes part of the test's name, so it must be unique in its table and keep to
// letters, digits and underscores.
struct KindCase {
    const char* label;
    std::string text;
    PrefixKind kind;
};

class WinePrefixKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(WinePrefixKind, ComesFromTheHeadersArchLine) {
    EXPECT_EQ(read_prefix_kind(GetParam().text), GetParam().kind);
}

// What varies is the header, the arch line's wording and its place. after_the_first_key has a
// well-formed line that comes too late, and not_a_registry_file has one in the right place below a
// wrong first line; both must give unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinePrefixKind,
    ::testing::Values(
        KindCase{"win64", std::string(system_reg), PrefixKind::win64},
        KindCase{"win32",
                 "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n"
                 "#arch=win32\n\n[Software\\\\Classes\\\\*] 1735689000\n"
                 "#time=1db5c9d5e1a2b3c\n\"AlwaysShowExt\"=\"\"\n",
                 PrefixKind::win32},
        KindCase{"win32_crlf", "WINE REGISTRY Version 2\r\n#arch=win32\r\n\r\n[A] 1\r\n",
                 PrefixKind::win32},
        // Before Wine wrote the line.
        KindCase{"older_wine",
                 "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                 "[Software\\\\Classes\\\\*] 1235689000\n\"AlwaysShowExt\"=\"\"\n",
                 PrefixKind::unknown},
        KindCase{"after_the_first_key",
                 "WINE REGISTRY Version 2\n\n[A] 1\n#arch=win64\n\"V\"=\"x\"\n",
                 PrefixKind::unknown},
        KindCase{"another_kind", "WINE REGISTRY Version 2\n#arch=arm64\n\n[A] 1\n",
                 PrefixKind::unknown},
        KindCase{"not_a_registry_file", "REGEDIT4\n#arch=win64\n[A]\n", PrefixKind::unknown},
        KindCase{"empty_file", "", PrefixKind::unknown}),
    [](const auto& c) { return std::string(c.param.label); });

// error is the full expected message, with the "line N: " that the reader puts in front.
struct Malformed {
    const char* label;
    std::string text;
    std::string error;
};

class WineRegistryRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(WineRegistryRefuses, WithTheLineAndTheFault) {
    // The texts place their fault where a lookup of V under A meets it. A bad value line under
    // some other key would be skipped without an error.
    const RegistryLookup lookup = read_registry_string(GetParam().text, "A", "V");
    EXPECT_EQ(lookup.error, GetParam().error);
    EXPECT_FALSE(lookup.value.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WineRegistryRefuses,
    ::testing::Values(
        Malformed{"no_header", "REGEDIT4\n[A]\n\"V\"=\"x\"\n",
                  "line 1: not a registry file written by Wine"},
        Malformed{"empty_file", "", "line 1: not a registry file written by Wine"},
        Malformed{"unclosed_key", "WINE REGISTRY Version 2\n[A\n",
                  "line 2: a key name is not closed with ]"},
        Malformed{"value_without_equals", "WINE REGISTRY Version 2\n[A] 1\n\"V\" \"x\"\n",
                  "line 3: a value line is not \"name\"=data"},
        Malformed{"unclosed_value", "WINE REGISTRY Version 2\n[A] 1\n\"V\"=\"C:\\\\x\n",
                  "line 3: the value's text is not closed with \""},
        Malformed{"text_after_the_value", "WINE REGISTRY Version 2\n[A] 1\n\"V\"=\"x\" y\n",
                  "line 3: the value's text is not closed with \""}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
} // namespace varnwick
