/*
 * Gathers a block's name changes and their counts, then writes them through one file handle that
 * the first change opens. The first failure is reported once and sets failed_, after which further
 * changes and writes return false.
 */
#include "ibd/name_writer.h"

#include <utility>

namespace varnwick {

bool NameWriter::suffix_on(std::size_t field, std::size_t base_size) {
    if (!open_for_writing()) {
        return false;
    }
    block_.suffix_on(field, base_size);
    ++block_names_.suffixed;
    return true;
}

bool NameWriter::suffix_off(std::size_t field, std::size_t base_size) {
    if (!open_for_writing()) {
        return false;
    }
    block_.suffix_off(field, base_size);
    ++block_names_.made_plain;
    return true;
}

bool NameWriter::make_writes(char* block, std::uint64_t block_offset) {
    // With nothing gathered, file_ may still be null; a gathered change means open_for_writing()
    // has set it.
    if (failed_ || block_.empty()) {
        return !failed_;
    }
    const bool written = block_.make(block, [&](std::size_t from, std::size_t size) {
        return file_->write_at(block_offset + from, std::string_view(block + from, size));
    });
    // Reset before the outcome is checked, so a failed block's names never reach written_. After 3
    // suffixed and 2 made plain, the report gets 5.
    const WrittenNames block_names = std::exchange(block_names_, {});
    if (!written) {
        return fail();
    }
    written_.suffixed += block_names.suffixed;
    written_.made_plain += block_names.made_plain;
    report_.note_changed(path_, block_names.suffixed + block_names.made_plain);
    return true;
}

bool NameWriter::open_for_writing() {
    if (failed_) {
        return false;
    }
    if (!file_) {
        file_ = open_(path_, "r+b");
        // fail() reads the reason from file_, so the unopened object is kept.
        if (!file_->is_open()) {
            return fail();
        }
    }
    return true;
}

bool NameWriter::fail() {
    failed_ = true;
    report_.failures.push_back({path_, file_->reason(), file_->access_denied()});
    return false;
}

} // namespace varnwick
