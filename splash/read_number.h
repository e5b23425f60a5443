#pragma once
// Numbers in the texts the installer passes: hexadecimal after "0x", octal
// after a leading "0", decimal otherwise.
#include <cstdint>
#include <string_view>

namespace brightmoth {

// Reads the number at the start of `text`; characters after it are ignored, a
// text without digits gives 0, and the arithmetic wraps at 32 bits.
std::int32_t read_number(std::string_view text);

} // namespace brightmoth
