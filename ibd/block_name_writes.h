#pragma once
// The name writes of one block of an IBD's table, gathered while the walk
// visits its records and then made in two writes instead of one or two per
// name. A name's meaning changes through one byte: the byte that replaces the
// terminating zero when the suffix goes on, the new zero when it goes off.
// The first write carries only bytes that lie behind a current terminating
// zero, where no name shows them; the second carries the deciding bytes, each
// in front of the bytes of its own name that only it hides. A write cut short
// leaves its bytes from the front, so no cut of either leaves a torn name.
#include <cstddef>
#include <functional>
#include <vector>

namespace varnwick {

class BlockNameWrites {
public:
    // Writes `size` bytes of the block from `from`; false when that failed.
    using Write = std::function<bool(std::size_t from, std::size_t size)>;

    // "suffix on" for the name field at `field` (in the block) that holds a
    // base of `base_size` bytes (at most 52) in the plain form.
    void suffix_on(std::size_t field, std::size_t base_size);
    // "suffix off" for the name field at `field` that holds a base of
    // `base_size` bytes in the suffixed form.
    void suffix_off(std::size_t field, std::size_t base_size);
    bool empty() const { return names_.empty(); }

    // Puts the gathered changes into `block` and into the file through
    // `write`, at most two writes, and forgets them. Stops at a failed write.
    bool make(char* block, const Write& write);

private:
    struct Name {
        std::size_t field;
        std::size_t base_size;
        bool suffix_on;
    };
    std::vector<Name> names_; // in table order
};

} // namespace varnwick
