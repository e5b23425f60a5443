#pragma once
// Names in the code page 1252 as Wine hands them to varnwick.exe, and back:
// Wine decodes a Linux name from UTF-8 and converts it to the program's code
// page with the platform's best-fit table, and a name that the program opens
// goes the other way, with no best fit.
#include <string>
#include <string_view>

namespace varnwick {

// `utf8` decoded as Wine decodes a Linux file name (each ill-formed run of
// bytes gives one U+FFFD, runs cut as Wine cuts them), then each UTF-16 unit
// to one byte: itself in 1252, else its best fit ("Ω" gives "O"), else '?'.
// So a character beyond U+FFFF gives "??". ASCII stays as it is.
std::string utf8_to_1252_as_wine(std::string_view utf8);

// The UTF-8 text of 1252 bytes, each byte one character; the five bytes that
// 1252 leaves undefined stand for the control characters of their value.
std::string code_page_1252_to_utf8(std::string_view text);

// Well-formed UTF-8: no overlong forms, surrogates or code points past
// U+10FFFF, and no sequence cut short.
bool is_utf8(std::string_view bytes);

// Whether `bytes` hold a byte beyond ASCII.
bool holds_non_ascii(std::string_view bytes);

} // namespace varnwick
