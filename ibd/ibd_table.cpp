#include "ibd/ibd_table.h"

#include "ibd/texture_index.h"

namespace varnwick {

using namespace ibd_layout;

void TableRecord::write_suffixed_name(std::string_view base) {
    if (written_ || name_ != base) {
        return;
    }
    if (base.size() > max_suffixed_base) {
        writer_.refuse(base);
        return;
    }
    written_ = writer_.suffix_on(field_, base.size());
}

void TableRecord::write_plain_name(std::string_view base) {
    if (written_ || name_.size() != base.size() + override_suffix.size() ||
        !name_.starts_with(base) || !name_.ends_with(override_suffix)) {
        return;
    }
    written_ = writer_.suffix_off(field_, base.size());
}

namespace {
// One walk's block, left by the last walk of this thread; a walk that runs
// while another one holds it takes a block of its own.
thread_local std::unique_ptr<BlockStorage::Page[]> spare_block;
// A block and the most that its place can put in front of it.
constexpr std::size_t block_pages = BlockStorage::pages_for(BlockStorage::size);
static_assert(block_pages * sizeof(BlockStorage::Page) >=
              sizeof(BlockStorage::Page) - 1 + BlockStorage::size);
} // namespace

BlockStorage::BlockStorage()
    : pages_(spare_block ? std::move(spare_block)
                         : std::make_unique_for_overwrite<Page[]>(block_pages)) {}

BlockStorage::~BlockStorage() {
    if (!spare_block) {
        spare_block = std::move(pages_);
    }
}

TableBlocks::TableBlocks(const std::string& path, OperationReport& report, const OpenIbdFile& open)
    : path_(path), report_(report), file_(open(path, "rb")), writer_(path, open, report) {
    if (!file_->is_open()) {
        report_failure();
        return;
    }
    // Not zeroed: only bytes read from the file are ever looked at.
    have_ = file_->read(block_, BlockStorage::size);
    if (file_->failed()) {
        report_failure();
        return;
    }
    file_ended_ = have_ < BlockStorage::size;
    holds_table_ =
        have_ >= signature.size() && std::string_view(block(), signature.size()) == signature;
}

bool TableBlocks::read_on(std::size_t& at) {
    if (file_ended_) {
        return false;
    }
    if (!writer_.make_writes(block_, block_offset_)) {
        return false;
    }
    block_offset_ += at;
    have_ -= at;
    char* const next_block = storage_.block_for(block_offset_);
    std::memmove(next_block, block_ + at, have_);
    block_ = next_block;
    at = 0;
    const std::size_t wanted = BlockStorage::size - have_;
    const std::size_t got = file_->read(block_ + have_, wanted);
    have_ += got;
    if (file_->failed()) {
        report_failure();
        return false;
    }
    file_ended_ = got < wanted;
    return holds_record(0); // else the last record is cut short
}

void TableBlocks::report_failure() {
    report_.failures.push_back({path_, file_->reason(), file_->access_denied()});
}

} // namespace varnwick
