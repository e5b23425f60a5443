/*
 * Pops the splash's texts through fixed-size buffers into strings.
 */
#include "splash/splash_arguments.h"

#include <array>

namespace brightmoth {

namespace {

template <std::size_t size> std::string pop_text(const TextStack& stack) {
    // Zeroed, so that it reads as an empty text if nothing is written to it.
    std::array<char, size> buffer{};
    stack_pop(stack, buffer);
    return buffer.data();
}

} // namespace

SplashArguments pop_splash_arguments(const TextStack& stack) {
    SplashArguments arguments;
    // The order of these pops alone decides which text lands in which field.
    arguments.delay = pop_text<number_buffer_size>(stack);
    arguments.fade_in = pop_text<number_buffer_size>(stack);
    arguments.fade_out = pop_text<number_buffer_size>(stack);
    arguments.key_colour = pop_text<number_buffer_size>(stack);
    arguments.picture_file = pop_text<file_name_buffer_size>(stack);
    return arguments;
}

} // namespace brightmoth
