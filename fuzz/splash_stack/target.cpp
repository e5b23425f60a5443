// The plug-in's text stack through its memory seam, over stacks of arbitrary
// entries and string sizes. Every entry is a heap block of its own size, so
// that AddressSanitizer sees a read past its end, and every pop lands in a
// buffer between guard bytes. A pop copies the top text cut to fit and
// zero-ended, frees that entry alone and leaves the buffer as it was when
// there is nothing to take; a push makes an entry of string_size + 8 bytes
// whose text is cut to string_size - 1 characters; the entries below are
// never touched.
//
// Input: a byte choosing how string_size is read (a small signed byte, 16
// bits, one of a few extremes, or 32 raw bits), then operations: a byte whose
// low two bits say which (the installer adds an entry, pop, push, or take the
// five arguments of `show`) and whose bit 2 hides the stack, followed by a
// length byte and that many bytes where the operation needs a text or a size.
#include "fuzz/support/fuzz_check.h"
#include "splash/splash_arguments.h"
#include "splash/text_stack.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzzing::check;
using namespace brightmoth;

constexpr std::uint32_t largest_block = 1u << 17;

class GuardedMemory final : public EntryMemory {
public:
    EntryAddress allocate(std::uint32_t size) override {
        if (size > largest_block) {
            return 0;
        }
        const EntryAddress entry = next_;
        next_ += 16;
        blocks_.emplace(entry, std::vector<std::byte>(size));
        return entry;
    }
    void release(EntryAddress entry) override {
        check(blocks_.erase(entry) == 1, "only a live entry is freed");
    }
    std::byte* bytes(EntryAddress entry) override {
        const auto found = blocks_.find(entry);
        check(found != blocks_.end(), "only a live entry is read");
        return found->second.data();
    }

    bool live(EntryAddress entry) const { return blocks_.contains(entry); }
    std::size_t live_count() const { return blocks_.size(); }
    const std::vector<std::byte>& block(EntryAddress entry) const { return blocks_.at(entry); }

private:
    EntryAddress next_ = 16;
    std::map<EntryAddress, std::vector<std::byte>> blocks_;
};

std::int32_t read_string_size(fuzzing::input_reader& in) {
    static constexpr std::array<std::int32_t, 6> extremes = {
        std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 100000,
        std::numeric_limits<std::int32_t>::max()};
    switch (in.byte() & 3) {
    case 0:
        return static_cast<std::int8_t>(in.byte());
    case 1:
        return in.u16();
    case 2:
        return extremes[in.byte() % extremes.size()];
    default:
        return static_cast<std::int32_t>(in.u32());
    }
}

EntryAddress address_at(const std::byte* from) {
    EntryAddress address = 0;
    std::memcpy(&address, from, sizeof address);
    return address;
}

// The stack as it must be: entries from the top down, each with its bytes.
struct ExpectedStack {
    std::vector<EntryAddress> entries;
    std::map<EntryAddress, std::vector<std::byte>> bytes;
};

class StackRun {
public:
    explicit StackRun(std::int32_t string_size)
        : string_size_(string_size),
          capacity_(static_cast<std::uint32_t>(std::max(string_size, std::int32_t{1}))) {}

    void installer_push(std::string_view text, bool zero_ended) {
        // The installer's blocks hold exactly the text field; one too large
        // for memory holds just its zero-ended text.
        const bool whole = capacity_ <= largest_block - 8;
        const std::size_t field = whole ? capacity_ : text.size() + 1;
        const EntryAddress entry = memory_.allocate(static_cast<std::uint32_t>(4 + field));
        check(entry != 0, "the installer's entry fits");
        std::byte* block = memory_.bytes(entry);
        std::memcpy(block, &top_value(), sizeof(EntryAddress));
        const std::size_t length = std::min(text.size(), whole && zero_ended ? field - 1 : field);
        std::memcpy(block + entry_text_offset, text.data(), length);
        *top_ = entry;
        expected_.entries.insert(expected_.entries.begin(), entry);
        expected_.bytes[entry] = memory_.block(entry);
    }

    void pop(std::size_t buffer_size, bool hidden) {
        constexpr std::size_t guard = 16;
        constexpr auto pattern = static_cast<char>(0xA5);
        std::vector<char> guarded(guard + buffer_size + guard, pattern);
        const std::vector<char> before = guarded;
        const std::span<char> buffer(guarded.data() + guard, buffer_size);
        const bool takes = !hidden && !expected_.entries.empty();
        const std::string text = takes ? top_text() : std::string();

        const int got = stack_pop(stack(hidden), buffer);

        check(got == (takes ? 0 : 1), "pop says whether it took an entry");
        check(std::equal(guarded.begin(), guarded.begin() + guard, before.begin()) &&
                  std::equal(guarded.end() - guard, guarded.end(), before.end() - guard),
              "pop writes nothing outside its buffer");
        if (!takes || buffer_size == 0) {
            check(guarded == before, "a pop that takes nothing leaves the buffer as it was");
        } else {
            const std::size_t length =
                std::min({text.size(), buffer_size - 1, std::size_t{capacity_} - 1});
            check(std::string_view(buffer.data(), length) ==
                          std::string_view(text).substr(0, length) &&
                      buffer[length] == '\0',
                  "pop copies the text cut to fit, zero-ended");
            check(std::equal(buffer.begin() + static_cast<std::ptrdiff_t>(length) + 1, buffer.end(),
                             before.begin() + guard + static_cast<std::ptrdiff_t>(length) + 1),
                  "pop writes nothing behind the zero byte");
        }
        if (takes) {
            check(!memory_.live(expected_.entries.front()), "pop frees the entry it took");
            expected_.bytes.erase(expected_.entries.front());
            expected_.entries.erase(expected_.entries.begin());
        }
        check_untouched();
    }

    void push(std::string_view text, bool hidden) {
        const EntryAddress old_top = top_value();
        const std::size_t live_before = memory_.live_count();
        stack_push(stack(hidden), text);
        const bool fits = std::uint64_t{capacity_} + 8 <= largest_block;
        if (hidden || !fits) {
            check(top_value() == old_top && memory_.live_count() == live_before,
                  "a push without a stack or memory adds nothing");
            check_untouched();
            return;
        }
        const EntryAddress entry = top_value();
        check(entry != old_top && memory_.live(entry), "push puts a new entry on top");
        const std::vector<std::byte>& block = memory_.block(entry);
        check(block.size() == capacity_ + 8, "a pushed entry is string_size + 8 bytes long");
        check(address_at(block.data()) == old_top, "a pushed entry lies on the old top");
        std::vector<std::byte> expected(block.size());
        std::memcpy(expected.data(), &old_top, sizeof old_top);
        std::memcpy(expected.data() + entry_text_offset, text.data(),
                    std::min(text.size(), std::size_t{capacity_} - 1));
        check(block == expected, "a pushed text is cut to string_size - 1 characters, zero-ended");
        expected_.entries.insert(expected_.entries.begin(), entry);
        expected_.bytes[entry] = block;
        check_untouched();
    }

    void take_arguments(bool hidden) {
        std::array<std::string, 5> expected;
        const std::array<std::size_t, 5> buffers = {number_buffer_size, number_buffer_size,
                                                    number_buffer_size, number_buffer_size,
                                                    file_name_buffer_size};
        std::size_t taken = 0;
        for (std::size_t i = 0; i < expected.size() && !hidden && i < expected_.entries.size();
             ++i, ++taken) {
            const std::string text = text_of(expected_.entries[i]);
            expected[i] = text.substr(0, std::min({buffers[i] - 1, std::size_t{capacity_} - 1}));
        }
        const SplashArguments got = pop_splash_arguments(stack(hidden));
        check(got.delay == expected[0] && got.fade_in == expected[1] &&
                  got.fade_out == expected[2] && got.key_colour == expected[3] &&
                  got.picture_file == expected[4],
              "show's arguments are the top five texts, cut to their buffers");
        for (std::size_t i = 0; i < taken; ++i) {
            check(!memory_.live(expected_.entries.front()), "each argument's entry is freed");
            expected_.bytes.erase(expected_.entries.front());
            expected_.entries.erase(expected_.entries.begin());
        }
        check_untouched();
    }

private:
    TextStack stack(bool hidden) { return {memory_, hidden ? nullptr : top_.get(), string_size_}; }
    EntryAddress& top_value() { return *top_; }

    // The text field up to its first zero byte or its block's end.
    std::string text_of(EntryAddress entry) const {
        const std::vector<std::byte>& block = memory_.block(entry);
        std::string text;
        for (std::size_t i = entry_text_offset; i < block.size() && block[i] != std::byte{0}; ++i) {
            text += static_cast<char>(block[i]);
        }
        return text;
    }
    std::string top_text() const { return text_of(expected_.entries.front()); }

    void check_untouched() {
        check(top_value() == (expected_.entries.empty() ? 0 : expected_.entries.front()),
              "the top variable names the top entry");
        check(memory_.live_count() == expected_.entries.size(), "no entry is lost or made up");
        for (const EntryAddress entry : expected_.entries) {
            check(memory_.live(entry) && memory_.block(entry) == expected_.bytes.at(entry),
                  "the entries below stay as they were");
        }
    }

    std::int32_t string_size_;
    std::uint32_t capacity_;
    GuardedMemory memory_;
    std::unique_ptr<EntryAddress> top_ = std::make_unique<EntryAddress>(0);
    ExpectedStack expected_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::input_reader in(data, size);
    StackRun run(read_string_size(in));
    for (int steps = 0; steps < 64 && !in.done(); ++steps) {
        const std::uint8_t op = in.byte();
        const bool hidden = (op & 4) != 0;
        switch (op & 3) {
        case 0: {
            const std::uint8_t length = in.byte();
            run.installer_push(in.take(length), (op & 8) == 0);
            break;
        }
        case 1:
            run.pop(static_cast<std::size_t>(in.byte()) * 2, hidden);
            break;
        case 2: {
            const std::uint8_t length = in.byte();
            run.push(in.take(length), hidden);
            break;
        }
        default:
            run.take_arguments(hidden);
            break;
        }
    }
    return 0;
}
