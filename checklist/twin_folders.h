#pragma once
// What tells twins apart where the checklist shows them: the folder each lies in.
#include "core/state.h"

#include <string_view>
#include <vector>

namespace varnwick {

// For each entry of custom_dds, in order: the last part of its folder
// ("english", "french", "Bitmaps") when the entry has a twin (ibd/twins.h),
// else empty, so that entries without a twin are shown as they are. Views
// of the entries' folders.
std::vector<std::string_view> twin_folders(const std::vector<CustomTexture>& custom_dds);

} // namespace varnwick
