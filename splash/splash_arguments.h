#pragma once
// The five texts that `show` takes off the installer's stack.
#include "splash/text_stack.h"

#include <cstddef>
#include <string>

namespace brightmoth {

inline constexpr std::size_t number_buffer_size = 64;
inline constexpr std::size_t file_name_buffer_size = 260;

struct SplashArguments {
    std::string delay;
    std::string fade_in;
    std::string fade_out;
    std::string key_colour;
    std::string picture_file;
};

// Pops the display time, fade-in, fade-out, key colour and picture file name,
// in that order. An argument missing from the stack is an empty text; a text
// longer than its buffer (63 characters for a number, 259 for the file name)
// is cut.
SplashArguments pop_splash_arguments(const TextStack& stack);

} // namespace brightmoth
