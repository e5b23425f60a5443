#include "ibd/dry_run_file.h"

#include "ibd/binary_file.h"

#include <cstring>
#include <string_view>

namespace varnwick {

namespace {

// Writes nothing: it has no file to write to.
class UnwrittenFile final : public IbdFile {
public:
    explicit UnwrittenFile(const IbdFile& probe)
        : open_(probe.is_open()), reason_(probe.reason()), access_denied_(probe.access_denied()) {}

    bool is_open() const override { return open_; }
    const std::string& reason() const override { return reason_; }
    bool access_denied() const override { return access_denied_; }
    // The walk reads through its own "rb" file; this one is only written to.
    std::size_t read(char*, std::size_t) override { return 0; }
    bool failed() const override { return !open_; }
    bool write_at(std::uint64_t, std::string_view) override { return open_; }

private:
    bool open_;
    std::string reason_;
    bool access_denied_;
};

} // namespace

std::unique_ptr<IbdFile> open_dry_run_file(const std::string& path, const char* mode) {
    if (std::strchr(mode, '+') == nullptr) {
        return open_binary_file(path, mode);
    }
    // The real run's own refusals, from the same opening; the probe is closed
    // at the end of this statement, before the walk writes anything.
    return std::make_unique<UnwrittenFile>(BinaryFile(path, mode));
}

} // namespace varnwick
