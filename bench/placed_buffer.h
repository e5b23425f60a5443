#pragma once
// Room for the floors' reads of a whole table or file in one call, larger than
// a walk's block, each read placed in it as the walk places its blocks.
#include "ibd/ibd_table.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace varnwick::bench {

class PlacedBuffer {
public:
    explicit PlacedBuffer(std::size_t bytes)
        : pages_(std::make_unique_for_overwrite<BlockStorage::Page[]>(
              BlockStorage::pages_for(bytes))) {}

    // The first page's start.
    char* bytes() const { return reinterpret_cast<char*>(pages_.get()); }
    // Where a read of the file's bytes from `offset` on goes.
    char* for_offset(std::uint64_t offset) const {
        return bytes() + BlockStorage::place_in_page(offset);
    }

private:
    std::unique_ptr<BlockStorage::Page[]> pages_;
};

} // namespace varnwick::bench
