#pragma once
// The loop of every operation over the IBDs: the files in list order, a yield
// before each, its progress after each.
#include "core/operation_host.h"
#include "ibd/operation_report.h"

#include <functional>
#include <string>
#include <vector>

namespace varnwick {

// Runs `work` on each IBD, then `show_progress(i, n)`. With OnFileFailure::stop
// the pass ends at the first IBD that adds a failure to the report, before its
// progress; with carry_on it goes on with the next one.
void for_each_ibd(const std::vector<std::string>& ibd_files, OperationHost& host,
                  OperationReport& report, OnFileFailure on_failure,
                  const std::function<void(const std::string& path)>& work,
                  const std::function<void(int i, int n)>& show_progress);

// After IBD i of n: the main bar while the main window is visible, else the
// progress window's bar from window_start over window_span pixels.
void show_ibd_progress(OperationHost& host, int i, int n, double window_start, double window_span);

} // namespace varnwick
