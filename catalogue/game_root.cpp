/*
 * Cuts at the first NUL; without one, npos keeps everything.
 */
#include "catalogue/game_root.h"

namespace varnwick {

std::string setting_text(std::string_view value_bytes) {
    return std::string(value_bytes.substr(0, value_bytes.find('\0')));
}

} // namespace varnwick
