// The IBD table walk under the reference scan, the single texture toggle and
// the sync, over arbitrary file bytes and a small checklist taken from the
// input. Whatever the bytes, the walk visits exactly the texture records in
// front of the table's end, the file keeps its length, no byte outside the
// name fields of reachable texture records changes, and each operation makes
// only the writes its ticks and names allow.
//
// Input: a config byte (low 3 bits: checklist entries; bits 3-5: filler
// records put behind the header, bits 6-7 both set: 208 more, so that small
// inputs reach the walk's block boundary), the entry to toggle, then two bytes
// per entry:
//   first  bit 7 ticked; bit 6 named after a texture record of the file (else
//          the second byte is a length and that many bytes are the name);
//          bit 5 drop a "__overriden" ending; bits 0-1 the extension
//   second the record's number among the named texture records
// and then the file's bytes.
#include "core/operation_host.h"
#include "core/state.h"
#include "custom/folder_lister.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/process_file.h"
#include "ibd/ibd_sync.h"
#include "ibd/ibd_table.h"
#include "ibd/reference_scan.h"
#include "ibd/texture_index.h"
#include "ibd/texture_toggle.h"
#include "tests/support/quiet_host.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzzing::check;
using namespace varnwick;
namespace layout = varnwick::ibd_layout;

constexpr std::string_view suffix = "__overriden";

using IdleHost = testing::QuietHost;

const std::string& ibd_path() {
    static const fuzzing::process_file file(".ibd");
    return file.path();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void write_file(const std::string& bytes) {
    File file(std::fopen(ibd_path().c_str(), "wb"));
    check(file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size(),
          "the fuzz file can be written");
}

std::string read_file() {
    File file(std::fopen(ibd_path().c_str(), "rb"));
    check(file != nullptr, "the fuzz file can be read");
    std::string bytes;
    std::array<char, 65536> block;
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), file.get())) > 0) {
        bytes.append(block.data(), got);
    }
    return bytes;
}

// The name fields that a write may touch, found from the bytes alone: those of
// the texture records in front of the end-of-table record whose whole field
// lies within the file.
struct NameField {
    std::size_t offset;
    std::string name; // the bytes before the first zero; empty when none
    bool named;       // the field holds a zero byte
    bool zero_padded; // every byte behind that zero is zero too
};

std::vector<NameField> writable_fields(const std::string& bytes) {
    std::vector<NameField> fields;
    if (!bytes.starts_with(layout::signature)) {
        return fields;
    }
    for (std::size_t type_at = layout::header_size; type_at + 1 < bytes.size();
         type_at += layout::record_size) {
        const auto first = static_cast<unsigned char>(bytes[type_at + 1]);
        if (first == 0 || first == 1) {
            break;
        }
        const std::size_t offset = type_at + 1;
        if (static_cast<unsigned char>(bytes[type_at]) != layout::texture_type ||
            offset + layout::name_field_size > bytes.size()) {
            continue;
        }
        const std::string_view field(bytes.data() + offset, layout::name_field_size);
        const auto zero = field.find('\0');
        const bool named = zero != std::string_view::npos;
        fields.push_back({offset, named ? std::string(field.substr(0, zero)) : std::string(), named,
                          named && field.find_first_not_of('\0', zero) == std::string_view::npos});
    }
    return fields;
}

// The names a walk visits: those of the texture records with a zero byte in
// their name field, in table order, up to the end-of-table record or the first
// record that the end of the file cuts short.
std::vector<std::string> visited_names(const std::string& bytes) {
    std::vector<std::string> names;
    if (!bytes.starts_with(layout::signature)) {
        return names;
    }
    for (std::size_t type_at = layout::header_size; type_at + layout::record_size <= bytes.size();
         type_at += layout::record_size) {
        const std::string_view field(bytes.data() + type_at + 1, layout::name_field_size);
        if (field[0] == 0 || field[0] == 1) {
            break;
        }
        const auto zero = field.find('\0');
        if (static_cast<unsigned char>(bytes[type_at]) == layout::texture_type &&
            zero != std::string_view::npos) {
            names.emplace_back(field.substr(0, zero));
        }
    }
    return names;
}

// Checks one operation's writes against the bases it may turn on and off.
void check_writes(const std::string& before, const std::string& after,
                  const std::vector<NameField>& fields, const std::set<std::string>& may_turn_on,
                  const std::set<std::string>& may_turn_off) {
    check(after.size() == before.size(), "the file keeps its length");
    // The fields stand in file order: compare the stretches between them.
    std::size_t from = 0;
    for (const NameField& f : fields) {
        check(before.compare(from, f.offset - from, after, from, f.offset - from) == 0,
              "no byte outside a name field changes");
        from = f.offset + layout::name_field_size;
    }
    check(before.compare(from, std::string::npos, after, from) == 0,
          "no byte outside a name field changes");
    for (const NameField& f : fields) {
        const std::string_view was(before.data() + f.offset, layout::name_field_size);
        const std::string_view now(after.data() + f.offset, layout::name_field_size);
        if (was == now) {
            continue;
        }
        // The name as it stood before this operation, which may differ from
        // the original one after an earlier operation.
        const auto zero = was.find('\0');
        check(zero != std::string_view::npos, "a field without a zero byte is never written");
        const std::string name(was.substr(0, zero));
        std::string on(was);
        on.replace(name.size(), suffix.size(), suffix);
        if (name.size() <= layout::max_suffixed_base) {
            on[name.size() + suffix.size()] = '\0'; // the suffixed name ends inside the field
        }
        const bool turned_on =
            may_turn_on.contains(name) && name.size() <= layout::max_suffixed_base && now == on;
        bool turned_off = false;
        if (name.ends_with(suffix)) {
            const std::string base = name.substr(0, name.size() - suffix.size());
            std::string off(was);
            off.replace(base.size(), suffix.size(), suffix.size(), '\0');
            turned_off = may_turn_off.contains(base) && now == off;
        }
        // A base of more than 52 bytes has no room for the suffix: no such write.
        check(turned_on || turned_off, "a name field changes only by one allowed suffix write");
    }
}

struct EntrySpec {
    bool ticked;
    bool from_record;
    bool drop_suffix;
    int extension;
    std::uint8_t record;
    std::string literal;
};

std::string make_name(const EntrySpec& spec, const std::vector<NameField>& fields) {
    if (!spec.from_record) {
        return spec.literal;
    }
    std::vector<const NameField*> named;
    for (const NameField& f : fields) {
        if (f.named) {
            named.push_back(&f);
        }
    }
    if (named.empty()) {
        return {};
    }
    std::string base = named[spec.record % named.size()]->name;
    if (spec.drop_suffix && base.ends_with(suffix)) {
        base.resize(base.size() - suffix.size());
    }
    static constexpr std::array<std::string_view, 4> extensions = {".dds", ".DDS", ".dDs", "x"};
    return base + std::string(extensions[static_cast<std::size_t>(spec.extension)]);
}

// Each visited name counts for the first entry in list order that it
// matches, plain or suffixed: that entry is ticked when the name is its
// suffixed form, and with it every twin (entry of the same base). No other
// entry gains a tick, and none loses one.
void check_scan(const State& before, const State& after, const std::vector<std::string>& visited) {
    std::vector<bool> expected;
    for (const CustomTexture& entry : before.custom_dds) {
        expected.push_back(entry.ticked);
    }
    for (const std::string& name : visited) {
        for (std::size_t i = 0; i < before.custom_dds.size(); ++i) {
            const std::string base(base_name(before.custom_dds[i].name));
            if (base.empty() || (name != base && name != base + std::string(suffix))) {
                continue;
            }
            if (name != base) {
                for (std::size_t j = 0; j < before.custom_dds.size(); ++j) {
                    if (base_name(before.custom_dds[j].name) == base) {
                        expected[j] = true;
                    }
                }
            }
            break;
        }
    }
    for (std::size_t i = 0; i < after.custom_dds.size(); ++i) {
        check(after.custom_dds[i].ticked == expected[i],
              "the scan ticks the first entry that a record names in the suffixed form, and "
              "its twins");
    }
}

// A second sync writes nothing unless the checklist itself asks for a change
// on every pass: two entries of one base with different ticks, or an entry
// whose base is another's suffixed form, or a name field padded with other
// bytes than zeros.
bool sync_settles(const State& state, const std::vector<NameField>& fields) {
    std::set<std::string> ticked;
    std::set<std::string> unticked;
    for (const CustomTexture& entry : state.custom_dds) {
        const std::string base(base_name(entry.name));
        if (!base.empty()) {
            (entry.ticked ? ticked : unticked).insert(base);
        }
    }
    for (const std::string& base : ticked) {
        if (unticked.contains(base)) {
            return false;
        }
    }
    for (const auto* group : {&ticked, &unticked}) {
        for (const std::string& base : *group) {
            if (ticked.contains(base + std::string(suffix)) ||
                unticked.contains(base + std::string(suffix))) {
                return false;
            }
        }
    }
    return std::all_of(fields.begin(), fields.end(),
                       [](const NameField& f) { return !f.named || f.zero_padded; });
}

std::string file_bytes(std::string_view raw, std::size_t fillers) {
    std::string bytes(raw);
    if (bytes.size() < layout::header_size || fillers == 0) {
        return bytes;
    }
    std::string filler(layout::record_size, '\xEE');
    filler[0] = 3;
    filler.replace(1, layout::name_field_size, layout::name_field_size, '\0');
    filler.replace(1, 3, "pad");
    std::string records;
    for (std::size_t i = 0; i < fillers; ++i) {
        records += filler;
    }
    bytes.insert(layout::header_size, records);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::input_reader in(data, size);
    const std::uint8_t config = in.byte();
    const std::size_t entry_count = config & 7u;
    // Up to 7 fillers, or 208 more: the walk's first block holds 215 records.
    const std::size_t fillers = ((config >> 3) & 7u) + ((config >> 6) == 3 ? 208u : 0u);
    const std::uint8_t toggled = in.byte();
    std::vector<EntrySpec> specs;
    for (std::size_t i = 0; i < entry_count; ++i) {
        const std::uint8_t first = in.byte();
        const std::uint8_t second = in.byte();
        EntrySpec spec{
            (first & 0x80) != 0, (first & 0x40) != 0, (first & 0x20) != 0, first & 3, second, {}};
        if (!spec.from_record) {
            spec.literal = std::string(in.take(second % 80u));
        }
        specs.push_back(spec);
    }
    const std::string original = file_bytes(in.rest(), fillers);
    const std::vector<NameField> fields = writable_fields(original);

    State state;
    for (const EntrySpec& spec : specs) {
        state.custom_dds.push_back({make_name(spec, fields), spec.ticked});
    }
    std::stable_sort(
        state.custom_dds.begin(), state.custom_dds.end(),
        [](const CustomTexture& a, const CustomTexture& b) { return names_less(a.name, b.name); });

    IdleHost host;
    write_file(original);
    const std::string& path = ibd_path();

    // The walk visits the texture records the bytes hold, and no others.
    const std::vector<std::string> visited = visited_names(original);
    {
        std::vector<std::string> names;
        OperationReport report;
        walk_ibd_table(path, host, report,
                       [&](std::string_view name, TableRecord&) { names.emplace_back(name); });
        check(report.ok() && names == visited,
              "the walk visits exactly the texture records in front of the table's end");
    }

    // The reference scan reads only.
    {
        const State before = state;
        TickIndex index(state.custom_dds);
        OperationReport report;
        scan_ibd_file(path, state, index, host, report);
        check(report.ok() && !report.files_changed, "the scan reports no failure and no write");
        check(read_file() == original, "the scan writes nothing");
        check_scan(before, state, visited);
    }

    // The toggle brings the records of one base to the form its entry's tick
    // asks for, and only to it.
    std::string current = original;
    if (!state.custom_dds.empty()) {
        const CustomTexture& entry = state.custom_dds[toggled % state.custom_dds.size()];
        const std::string base(base_name(entry.name));
        OperationReport report;
        patch_ibd_entry(path, base, entry.ticked, host, report);
        const std::string after = read_file();
        check(report.ok(), "the toggle reports no failure");
        check(report.files_changed == (after != current), "the toggle reports what it wrote");
        const std::set<std::string> bases{base};
        const std::set<std::string> none;
        check_writes(current, after, fields, entry.ticked ? bases : none,
                     entry.ticked ? none : bases);
        for (const std::string& refused : report.refused_names) {
            check(refused == base && refused.size() > layout::max_suffixed_base,
                  "only a base too long for the suffix is refused");
        }
        current = after;
    }

    // The sync turns the suffix on for ticked bases and off for unticked ones.
    std::set<std::string> ticked;
    std::set<std::string> unticked;
    for (const CustomTexture& entry : state.custom_dds) {
        (entry.ticked ? ticked : unticked).emplace(base_name(entry.name));
    }
    const WriteIndex writes(state.custom_dds);
    for (int pass = 0; pass < 2; ++pass) {
        OperationReport report;
        sync_ibd_with_ticks(path, writes, host, report);
        const std::string after = read_file();
        check(report.ok(), "the sync reports no failure");
        check(report.files_changed == (after != current), "the sync reports what it wrote");
        check_writes(current, after, fields, ticked, unticked);
        for (const std::string& refused : report.refused_names) {
            check(ticked.contains(refused) && refused.size() > layout::max_suffixed_base,
                  "only a ticked base too long for the suffix is refused");
        }
        if (pass == 1 && sync_settles(state, fields)) {
            check(after == current, "a second sync with the same ticks writes nothing");
        }
        current = after;
    }
    return 0;
}
