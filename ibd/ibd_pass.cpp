#include "ibd/ibd_pass.h"

namespace varnwick {

void for_each_ibd(const std::vector<std::string>& ibd_files, OperationHost& host,
                  OperationReport& report, OnFileFailure on_failure,
                  const std::function<void(const std::string& path)>& work,
                  const std::function<void(int i, int n)>& show_progress) {
    const int n = static_cast<int>(ibd_files.size());
    for (int i = 0; i < n; ++i) {
        host.yield();
        const std::size_t failures_before = report.failures.size();
        work(ibd_files[static_cast<std::size_t>(i)]);
        if (on_failure == OnFileFailure::stop && report.failures.size() > failures_before) {
            return;
        }
        show_progress(i, n);
    }
}

} // namespace varnwick
