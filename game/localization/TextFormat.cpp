/*
 * Finds and fills {n} placeholders. One parser serves both filling and checking, so a text that
 * passes PlaceholderProblem is read the same way when it is filled.
 */
#include "game/localization/TextFormat.h"

#include <vector>

namespace game {

namespace {

// The index of the placeholder that starts at format[at] ("{12}" gives 12), or -1; `length` is
// set to the placeholder's length.
int PlaceholderAt(std::string_view format, std::size_t at, std::size_t& length) {
    if (format[at] != '{') return -1;
    std::size_t i = at + 1;
    int index = 0;
    // The limit keeps index from overflowing: "{12345}" stops at 1234, finds '5' instead of '}'
    // and is treated as plain text.
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && index < 1000)
        index = index * 10 + (format[i++] - '0');
    // Rejects "{}", an unclosed brace and anything else but digits between the braces.
    if (i == at + 1 || i >= format.size() || format[i] != '}') return -1;
    length = i + 1 - at;
    return index;
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size() + 16);
    FormatTextInto(out, format, args);
    return out;
}

void FormatTextInto(std::string& out, std::string_view format,
                    std::initializer_list<std::string_view> args) {
    // Neither format nor args may view into out, since its text is dropped here.
    out.clear();
    for (std::size_t i = 0; i < format.size();) {
        std::size_t length = 0;
        const int index = PlaceholderAt(format, i, length);
        if (index >= 0 && static_cast<std::size_t>(index) < args.size()) {
            // Inserted text is not scanned again, so an argument that contains "{0}" appears as
            // written.
            out += *(args.begin() + index);
            i += length;
        } else {
            out += format[i++];
        }
    }
}

std::string PlaceholderProblem(std::string_view format, int count) {
    // count must not be negative, as it becomes the size of the vector.
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (std::size_t i = 0; i < format.size(); ++i) {
        std::size_t length = 0;
        const int index = PlaceholderAt(format, i, length);
        if (index < 0) continue;
        if (index >= count) return "uses {" + std::to_string(index) + "}";
        seen[static_cast<std::size_t>(index)] = true;
    }
    for (int i = 0; i < count; ++i)
        if (!seen[static_cast<std::size_t>(i)]) return "lacks {" + std::to_string(i) + "}";
    return {};
}

}  // namespace game
