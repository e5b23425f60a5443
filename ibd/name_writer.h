#pragma once
// The name writes of one walk over an IBD: gathered in memory per block and
// made when the walk is done with the block. The IBD is opened for writing at
// the first record that needs a write, so that a walk that writes nothing
// also works on a file that cannot be written, and one that must write ends
// right there when it cannot.
#include "ibd/block_name_writes.h"
#include "ibd/ibd_file.h"
#include "ibd/operation_report.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnwick {

// The names of one walk that reached the file in their new form: a block's
// names count once all of the block's writes are made.
struct WrittenNames {
    std::size_t suffixed = 0;
    std::size_t made_plain = 0;
};

class NameWriter {
public:
    NameWriter(const std::string& path, const OpenIbdFile& open, OperationReport& report)
        : path_(path), open_(open), report_(report) {}

    bool failed() const { return failed_; }
    WrittenNames written() const { return written_; }

    // The writes for the name field at `field` in the current block; false
    // when the file cannot be written.
    bool suffix_on(std::size_t field, std::size_t base_size);
    bool suffix_off(std::size_t field, std::size_t base_size);
    void refuse(std::string_view base) { report_.note_refused(base); }

    // Makes the block's gathered writes; `block` holds the file's bytes from
    // `block_offset` on. False once any write has failed.
    bool make_writes(char* block, std::uint64_t block_offset);

private:
    bool open_for_writing();
    bool fail();

    const std::string& path_;
    const OpenIbdFile& open_;
    OperationReport& report_;
    BlockNameWrites block_;
    std::unique_ptr<IbdFile> file_;
    bool failed_ = false;
    WrittenNames block_names_; // of the current block
    WrittenNames written_;
};

} // namespace varnwick
