#pragma once
// The text that scrolls through the main window's caption.
#include <cstddef>
#include <optional>
#include <string>

namespace varnwick {

std::string initial_marquee_text();
std::string refill_marquee_text(std::size_t custom_count);

// One tick of the marquee: the caption to set, or nothing on a refill tick.
std::optional<std::string> marquee_step(std::string& marquee_text, std::size_t custom_count);

} // namespace varnwick
