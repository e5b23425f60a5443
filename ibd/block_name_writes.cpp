#include "ibd/block_name_writes.h"

#include "ibd/ibd_table.h"
#include "ibd/texture_index.h"

#include <algorithm>
#include <cstring>

namespace varnwick {

namespace {

// The bytes of the block between the first and the last byte changed.
class Span {
public:
    void add(std::size_t from, std::size_t size) {
        from_ = std::min(from_, from);
        to_ = std::max(to_, from + size);
    }
    bool write(const BlockNameWrites::Write& write) const {
        return from_ >= to_ || write(from_, to_ - from_);
    }

private:
    std::size_t from_ = static_cast<std::size_t>(-1);
    std::size_t to_ = 0;
};

} // namespace

void BlockNameWrites::suffix_on(std::size_t field, std::size_t base_size) {
    names_.push_back({field, base_size, true});
}

void BlockNameWrites::suffix_off(std::size_t field, std::size_t base_size) {
    names_.push_back({field, base_size, false});
}

bool BlockNameWrites::make(char* block, const Write& write) {
    // Behind each plain name's zero: the suffix less its first byte, and a
    // zero right behind the suffix's place where a stray byte stands there,
    // so that the suffixed name ends where it should.
    Span hidden;
    for (const Name& name : names_) {
        if (!name.suffix_on) {
            continue;
        }
        char* const behind_zero = block + name.field + name.base_size + 1;
        std::memcpy(behind_zero, override_suffix.data() + 1, override_suffix.size() - 1);
        std::size_t size = override_suffix.size() - 1;
        if (name.base_size + override_suffix.size() < ibd_layout::name_field_size &&
            behind_zero[size] != 0) {
            behind_zero[size] = 0;
            ++size;
        }
        hidden.add(name.field + name.base_size + 1, size);
    }
    if (!hidden.write(write)) {
        names_.clear();
        return false;
    }
    // The deciding bytes: the suffix's first byte over a plain name's zero;
    // a zero at the end of a suffixed name's base, in front of the suffix's
    // other bytes, which that zero hides.
    Span deciding;
    for (const Name& name : names_) {
        char* const base_end = block + name.field + name.base_size;
        if (name.suffix_on) {
            *base_end = override_suffix.front();
            deciding.add(name.field + name.base_size, 1);
        } else {
            std::memset(base_end, 0, override_suffix.size());
            deciding.add(name.field + name.base_size, override_suffix.size());
        }
    }
    names_.clear();
    return deciding.write(write);
}

} // namespace varnwick
