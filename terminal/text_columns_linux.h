#pragma once
// Text in UTF-8 cut or padded to a number of terminal columns, characters
// that take two columns (East Asian, emoji) counted as two.
#include <string>
#include <string_view>

namespace varnwick::terminal {

// `text` (UTF-8) as wide characters that fill exactly `columns` columns:
// cut where it is longer (the last column then shows "…"), padded with
// blanks where shorter. A byte that is no UTF-8 shows as "?".
std::wstring fit_to_columns(std::string_view text, int columns);

} // namespace varnwick::terminal
