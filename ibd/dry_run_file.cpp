#include "ibd/dry_run_file.h"

#include "ibd/binary_file.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace varnwick {

namespace {

// Writes nothing to the file: it has none to write to. What it is given goes
// to the run's record of the file's bytes.
class UnwrittenFile final : public IbdFile {
public:
    UnwrittenFile(const IbdFile& probe, DryRunFiles::Written& written)
        : open_(probe.is_open()), reason_(probe.reason()), access_denied_(probe.access_denied()),
          written_(written) {}

    bool is_open() const override { return open_; }
    const std::string& reason() const override { return reason_; }
    bool access_denied() const override { return access_denied_; }
    // The walk reads through its own "rb" file; this one is only written to.
    std::size_t read(char*, std::size_t) override { return 0; }
    bool failed() const override { return !open_; }
    bool write_at(std::uint64_t offset, std::string_view bytes) override {
        if (open_) {
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                written_[offset + i] = bytes[i];
            }
        }
        return open_;
    }

private:
    bool open_;
    std::string reason_;
    bool access_denied_;
    DryRunFiles::Written& written_;
};

// The file as it is, read with the bytes the run has "written" to it.
class WrittenOverFile final : public IbdFile {
public:
    WrittenOverFile(std::unique_ptr<IbdFile> file, const DryRunFiles::Written& written)
        : file_(std::move(file)), written_(written) {}

    bool is_open() const override { return file_->is_open(); }
    const std::string& reason() const override { return file_->reason(); }
    bool access_denied() const override { return file_->access_denied(); }
    std::size_t read(char* into, std::size_t size) override {
        const std::size_t got = file_->read(into, size);
        for (auto at = written_.lower_bound(position_);
             at != written_.end() && at->first < position_ + got; ++at) {
            into[at->first - position_] = at->second;
        }
        position_ += got;
        return got;
    }
    bool failed() const override { return file_->failed(); }
    bool write_at(std::uint64_t, std::string_view) override { return false; }

private:
    std::unique_ptr<IbdFile> file_;
    const DryRunFiles::Written& written_;
    std::uint64_t position_ = 0;
};

} // namespace

std::unique_ptr<IbdFile> DryRunFiles::open(const std::string& path, const char* mode) {
    if (std::strchr(mode, '+') == nullptr) {
        auto file = open_binary_file(path, mode);
        const auto written = written_.find(path);
        if (written == written_.end()) {
            return file;
        }
        return std::make_unique<WrittenOverFile>(std::move(file), written->second);
    }
    // The real run's own refusals, from the same opening; the probe is closed
    // at the end of this statement, before the walk writes anything.
    return std::make_unique<UnwrittenFile>(BinaryFile(path, mode), written_[path]);
}

} // namespace varnwick
