#include "ibd/block_name_writes.h"

#include "ibd/ibd_table.h"
#include "ibd/texture_index.h"

#include "ibd/tests/virtual_ibd.h"
#include "tests/support/ibd_builder.h"
#include "tests/support/quiet_host.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace varnwick {
namespace {

using testing::IbdBuilder;
using testing::name_field;
using testing::name_offset;
using testing::NotedWrite;
using testing::QuietHost;
using testing::read_file;
using testing::record_name;
using testing::RecordingHost;
using testing::TempDir;
using testing::VirtualIbd;

const std::string suffix(override_suffix);
// A stray byte right behind the place of the suffix, whatever the base.
const std::string stray_behind_suffix = std::string(10, '\0') + "X";

// One record of a fixture and the write it gets, if any.
struct Name {
    std::string name;
    std::string tail{}; // bytes behind the name's zero
    int write = 0;      // +1 suffix on, -1 suffix off, 0 none
    std::string base{}; // of the write
};

std::string table_of(const std::vector<Name>& names) {
    IbdBuilder builder;
    for (const Name& n : names) {
        builder.record({testing::texture_type, n.name, n.tail});
    }
    return builder.end().bytes();
}

// The file as the two writes of each name, one name at a time, leave it.
std::string written_one_by_one(std::string bytes, const std::vector<Name>& names) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        const Name& n = names[k];
        const std::size_t at = name_offset(k);
        if (n.write > 0) {
            bytes.replace(at, n.base.size() + suffix.size(), n.base + suffix);
            const std::size_t behind = at + n.base.size() + suffix.size();
            if (behind < at + 64) {
                bytes[behind] = '\0';
            }
        } else if (n.write < 0) {
            bytes.replace(at, n.base.size() + suffix.size(),
                          n.base + std::string(suffix.size(), '\0'));
        }
    }
    return bytes;
}

std::string name_after(const Name& n) {
    return n.write > 0 ? n.base + suffix : n.write < 0 ? n.base : n.name;
}

struct Write {
    std::size_t from;
    std::string bytes;
};

// Every name of one block written at once, with the writes as they went out.
std::vector<Write> make_block_writes(std::string& block, const std::vector<Name>& names) {
    BlockNameWrites writes;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k].write > 0) {
            writes.suffix_on(name_offset(k), names[k].base.size());
        } else if (names[k].write < 0) {
            writes.suffix_off(name_offset(k), names[k].base.size());
        }
    }
    std::vector<Write> made;
    EXPECT_TRUE(writes.make(block.data(), [&](std::size_t from, std::size_t size) {
        made.push_back({from, block.substr(from, size)});
        return true;
    }));
    EXPECT_TRUE(writes.empty());
    return made;
}

const std::vector<Name> mixed_block = {
    {"wall", "", +1, "wall"},
    {"roof__overriden", "", -1, "roof"},
    {"floor", "", 0, ""},
    {std::string(52, 'b'), "", +1, std::string(52, 'b')},
    {"Loading_10", stray_behind_suffix, +1, "Loading_10"},
    {"door__overriden", "", -1, "door"},
    {"door", "", 0, ""},
    {"window", "", +1, "window"},
};

TEST(BlockNameWrites, TwoWritesLeaveTheBytesOfOneWriteAtATime) {
    const std::string before = table_of(mixed_block);
    std::string block = before;
    const auto made = make_block_writes(block, mixed_block);
    EXPECT_EQ(made.size(), 2u);
    const std::string expected = written_one_by_one(before, mixed_block);
    EXPECT_EQ(block, expected);
    std::string file = before;
    for (const Write& w : made) {
        file.replace(w.from, w.bytes.size(), w.bytes);
    }
    EXPECT_EQ(file, expected);
    EXPECT_EQ(record_name(file, 4), "Loading_10__overriden");
}

// Whatever part of a write reaches the file (its first bytes), every name reads
// as it was or as it becomes, never torn.
TEST(BlockNameWrites, NoCutOfEitherWriteLeavesATornName) {
    const std::string before = table_of(mixed_block);
    std::string block = before;
    const auto made = make_block_writes(block, mixed_block);
    ASSERT_EQ(made.size(), 2u);
    std::string done = before;
    for (const Write& w : made) {
        for (std::size_t cut = 0; cut <= w.bytes.size(); ++cut) {
            std::string file = done;
            file.replace(w.from, cut, w.bytes.substr(0, cut));
            for (std::size_t k = 0; k < mixed_block.size(); ++k) {
                const std::string name = record_name(file, k);
                EXPECT_TRUE(name == mixed_block[k].name || name == name_after(mixed_block[k]))
                    << "record " << k << " reads \"" << name << "\" with " << cut
                    << " bytes of the write at " << w.from;
            }
        }
        done.replace(w.from, w.bytes.size(), w.bytes);
    }
}

TEST(BlockNameWrites, NothingGatheredWritesNothing) {
    std::string block = table_of({{"wall"}});
    const std::string before = block;
    EXPECT_TRUE(make_block_writes(block, {{"wall"}}).empty());
    EXPECT_EQ(block, before);
}

TEST(BlockNameWrites, AFailedFirstWriteStopsBeforeTheDecidingBytes) {
    std::string block = table_of(mixed_block);
    BlockNameWrites writes;
    writes.suffix_on(name_offset(0), 4);
    int calls = 0;
    EXPECT_FALSE(writes.make(block.data(), [&](std::size_t, std::size_t) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(record_name(block, 0), "wall");
}

// Through the walk over a table of three of its blocks: writes in the first
// and the last record of each block that gets any, in names that straddle a
// 4 KiB page of the file, and in a name with a stray byte behind the suffix's
// place; the file ends as the writes one name at a time leave it. Every block
// is as long as the first, whether or not the block before it needed writes.
TEST(BlockNameWritesInTheWalk, BlockEdgesAndStraddlingNamesAreWrittenByteForByte) {
    const std::size_t first = records_per_block;
    const std::size_t starts[3] = {0, first, 2 * first}; // of each block
    struct Layout {
        const char* label;
        bool first_block_written;
    };
    for (const Layout& layout :
         {Layout{"every block written", true}, Layout{"the first block unwritten", false}}) {
        SCOPED_TRACE(layout.label);
        const std::size_t records = starts[2] + 100;
        const std::size_t from = layout.first_block_written ? 0 : first;
        std::set<std::size_t> written;
        for (std::size_t block = layout.first_block_written ? 0 : 1; block < 3; ++block) {
            written.insert(starts[block]);
            written.insert(block == 2 ? records - 1 : starts[block + 1] - 1);
        }
        for (std::size_t k = from; k < records; ++k) {
            const std::size_t page_of_first = name_offset(k) / 4096;
            const std::size_t page_of_last = (name_offset(k) + 63) / 4096;
            if (page_of_first != page_of_last) {
                written.insert(k);
            }
        }
        std::vector<Name> names;
        for (std::size_t k = 0; k < records; ++k) {
            const std::string base = "tex" + std::to_string(k);
            if (!written.contains(k)) {
                names.push_back({base});
            } else if (k % 2 == 0) {
                names.push_back({base, k == first ? stray_behind_suffix : "", +1, base});
            } else {
                names.push_back({base + suffix, "", -1, base});
            }
        }
        const std::string before = table_of(names);
        TempDir dir;
        const std::string path = dir.write("map.ibd", before).string();
        RecordingHost host;
        OperationReport report;
        walk_ibd_table(path, host, report, [&](std::string_view name, TableRecord& record) {
            if (name.ends_with(override_suffix)) {
                record.write_plain_name(name.substr(0, name.size() - override_suffix.size()));
            } else if (written.contains(std::stoul(std::string(name.substr(3))))) {
                record.write_suffixed_name(name);
            }
        });
        EXPECT_TRUE(report.ok());
        EXPECT_TRUE(report.files_changed);
        const std::string after = read_file(path);
        EXPECT_EQ(after, written_one_by_one(before, names));
        EXPECT_EQ(name_field(after, first).substr(0, 22),
                  "tex430__overriden" + std::string(5, '\0'));
    }
}

// A name in every record of a long table, each suffixed: two writes per block,
// each from the block's first name to its last, so that a block's names never
// take a write each and no write reaches into the next block.
TEST(BlockNameWritesInTheWalk, ALongTableThatNeedsWritesIsWrittenTwicePerBlock) {
    const std::size_t records = 2 * records_per_block + 100;
    IbdBuilder builder;
    for (std::size_t k = 0; k < records; ++k) {
        builder.texture("tex" + std::to_string(k));
    }
    VirtualIbd ibd(builder.end().bytes());
    QuietHost host;
    OperationReport report;
    walk_ibd_table(
        "map.ibd", host, report,
        [](std::string_view name, TableRecord& record) { record.write_suffixed_name(name); },
        ibd.opener());
    EXPECT_TRUE(report.ok());
    ASSERT_EQ(ibd.writes().size(), 2 * 3u);
    for (std::size_t w = 0; w < ibd.writes().size(); ++w) {
        SCOPED_TRACE(w);
        const std::size_t first = w / 2 * records_per_block;
        const std::size_t last = std::min(records, first + records_per_block) - 1;
        const NotedWrite& write = ibd.writes()[w];
        const std::uint64_t end = write.offset + write.bytes.size();
        EXPECT_LT(write.offset, name_offset(first) + ibd_layout::name_field_size);
        EXPECT_GT(end, name_offset(last));
        EXPECT_LE(end, name_offset(last) + ibd_layout::name_field_size);
    }
}

} // namespace
} // namespace varnwick
