/*
 * Checks popping, pushing and reading splash arguments on entry lists built in an EntryArena. Each
 * test hands the stack the address of a local or fixture top variable, runs one operation, and
 * then compares that variable, the texts and the links with what the list should have become.
 * Lists are built bottom first, because a new entry is linked to the address it is given. The
 * fixture tests cover whole lists, while the two parameterised suites cover the sizes at which a
 * text is cut.
 */
#include "splash/splash_arguments.h"
#include "splash/tests/case_name.h"
#include "splash/tests/entry_arena.h"
#include "splash/text_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>

namespace brightmoth {
namespace {

using testing::EntryArena;

class TextStack : public ::testing::Test {
protected:
    static constexpr std::int32_t string_size = 64;

    EntryArena arena;
    // `stack` keeps a pointer to this variable, so a push or pop shows up here, and installer_push
    // can move the top without going through the stack.
    EntryAddress top = 0;
    // Qualified because the fixture has the same name and would hide the type under test.
    brightmoth::TextStack stack{arena, &top, string_size};

    // Pushes entries the way the installer does: the last one given ends up on top.
    EntryAddress installer_push(std::string_view text, std::int32_t size = string_size) {
        // The default gives 64 + 8 = 72 bytes, the same length that stack_push asks for: 4 for the
        // address below, 64 for the text and 4 to spare.
        top = arena.make_entry(static_cast<std::uint32_t>(size) + 8, text, top);
        return top;
    }
};

TEST_F(TextStack, PopTakesTheTopEntryAndFreesIt) {
    const EntryAddress bottom = installer_push("below");
    const EntryAddress first = installer_push("1000");
    std::array<char, 64> buffer{};

    EXPECT_EQ(stack_pop(stack, buffer), 0);
    EXPECT_STREQ(buffer.data(), "1000");
    EXPECT_EQ(top, bottom);
    EXPECT_FALSE(arena.is_live(first));
    EXPECT_TRUE(arena.is_live(bottom));
    EXPECT_EQ(arena.text_of(bottom), "below");
    EXPECT_EQ(arena.bad_releases(), 0);
}

TEST_F(TextStack, PopOnAnEmptyOrMissingStackLeavesTheBufferAsItWas) {
    // Starts with a text of its own, so that a pop that merely emptied the buffer would fail as
    // well.
    std::array<char, 8> buffer{'k', 'e', 'p', 't', '\0'};
    EXPECT_EQ(stack_pop(stack, buffer), 1);
    EXPECT_STREQ(buffer.data(), "kept");

    // A null top pointer is a different case from a top variable holding 0: the pop has to return
    // before it reads through the pointer.
    const brightmoth::TextStack no_stack{arena, nullptr, string_size};
    EXPECT_EQ(stack_pop(no_stack, buffer), 1);
    EXPECT_STREQ(buffer.data(), "kept");
    EXPECT_EQ(arena.bad_releases(), 0);
}

// One size case for stack_pop, which copies at most min(buffer_size, max(string_size, 1)) - 1
// characters. With a string size of 1024 and a buffer of 64 that is 63.
struct BoundedPopCase {
    const char* what;
    std::int32_t string_size;
    std::string entry_text;
    std::size_t buffer_size;
    std::string expected;
};

class BoundedPop : public ::testing::TestWithParam<BoundedPopCase> {};

// The buffer sits inside a larger guarded array, and the entry is followed
// directly by another one: a copy past either end would show.
TEST_P(BoundedPop, StaysInsideTheBufferAndTheEntryAndEndsTheText) {
    const auto& c = GetParam();
    EntryArena arena;
    // Only the address and the text field, with no spare bytes, so an overrun reaches the next
    // entry at once. Without the max, a size of -5 would turn into a huge unsigned number.
    const std::uint32_t block = static_cast<std::uint32_t>(std::max(c.string_size, 0)) + 4;
    EntryAddress top = arena.make_entry(block, c.entry_text, 0);
    const EntryAddress tail = arena.allocate(16);
    std::memset(arena.bytes(tail), 'T', 16);
    const brightmoth::TextStack stack{arena, &top, c.string_size};

    // Holds 8 guard bytes, the largest buffer of 260 and at least 132 guard bytes behind it.
    std::array<char, 400> guarded;
    guarded.fill('#');
    std::span<char> buffer(guarded.data() + 8, c.buffer_size);

    EXPECT_EQ(stack_pop(stack, buffer), 0);
    // Reads up to the first zero byte, so a missing one would pull guard characters into the
    // comparison.
    EXPECT_EQ(std::string(buffer.data()), c.expected);
    for (std::size_t i = 0; i < guarded.size(); ++i) {
        if (i < 8 || i >= 8 + c.buffer_size) {
            ASSERT_EQ(guarded[i], '#') << "byte " << i << " outside the buffer was written";
        }
    }
}

// In the case without a zero byte, the 8 letters fill the whole field and the limit is min(63, 7)
// = 7, so the last letter is given up. For sizes 0 and -5 the limit is 0, and no text byte is read
// from the 4-byte block.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BoundedPop,
    ::testing::Values(BoundedPopCase{"number longer than its buffer", 1024, std::string(100, '7'),
                                     64, std::string(63, '7')},
                      BoundedPopCase{"file name longer than its buffer", 1024,
                                     std::string(300, 'p'), 260, std::string(259, 'p')},
                      BoundedPopCase{"entry without its zero byte", 8, "abcdefgh", 64, "abcdefg"},
                      BoundedPopCase{"text shorter than both", 1024, "500", 64, "500"},
                      BoundedPopCase{"string size 0", 0, "", 64, ""},
                      BoundedPopCase{"negative string size", -5, "", 64, ""}),
    testing::CaseName{});

// One size case for stack_push. The capacity is max(string_size, 1), the stored text has at most
// capacity - 1 characters and the block has capacity + 8 bytes: size 2 stores "-" in 10 bytes.
struct PushCase {
    std::int32_t string_size;
    const char* text;
    const char* stored;
    std::uint32_t block_size;
};

class Push : public ::testing::TestWithParam<PushCase> {};

TEST_P(Push, PutsTheTextCutToTheEntrySizeOnTop) {
    const auto& c = GetParam();
    EntryArena arena;
    EntryAddress top = arena.make_entry(72, "below", 0);
    const EntryAddress below = top;
    const brightmoth::TextStack stack{arena, &top, c.string_size};

    stack_push(stack, c.text);

    // Stops here when nothing was pushed, since the checks that follow would then describe the old
    // entry.
    ASSERT_NE(top, below);
    EXPECT_EQ(arena.next_of(top), below);
    EXPECT_EQ(arena.text_of(top), c.stored);
    EXPECT_EQ(arena.size_of(top), c.block_size);
    EXPECT_EQ(arena.text_of(below), "below");
}

INSTANTIATE_TEST_SUITE_P(Sizes, Push,
                         ::testing::Values(PushCase{64, "-1", "-1", 72}, PushCase{2, "-1", "-", 10},
                                           PushCase{1, "0", "", 9},
                                           // No room even for the zero byte: one is made.
                                           PushCase{0, "1", "", 9}, PushCase{-7, "1", "", 9}));

TEST_F(TextStack, PushWithoutAStackOrMemoryLeavesEverythingAlone) {
    const brightmoth::TextStack no_stack{arena, nullptr, string_size};
    stack_push(no_stack, "0");
    // The fixture's arena starts without entries, so a count of 0 shows that the push returned
    // before allocating.
    EXPECT_EQ(arena.live_count(), 0u);

    // The push asks for 72 bytes here. When allocate returns 0, it must leave before it writes the
    // link or the top variable.
    EntryArena full(20);
    EntryAddress full_top = 0;
    stack_push(brightmoth::TextStack{full, &full_top, string_size}, "0");
    EXPECT_EQ(full_top, 0u);
}

TEST_F(TextStack, ArgumentsComeOffInOrderAndTheEntriesBelowStay) {
    const EntryAddress below2 = installer_push("second below");
    const EntryAddress below1 = installer_push("first below");
    // Given in reverse: "1000" is pushed last, lies on top and so comes off first, as the delay.
    for (const char* text : {"pic.bmp", "0xFF00FF", "500", "300", "1000"}) {
        installer_push(text);
    }

    const SplashArguments arguments = pop_splash_arguments(stack);

    EXPECT_EQ(arguments.delay, "1000");
    EXPECT_EQ(arguments.fade_in, "300");
    EXPECT_EQ(arguments.fade_out, "500");
    EXPECT_EQ(arguments.key_colour, "0xFF00FF");
    EXPECT_EQ(arguments.picture_file, "pic.bmp");
    EXPECT_EQ(top, below1);
    EXPECT_EQ(arena.next_of(below1), below2);
    EXPECT_EQ(arena.text_of(below1), "first below");
    EXPECT_EQ(arena.text_of(below2), "second below");
    EXPECT_EQ(arena.bad_releases(), 0);
}

TEST_F(TextStack, MissingArgumentsAreEmptyAndNothingBelowTheBottomIsTouched) {
    // Offset 0 is the null entry: reading or writing through it would show here.
    std::memset(arena.bytes(0), 0x5A, 16);
    // Two entries for five arguments: "250" is on top and becomes the delay, and the other three
    // find the stack empty.
    installer_push("0xFF00FF");
    installer_push("250");

    const SplashArguments arguments = pop_splash_arguments(stack);

    EXPECT_EQ(arguments.delay, "250");
    EXPECT_EQ(arguments.fade_in, "0xFF00FF");
    EXPECT_EQ(arguments.fade_out, "");
    EXPECT_EQ(arguments.key_colour, "");
    EXPECT_EQ(arguments.picture_file, "");
    // The bottom entry links to 0, so taking it off stores 0 in the top variable, which marks the
    // stack as empty.
    EXPECT_EQ(top, 0u);
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(std::to_integer<int>(arena.bytes(0)[i]), 0x5A);
    }
    EXPECT_EQ(arena.bad_releases(), 0);
}

} // namespace
} // namespace brightmoth
