#pragma once
// The suffix, base names, and the indexes built once per operation from the
// checklist, so that no operation searches it per record.
#include "core/state.h"
#include "ibd/name_heads.h"
#include "ibd/name_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnwick {

inline constexpr std::string_view override_suffix = "__overriden";

// Whether `name` ends with the suffix. Asked of every texture record: most
// names end in another letter, which the last byte tells without a compare.
inline bool has_override_suffix(std::string_view name) {
    return name.size() >= override_suffix.size() && name.back() == override_suffix.back() &&
           name.ends_with(override_suffix);
}

// A custom texture's file name without its last four characters (the
// extension, in whatever letter case). A name of four characters or fewer has
// an empty base, and an entry with an empty base matches no record. A view
// into `file_name`: the indexes take it of every entry in every operation.
std::string_view base_name(const std::string& file_name);
std::string_view base_name(const std::string&&) = delete;

// For the reference scan, built once per scan and used up by it: the entry
// that a record of a name in the suffixed form ticks. The first entry in list
// order that the name matches counts; a record ticks it when it names it in
// the suffixed form, and with it the entry's twins (equal base names).
class TickIndex {
public:
    explicit TickIndex(const std::vector<CustomTexture>& custom_dds);

    // The entry that a record named `record_name` ticks, the first time the
    // name is asked; -1 when it ticks none or was asked before. Ticks are
    // only ever set, so a name met again would change nothing, and the many
    // records that repeat a name cost only the table's filter.
    int take_entry_ticked_by(std::string_view record_name) {
        const int* entry = first_entries_.take(record_name);
        return entry != nullptr ? *entry : -1;
    }
    // The twin behind `entry` that a tick of the first entry of its base also
    // ticks, in list order; -1 after the last.
    int next_twin(int entry) const {
        return next_twins_.empty() ? -1 : next_twins_[static_cast<std::size_t>(entry)];
    }
    // False only for a name field whose name can tick no entry.
    bool may_tick(const char* field) const { return heads_.may_hold(field); }

private:
    void link_twin(int first, int twin, std::size_t entries);

    NameTable<int> first_entries_; // -1 where the first match is the plain form
    NameHeads heads_;              // of first_entries_'s names
    // Each entry's next twin, or -1; empty while the list has no twins, as
    // most lists have none.
    std::vector<int> next_twins_;
};

// The write that brings a record in line with the ticks.
enum class NameWrite : std::uint8_t { suffix_on, suffix_off };

// For the sync, built once the ticks are set, for all IBDs: the first entry in
// list order that a record's name matches and whose tick disagrees with the
// name's form decides the write; an entry that agrees does not end the
// search. Only names that need a write are held, so that the many records
// that agree with the ticks are answered by the table's filter. The sync
// marks each texture whose records it wrote, a byte per texture, so that
// the pass can tell them without a search per record.
class WriteIndex {
public:
    explicit WriteIndex(const std::vector<CustomTexture>& custom_dds);

    struct Write {
        NameWrite form;
        std::uint32_t texture; // the texture's place among those held
    };
    // The write for a record named `record_name`; null when it needs none.
    const Write* write_for(std::string_view record_name) const { return writes_.find(record_name); }
    // False only for a name field whose name needs no write.
    bool may_need_write(const char* field) const { return heads_.may_hold(field); }

    // A record of the write's texture was written. The marks are the pass's
    // bookkeeping, not the index's content, hence on a const index.
    void note_written(const Write& write) const { written_[write.texture] = 1; }
    // Each texture marked, by its base name (a view into the checklist), and
    // whether its records took the suffix.
    template <typename Visit> void for_each_written(Visit&& visit) const {
        for (std::size_t texture = 0; texture < bases_.size(); ++texture) {
            if (written_[texture] != 0) {
                visit(bases_[texture].base, bases_[texture].form == NameWrite::suffix_on);
            }
        }
    }

private:
    struct Texture {
        std::string_view base;
        NameWrite form;
    };
    NameTable<Write> writes_;
    NameHeads heads_; // of writes_'s names
    std::vector<Texture> bases_;
    mutable std::vector<std::uint8_t> written_;
};

} // namespace varnwick
