/*
 * Drives walk_ibd_table over built tables and checks which records it visits, what the record
 * writes change in the file and what lands in the OperationReport. IbdBuilder makes the bytes, a
 * TempDir or a VirtualIbd serves them as a file, and the visit handed to the walk gathers names or
 * writes through the TableRecord it receives. Write tests compare the result with the bytes from
 * before, so a byte put in the wrong place shows up. RecordingHost counts the walk's yields, and
 * VirtualIbd notes each write with its offset, which makes write order and offsets past 2 GiB
 * testable.
 */
#include "ibd/ibd_table.h"

#include "ibd/binary_file.h"
#include "ibd/name_start.h"

#include "ibd/tests/virtual_ibd.h"
#include "ibd/tests/write_hold.h"
#include "tests/support/ibd_builder.h"
#include "tests/support/quiet_host.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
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
using testing::WriteHold;

// Bytes from one record to the next: one byte before the name, the 64-byte name field, then 239
// opaque bytes.
constexpr std::size_t record_size = 304;

std::vector<std::string> visited_names(const std::string& path, RecordingHost& host,
                                       OperationReport& report) {
    std::vector<std::string> names;
    walk_ibd_table(path, host, report,
                   [&](std::string_view name, TableRecord&) { names.emplace_back(name); });
    return names;
}

// Suffix on for every record the walk visits.
void suffix_every_record(const std::string& path, OperationReport& report) {
    RecordingHost host;
    // The visited name itself serves as the base, so a record that already has the suffix gets a
    // second one. The host is local, which keeps these yields out of a caller's count.
    walk_ibd_table(path, host, report, [](std::string_view name, TableRecord& record) {
        record.write_suffixed_name(name);
    });
}

// yields counts one for each record the walk steps past, visited or not, and one more where it
// stops. A wall, a light, a roof and the end record give 4; a wall and a roof with no end record
// give 3.
struct WalkCase {
    const char* label;
    std::string bytes;
    std::vector<std::string> visited;
    int yields;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.label;
}

class TableWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(TableWalk, VisitsTextureRecordsUpToTheEndOfTheTable) {
    const WalkCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.write("map.ibd", c.bytes).string();
    RecordingHost host;
    OperationReport report;
    EXPECT_EQ(visited_names(path, host, report), c.visited);
    EXPECT_EQ(host.yields, c.yields);
    EXPECT_TRUE(report.ok());

    // Whatever the walk does not visit, it never writes either.
    suffix_every_record(path, report);
    const std::string after = read_file(path);
    // Writes happen in place, so the size must not change; the loop below also relies on it, as it
    // bounds k by one string and reads both.
    ASSERT_EQ(after.size(), c.bytes.size());
    std::vector<std::string> written;
    // Goes by file size and not by the end record, so records behind the table's end are compared
    // too. A record cut in its opaque bytes still has a whole name field and is included; one cut
    // inside the name field is not.
    for (std::size_t k = 0; name_offset(k) + 64 <= after.size(); ++k) {
        if (name_field(after, k) != name_field(c.bytes, k)) {
            written.push_back(record_name(c.bytes, k));
        }
    }
    EXPECT_EQ(written, c.visited);
}

// A visit that looks at the name fields first, as the toggle's does.
class WallVisit {
public:
    // The walk asks this with the raw field before it makes a visit, and a no skips the record.
    // The member is optional: the lambdas used elsewhere here have none and are offered each
    // texture record.
    bool may_name(const char* field) const { return start_.begins(field); }
    void operator()(std::string_view name, TableRecord&) { visited.emplace_back(name); }

    std::vector<std::string> visited;

private:
    NameStart start_{"wall"};
};

// "wallet" has the right start but is of another kind, "walk" differs only in its fourth letter,
// and the field of 64 w's has no zero byte. "wallpaper" is visited because the look tests only the
// start, so a visit still has to compare the whole name.
TEST(TableWalkLook, RecordsThatTheVisitsLookRulesOutAreNotVisitedButYieldedFor) {
    const std::string bytes = IbdBuilder()
                                  .texture("wall")
                                  .other("wallet")
                                  .texture("roof")
                                  .texture("wallpaper")
                                  .raw_name_field(std::string(64, 'w'))
                                  .texture("walk")
                                  .end()
                                  .bytes();
    TempDir dir;
    const std::string path = dir.write("map.ibd", bytes).string();
    RecordingHost host;
    OperationReport report;
    WallVisit visit;
    walk_ibd_table(path, host, report, visit);
    EXPECT_EQ(visit.visited, (std::vector<std::string>{"wall", "wallpaper"}));
    // The same bytes walked without a look: skipping a record early must not save its yield, or a
    // long run of ruled-out records would pass without one. Six records and the end make 7.
    RecordingHost unfiltered;
    visited_names(path, unfiltered, report);
    EXPECT_EQ(host.yields, unfiltered.yields);
    EXPECT_EQ(host.yields, 7);
    EXPECT_TRUE(report.ok());
}

// drop must not exceed the size, as the unsigned difference would wrap and substr would return the
// whole string.
std::string cut(const std::string& bytes, std::size_t drop) {
    return bytes.substr(0, bytes.size() - drop);
}

// A first name byte of 0 or 1 ends the table whatever the record's kind, and records behind it
// stay unvisited. A record counts only when all 304 bytes are there: dropping record_size - 10
// leaves 10 bytes of the second one, which already hold "roof" and its zero, and it is still not
// visited. A field without a zero byte is skipped but does not end the table.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableWalk,
    ::testing::Values(
        WalkCase{"empty table", IbdBuilder().end().texture("wall").bytes(), {}, 1},
        WalkCase{"other kinds stepped over",
                 IbdBuilder().texture("wall").other("light").texture("roof").end().bytes(),
                 {"wall", "roof"},
                 4},
        WalkCase{"texture record with name byte 1 ends the table",
                 IbdBuilder().texture("wall").end(1).texture("roof").end().bytes(),
                 {"wall"},
                 2},
        WalkCase{"other kind with name byte 0 ends the table",
                 IbdBuilder().texture("wall").record({3, ""}).texture("roof").end().bytes(),
                 {"wall"},
                 2},
        WalkCase{"other kind with name byte 1 ends the table",
                 IbdBuilder().texture("wall").other("\x01").texture("roof").end().bytes(),
                 {"wall"},
                 2},
        WalkCase{"name field without a zero byte is passed over",
                 IbdBuilder()
                     .texture("wall")
                     .raw_name_field(std::string(64, 'x'))
                     .texture("roof")
                     .end()
                     .bytes(),
                 {"wall", "roof"},
                 4},
        WalkCase{"table without end record ends with the file",
                 IbdBuilder().texture("wall").texture("roof").bytes(),
                 {"wall", "roof"},
                 3},
        WalkCase{"record cut in its name field is not visited",
                 cut(IbdBuilder().texture("wall").texture("roof").bytes(), record_size - 10),
                 {"wall"},
                 2},
        WalkCase{"record cut in its opaque bytes is not visited",
                 cut(IbdBuilder().texture("wall").texture("roof").bytes(), 1),
                 {"wall"},
                 2},
        WalkCase{"header without records", IbdBuilder().bytes().substr(0, 50), {}, 1}));

TEST(TableWalkSignature, FileWithoutTheSignatureIsLeftAsItIs) {
    const std::string good(ibd_layout::signature);
    std::vector<std::string> files;
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string sig = good;
        // Flipping one bit always gives a different byte, and doing so at each position in turn
        // catches a comparison that leaves any byte of the signature out.
        sig[at] = static_cast<char>(sig[at] ^ 0x40);
        files.push_back(IbdBuilder().signature(sig).texture("wall").end().bytes());
    }
    // An empty file and one with just five signature bytes, where the header cannot be read in
    // full.
    files.push_back("");
    files.push_back(good.substr(0, 5));
    for (const std::string& bytes : files) {
        TempDir dir;
        const std::string path = dir.write("map.ibd", bytes).string();
        RecordingHost host;
        OperationReport report;
        EXPECT_TRUE(visited_names(path, host, report).empty());
        suffix_every_record(path, report);
        EXPECT_EQ(read_file(path), bytes);
        // A file of another format is passed over in silence; it is not reported as a failure.
        EXPECT_TRUE(report.ok());
        EXPECT_TRUE(report.refused_names.empty());
    }
}

TEST(TableWalkLongTable, RecordsBeyondTheFirstReadAreVisitedUpToTheCutAndWrittenInPlace) {
    // The last record is cut short: once right behind the first read, once
    // inside a later block, once right behind two full blocks.
    for (const std::size_t records :
         {records_per_block + 1, std::size_t{1000}, 2 * records_per_block + 1}) {
        IbdBuilder builder;
        std::vector<std::string> complete;
        for (std::size_t k = 0; k < records; ++k) {
            std::string name = "t";
            name += std::to_string(k);
            builder.texture(name);
            complete.push_back(name);
        }
        // The last record is the one cut below, so it must not be visited.
        complete.pop_back();
        // Leaves 100 bytes of the last record: the byte before the name, the whole name field and
        // 35 opaque bytes. Its name could be read, so only the check for a complete record keeps
        // it out.
        const std::string before = cut(builder.bytes(), record_size - 100);
        TempDir dir;
        const std::string path = dir.write("map.ibd", before).string();
        const std::string last = complete.back();
        RecordingHost host;
        OperationReport report;
        std::vector<std::string> names;
        walk_ibd_table(path, host, report, [&](std::string_view name, TableRecord& record) {
            names.emplace_back(name);
            if (name == last) {
                record.write_suffixed_name(name);
            }
        });
        EXPECT_EQ(names, complete);

        std::string expected = before;
        // Replaces the name and the 11 zero bytes behind it with text of equal length, so nothing
        // shifts. With 1000 records the last complete one is t998 at index 998, and 15 bytes
        // change.
        expected.replace(name_offset(records - 2), last.size() + 11, last + "__overriden");
        EXPECT_EQ(read_file(path), expected);
    }
}

// One record, one write through the walk; the name field afterwards.
struct WriteCase {
    const char* label;
    std::string record;
    bool suffix_on;
    // The name passed to the write, which need not be the record's: a write has to leave a record
    // alone that does not have the form it expects.
    std::string base;
    std::string name_after;
    bool refused;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.label;
}

class NameWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(NameWrites, WriteOnlyTheNameBytesOfTheFormItExpects) {
    const WriteCase& c = GetParam();
    const std::string before = IbdBuilder().texture("other").texture(c.record).end().bytes();
    TempDir dir;
    const std::string path = dir.write("map.ibd", before).string();
    RecordingHost host;
    OperationReport report;
    walk_ibd_table(path, host, report, [&](std::string_view name, TableRecord& record) {
        // Only the second record gets the write; "other" in front of it shows whether a write
        // lands at the right record.
        if (name == c.record) {
            c.suffix_on ? record.write_suffixed_name(c.base) : record.write_plain_name(c.base);
        }
    });
    const std::string after = read_file(path);
    EXPECT_EQ(record_name(after, 1), c.name_after);
    // Nothing outside that record's name field changes, and the field keeps
    // its zero padding behind the name.
    std::string expected = before;
    // The replacement is always 64 bytes long. For the 52-byte base the suffixed name takes 63 of
    // them and a single zero remains.
    expected.replace(name_offset(1), 64, c.name_after + std::string(64 - c.name_after.size(), 0));
    EXPECT_EQ(after, expected);
    EXPECT_EQ(report.files_changed, c.name_after != c.record);
    EXPECT_EQ(report.refused_names,
              c.refused ? std::vector<std::string>{c.base} : std::vector<std::string>{});
    // A refused name is listed apart from the failures, so the report still counts as ok.
    EXPECT_TRUE(report.ok());
}

// The two sides of the limit: 52 + 11 suffix bytes + 1 zero fill the field's 64 exactly, and 53
// would leave no room for the zero.
const std::string base52(52, 'b');
const std::string base53(53, 'b');

// The last two cases give a base that is only the start of the record's name: "Loading1" against
// "Loading10", and "Loading" against "Loading1__overriden". Both must be left alone, so comparing
// just the base's length is not enough. Taking the suffix off a plain name changes nothing and is
// not refused.
INSTANTIATE_TEST_SUITE_P(
    Records, NameWrites,
    ::testing::Values(
        WriteCase{"suffix on", "Loading1", true, "Loading1", "Loading1__overriden", false},
        WriteCase{"suffix off", "Loading1__overriden", false, "Loading1", "Loading1", false},
        WriteCase{"suffix on fills the field", base52, true, base52, base52 + "__overriden", false},
        WriteCase{"suffix on refused past 52 bytes", base53, true, base53, base53, true},
        WriteCase{"suffix off on a plain name", "Loading1", false, "Loading1", "Loading1", false},
        WriteCase{"suffix on on another name", "Loading10", true, "Loading1", "Loading10", false},
        WriteCase{"suffix off on another name", "Loading1__overriden", false, "Loading",
                  "Loading1__overriden", false}));

TEST(NameWriteRoundTrip, SuffixOnThenOffRestoresEveryByteOfAZeroPaddedRecord) {
    const std::string before =
        IbdBuilder().texture("wall").texture("Loading1").texture("roof").end().bytes();
    TempDir dir;
    const std::string path = dir.write("map.ibd", before).string();
    for (const bool on : {true, false}) {
        RecordingHost host;
        OperationReport report;
        walk_ibd_table(path, host, report, [&](std::string_view, TableRecord& record) {
            // Called for all three records with the same base; wall and roof stay as they are
            // because the write itself checks the name.
            on ? record.write_suffixed_name("Loading1") : record.write_plain_name("Loading1");
        });
        EXPECT_EQ(record_name(read_file(path), 1), on ? "Loading1__overriden" : "Loading1");
    }
    // Holds because the bytes behind the name were zero at the start: taking the suffix off leaves
    // zeros where it stood, not the bytes that were there before.
    EXPECT_EQ(read_file(path), before);
}

// Suffix on, then off, for the record named `base` in the file at `path`.
void flip_record(const std::string& path, const std::string& base, bool on) {
    RecordingHost host;
    OperationReport report;
    walk_ibd_table(path, host, report, [&](std::string_view, TableRecord& record) {
        on ? record.write_suffixed_name(base) : record.write_plain_name(base);
    });
    EXPECT_TRUE(report.ok());
    // A call that finds nothing to change fails here, so callers have to alternate the two
    // directions.
    EXPECT_TRUE(report.files_changed);
}

TEST(NameWriteUnpaddedField, SuffixedNameEndsInsideTheFieldAndTheSuffixComesOffAgain) {
    // Bytes other than zero behind the name's zero, up to the field's end:
    // the suffixed name's end falls on them, once in the last byte of the field.
    for (const std::string& base : {std::string("Rock_Wall01"), base52}) {
        SCOPED_TRACE(base.size());
        // The base, its zero and the filler make 64 bytes: 11 + 1 + 52 for the first name, 52 + 1
        // + 11 for the second.
        const std::string field = base + '\0' + std::string(63 - base.size(), 'J');
        const std::string before =
            IbdBuilder().texture("other").raw_name_field(field).end().bytes();
        TempDir dir;
        const std::string path = dir.write("map.ibd", before).string();
        // What the suffixed form does not reach, as base, 11 suffix bytes and zero take size + 12.
        // For the first name 41 filler bytes remain; for the second the start equals the field's
        // length and substr gives an empty string.
        const std::string behind = field.substr(base.size() + 12);

        flip_record(path, base, true);
        std::string expected = before;
        // The zero is added as a char because a string literal would end at it.
        expected.replace(name_offset(1), 64, base + "__overriden" + '\0' + behind);
        EXPECT_EQ(read_file(path), expected);

        // The bytes behind the plain name's zero, which nothing reads, keep the
        // zero of the suffixed form's end.
        flip_record(path, base, false);
        // Twelve zeros: the 11 bytes the suffix held and the zero that ended it. The filler they
        // replaced does not come back.
        expected.replace(name_offset(1), 64, base + std::string(12, '\0') + behind);
        EXPECT_EQ(read_file(path), expected);
    }
}

TEST(NameWriteOrder, EveryPartOfTheSuffixWriteLeavesOneOfTheTwoForms) {
    // Filler instead of zeros behind the name, so that a half-written suffix would show up in the
    // name read back.
    const std::string field = "Rock_Wall01" + std::string(1, '\0') + std::string(52, 'J');
    const std::string before = IbdBuilder().raw_name_field(field).end().bytes();
    VirtualIbd ibd(before);
    QuietHost host;
    OperationReport report;
    // The opener takes the place of the real file system, so no file of this name has to exist.
    walk_ibd_table(
        "map.ibd", host, report,
        [](std::string_view, TableRecord& record) { record.write_suffixed_name("Rock_Wall01"); },
        ibd.opener());
    // The state of the field after each write, as the next walk would read it.
    std::string bytes = before;
    std::vector<std::string> names;
    for (const NotedWrite& write : ibd.writes()) {
        bytes.replace(static_cast<std::size_t>(write.offset), write.bytes.size(), write.bytes);
        names.push_back(record_name(bytes, 0));
    }
    // The suffix goes in behind the zero first, and the name still reads as the plain one until
    // the second write replaces that zero. The other way round, the field would for a moment hold
    // "Rock_Wall01_" followed by filler with no zero at all, and a run stopped there would leave a
    // record that later walks pass over.
    EXPECT_EQ(names, (std::vector<std::string>{"Rock_Wall01", "Rock_Wall01__overriden"}));
}

TEST(TableWalkLargeFile, RecordsPastTwoGibAreVisitedAndWrittenAtTheirOffsets) {
    // Records of another kind up to past 2 GiB, then "wall" and the end.
    constexpr std::uint64_t header = 92;
    // The division gives 7064090, whose name field would still start 195 bytes below 2 GiB. Ten
    // records more put it at 2147486493, past what a signed 32-bit offset can hold.
    constexpr std::uint64_t wall = (std::uint64_t{1} << 31) / record_size + 10;
    const std::string head = IbdBuilder().bytes();
    const std::string other = IbdBuilder().other("x").bytes().substr(header);
    const std::string wall_record = IbdBuilder().texture("wall").bytes().substr(header);
    const std::string end_record = IbdBuilder().end().bytes().substr(header);
    // Makes the bytes of any range on demand, so the file never has to exist in memory or on disk.
    // A range may start inside one record and run over several, so each turn copies up to the end
    // of the current piece and moves on; within stays below the piece's size, so each turn makes
    // progress.
    const auto fill = [&](std::uint64_t offset, char* into, std::size_t size) {
        while (size > 0) {
            std::string_view from = head;
            std::uint64_t within = offset;
            if (offset >= header) {
                const std::uint64_t k = (offset - header) / record_size;
                within = (offset - header) % record_size;
                from = k < wall ? other : k == wall ? wall_record : end_record;
            }
            const auto part = std::min<std::uint64_t>(size, from.size() - within);
            std::copy_n(from.data() + within, part, into);
            into += part;
            offset += part;
            size -= static_cast<std::size_t>(part);
        }
    };
    // Records 0 to wall, then one end record: wall + 2 in all.
    VirtualIbd ibd(header + (wall + 2) * record_size, fill);
    QuietHost host;
    OperationReport report;
    std::vector<std::string> names;
    walk_ibd_table(
        "huge.ibd", host, report,
        [&](std::string_view name, TableRecord& record) {
            names.emplace_back(name);
            record.write_suffixed_name(name);
        },
        ibd.opener());
    EXPECT_EQ(names, std::vector<std::string>{"wall"});
    EXPECT_TRUE(report.ok());
    // The name field starts one byte into the record.
    const std::uint64_t wall_name = header + 1 + wall * record_size;
    // The suffix behind the zero, then the byte that replaces the zero.
    EXPECT_EQ(ibd.writes(),
              (std::vector<NotedWrite>{{wall_name + 5, "_overriden"}, {wall_name + 4, "_"}}));
}

TEST(BinaryFileLargeOffset, WriteBeyondFourGibLandsAtItsOffset) {
    // Written into an empty file, which the system keeps sparse.
    TempDir dir;
    const auto file = dir.write("big.ibd", "");
    // Cut to 32 bits this offset would be 93, so a write that lost the upper half would land near
    // the file's start and the size check would fail.
    constexpr std::uint64_t offset = (std::uint64_t{1} << 32) + 93;
    {
        // This mode opens an existing file without emptying it and does not create one, which is
        // why the empty file is written first. The block ends the object before the file is
        // examined by other means.
        BinaryFile big(file.string(), "r+b");
        ASSERT_TRUE(big.is_open()) << big.reason();
        ASSERT_TRUE(big.write_at(offset, "wall")) << big.reason();
    }
    EXPECT_EQ(std::filesystem::file_size(file), offset + 4);
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    // Starts as zeros, so a read that fails cannot pass for the expected name.
    std::string name(4, '\0');
    in.read(name.data(), 4);
    EXPECT_EQ(name, "wall");
}

TEST(NameWriteRefusal, LongBaseIsRefusedOnceAndTheWalkGoesOn) {
    const std::string before =
        IbdBuilder().texture(base53).texture("wall").texture(base53).end().bytes();
    TempDir dir;
    const std::string path = dir.write("map.ibd", before).string();
    OperationReport report;
    suffix_every_record(path, report);
    // A second pass with the same report: four refusals of the long name still give one entry. The
    // wall record gets its suffix twice, which shows that both passes went on behind the refused
    // first record.
    suffix_every_record(path, report);
    const std::string after = read_file(path);
    EXPECT_EQ(record_name(after, 0), base53);
    EXPECT_EQ(record_name(after, 1), "wall__overriden__overriden");
    EXPECT_EQ(record_name(after, 2), base53);
    EXPECT_EQ(report.refused_names, std::vector<std::string>{base53});
}

TEST(TableWalkFailure, FileThatCannotBeReadIsReportedWithTheSystemsReason) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder.ibd");
    const std::string missing = (dir.path() / "gone.ibd").string();
    const std::string folder = (dir.path() / "folder.ibd").string();
    // A missing file fails when it is opened, while a folder may open on some systems and fail
    // only when it is read; both have to end in one failure with a reason.
    for (const std::string& path : {missing, folder}) {
        RecordingHost host;
        OperationReport report;
        EXPECT_TRUE(visited_names(path, host, report).empty());
        ASSERT_EQ(report.failures.size(), 1u) << path;
        EXPECT_EQ(report.failures[0].path, path);
        EXPECT_FALSE(report.failures[0].reason.empty());
        EXPECT_FALSE(report.files_changed);
    }
    RecordingHost host;
    OperationReport report;
    visited_names(missing, host, report);
    // Checked for the missing file alone, since a folder's error differs between systems. The loop
    // has already asserted that this path yields a failure, so index 0 exists.
    EXPECT_EQ(report.failures[0].reason, std::strerror(ENOENT));
}

// Also for root, who could write the file anyway: the walk reads a read-only
// IBD but never writes it.
TEST(TableWalkFailure, ReadOnlyFileIsReadButNotWritten) {
    TempDir dir;
    const std::string before = IbdBuilder().texture("floor").texture("wall").end().bytes();
    const auto file = dir.write("map.ibd", before);
    const std::string path = file.string();
    namespace fs = std::filesystem;
    // All three bits go, because a write bit left for group or others would mean the file is not
    // marked read-only.
    constexpr auto write_bits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(file, write_bits, fs::perm_options::remove);

    RecordingHost host;
    OperationReport reading;
    EXPECT_EQ(visited_names(path, host, reading), (std::vector<std::string>{"floor", "wall"}));
    EXPECT_TRUE(reading.ok());

    OperationReport writing;
    suffix_every_record(path, writing);
    // Restored before the ASSERT below, which leaves the test at once when it fails and would
    // otherwise leave the file read-only.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    // Both records ask for a write, yet the file is reported once.
    ASSERT_EQ(writing.failures.size(), 1u);
    EXPECT_EQ(writing.failures[0].path, path);
    EXPECT_EQ(writing.failures[0].reason, read_only_reason);
    EXPECT_FALSE(writing.files_changed);
    EXPECT_EQ(read_file(path), before);
}

// Only the system's denied access is told as one: the running game's hold on
// a file is a sharing violation on Windows, which the C library calls
// "Permission denied" as well, and a removed write bit is the read-only mark.
TEST(TableWalkFailure, OnlyTheSystemsDeniedAccessIsToldAsOne) {
    TempDir dir;
    const auto file = dir.write("map.ibd", IbdBuilder().texture("wall").end().bytes());
    {
        const WriteHold hold(file);
        OperationReport held;
        suffix_every_record(file.string(), held);
        ASSERT_EQ(held.failures.size(), 1u);
        // The block keeps the hold alive for this check only; the failure is reported, but not as
        // denied access.
        EXPECT_FALSE(held.failures[0].access_denied) << held.failures[0].reason;
    }
    // A folder in a file's place: Windows denies access to it; elsewhere it
    // opens, and reading it fails for what it is.
    const auto folder = dir.path() / "folder.ibd";
    std::filesystem::create_directory(folder);
    OperationReport opened;
    suffix_every_record(folder.string(), opened);
    ASSERT_EQ(opened.failures.size(), 1u);
#ifdef _WIN32
    EXPECT_TRUE(opened.failures[0].access_denied) << opened.failures[0].reason;
#else
    EXPECT_FALSE(opened.failures[0].access_denied) << opened.failures[0].reason;
#endif
}

// A path is the system's name of the file: on Windows a backslash separates
// folders, elsewhere it is a byte of a name, and the file whose name holds it
// is the one read, never the file that the backslash would name as a folder.
TEST(TableWalkPath, ABackslashIsWhatTheSystemMakesOfIt) {
    TempDir dir;
    dir.write("Maps/map.ibd", IbdBuilder().texture("wall").end().bytes());
    RecordingHost host;
    OperationReport report;
#ifdef _WIN32
    EXPECT_EQ(visited_names(dir.text() + "\\Maps\\map.ibd", host, report),
              std::vector<std::string>{"wall"});
#else
    // Lies beside the Maps folder as a single file with a backslash in its name. The two files
    // hold different records, so the visited name tells which of them was opened.
    dir.write("Maps\\map.ibd", IbdBuilder().texture("floor").end().bytes());
    EXPECT_EQ(visited_names(dir.text() + "/Maps\\map.ibd", host, report),
              std::vector<std::string>{"floor"});
    EXPECT_EQ(visited_names(dir.text() + "/Maps/map.ibd", host, report),
              std::vector<std::string>{"wall"});
#endif
    EXPECT_TRUE(report.ok());
}

} // namespace
} // namespace varnwick
