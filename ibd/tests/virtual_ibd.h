#pragma once
// An IBD that lives in the test: its bytes made on demand, so that a file can
// present any size, and each write noted instead of made; it can be told to
// fail its writes from some write on, as a disk or a lock would.
#include "ibd/ibd_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varnwick::testing {

struct NotedWrite {
    std::uint64_t offset;
    std::string bytes;
    bool operator==(const NotedWrite&) const = default;
};

class VirtualIbd {
public:
    // Fills `size` bytes from `offset` on; never asked past `file_size`.
    using Fill = std::function<void(std::uint64_t offset, char* into, std::size_t size)>;

    VirtualIbd(std::uint64_t file_size, Fill fill)
        : shared_(std::make_shared<Shared>(Shared{file_size, std::move(fill), {}})) {}

    // A file of these bytes.
    explicit VirtualIbd(const std::string& bytes)
        : VirtualIbd(bytes.size(), [bytes](std::uint64_t offset, char* into, std::size_t size) {
              std::copy_n(bytes.data() + offset, size, into);
          }) {}

    // The walk's opener: every file it opens is this one.
    OpenIbdFile opener() const {
        return [shared = shared_](const std::string&, const char*) {
            return std::make_unique<File>(shared);
        };
    }

    const std::vector<NotedWrite>& writes() const { return shared_->writes; }
    // The writes after the first `taken` fail; the file still opens for
    // writing.
    void fail_writes_after(std::size_t taken) { shared_->writes_taken = taken; }

private:
    struct Shared {
        std::uint64_t size;
        Fill fill;
        std::vector<NotedWrite> writes;
        std::size_t writes_taken = static_cast<std::size_t>(-1);
    };

    class File final : public IbdFile {
    public:
        explicit File(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
        bool is_open() const override { return true; }
        const std::string& reason() const override { return reason_; }
        bool access_denied() const override { return false; }
        std::size_t read(char* into, std::size_t size) override {
            const auto got =
                static_cast<std::size_t>(std::min<std::uint64_t>(size, shared_->size - position_));
            shared_->fill(position_, into, got);
            position_ += got;
            return got;
        }
        bool failed() const override { return false; }
        bool write_at(std::uint64_t offset, std::string_view bytes) override {
            if (shared_->writes.size() >= shared_->writes_taken) {
                reason_ = "the disk refused the write";
                return false;
            }
            shared_->writes.push_back({offset, std::string(bytes)});
            return true;
        }

    private:
        std::shared_ptr<Shared> shared_;
        std::uint64_t position_ = 0;
        std::string reason_;
    };

    std::shared_ptr<Shared> shared_;
};

} // namespace varnwick::testing
