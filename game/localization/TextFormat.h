// Fills the indexed placeholders ({0}, {1}) of a localized text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// The format with each {i} replaced by args[i]; any other brace text is kept as written.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
// The same into `out` (cleared first), which keeps its room: no allocation once it is big enough.
void FormatTextInto(std::string& out, std::string_view format,
                    std::initializer_list<std::string_view> args);

// Why a format does not fit `count` arguments ("uses {2}", "lacks {1}"), or empty when each of
// {0} .. {count - 1} appears and no other index does.
std::string PlaceholderProblem(std::string_view format, int count);

}  // namespace game
