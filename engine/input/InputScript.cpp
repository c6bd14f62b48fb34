/*
 * Converts between script text and InputAction lists. Load reads a whole file and hands it to
 * Parse, which works line by line: strip the comment, read the time, look up the action, then read
 * a position or a key name depending on the kind. The first bad line ends the parse with an empty
 * list and a message naming the line. WriteLine produces the same format and shares the kind table
 * with the parser, so written action words read back as the same kind.
 */
#include "engine/input/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/OutputPath.h"
#include "engine/input/KeyNames.h"

namespace engine {

namespace {

// Counting '\r' as a space lets files with CRLF line ends parse, since lines are split at '\n'
// only.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the next whitespace-separated token.
std::string_view NextToken(std::string_view& rest) {
    rest = Trim(rest);
    std::size_t n = 0;
    while (n < rest.size() && !IsSpace(rest[n])) ++n;
    std::string_view token = rest.substr(0, n);
    rest.remove_prefix(n);
    // Trimming on both sides of the split leaves `rest` empty exactly when nothing but spaces
    // remains, which Parse tests for.
    rest = Trim(rest);
    return token;
}

bool ParseNumber(std::string_view token, double& out) {
    // strtod needs a terminated string and a view need not be one, so the token is copied; 63
    // characters plus the terminator fill the buffer.
    if (token.empty() || token.size() > 63) return false;
    char buf[64];
    std::memcpy(buf, token.data(), token.size());
    buf[token.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(buf, &end);
    // The end check rejects trailing text such as "1.5x", ERANGE rejects values outside the range
    // of a double, and isfinite rejects "inf" and "nan", which strtod accepts.
    if (end != buf + token.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Script text echoed in a message: control bytes escaped, long text cut.
std::string Shown(std::string_view text) {
    return OutputPath::Shown(std::string(text), 40);
}

struct KindName {
    const char* text;
    InputAction::Kind kind;
};
constexpr KindName kKinds[] = {
    {"down", InputAction::Kind::Down},       {"move", InputAction::Kind::Move},
    {"up", InputAction::Kind::Up},           {"key", InputAction::Kind::Key},
    {"keydown", InputAction::Kind::KeyDown}, {"keyup", InputAction::Kind::KeyUp},
};

}  // namespace

const char* InputScript::KindName(InputAction::Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.text;
    return "?";
}

bool InputScript::Parse(std::string_view text, std::string_view sourceName, InputScript& out,
                        std::string& error) {
    out._actions.clear();
    int lineNo = 0;
    double previousTime = 0.0;
    // Returns false so that Parse can report and leave in one statement; clearing the list means a
    // failed parse never leaves half a script.
    auto fail = [&](const std::string& what) {
        std::ostringstream s;
        s << sourceName << ":" << lineNo << ": " << what;
        error = s.str();
        out._actions.clear();
        return false;
    };

    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        // Without a final newline nl is npos, and substr then takes all that is left.
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;

        std::size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        InputAction a;
        a.line = lineNo;
        // For "1.5 keydown Left Shift" the time token is "1.5", the action token "keydown", and
        // `rest` keeps "Left Shift", which is stored as "left shift".
        std::string_view rest = line;
        std::string_view timeToken = NextToken(rest);
        double t = 0.0;
        if (!ParseNumber(timeToken, t) || t < 0.0)
            return fail("time '" + Shown(timeToken) + "' is not a number of seconds >= 0");
        // Equal times are accepted, so several actions can share a frame; they keep their order in
        // the file.
        if (t < previousTime)
            return fail("time " + Shown(timeToken) + " is earlier than the line before");
        a.time = t;

        std::string_view action = NextToken(rest);
        bool known = false;
        for (const auto& k : kKinds)
            if (action == k.text) {
                a.kind = k.kind;
                known = true;
            }
        if (!known) {
            if (action.empty()) return fail("missing action after the time");
            return fail("unknown action '" + Shown(action) +
                        "' (expected down, move, up, key, keydown or keyup)");
        }

        if (a.IsPointer()) {
            std::string_view xs = NextToken(rest);
            std::string_view ys = NextToken(rest);
            double x = 0.0, y = 0.0;
            if (xs.empty() || ys.empty())
                return fail(std::string(action) + " needs a position: X Y in pixels");
            // A pixel position must also fit a float, or it would reach the game as infinity.
            if (!ParseNumber(xs, x) || !std::isfinite(static_cast<float>(x)))
                return fail("X '" + Shown(xs) + "' is not a number of pixels");
            if (!ParseNumber(ys, y) || !std::isfinite(static_cast<float>(y)))
                return fail("Y '" + Shown(ys) + "' is not a number of pixels");
            if (!rest.empty())
                return fail("unexpected text after the position: '" + Shown(rest) + "'");
            a.x = static_cast<float>(x);
            a.y = static_cast<float>(y);
        } else {
            // The key name is the rest of the line ("left shift" has a space in it).
            std::string_view name = Trim(rest);
            if (name.empty()) return fail(std::string(action) + " needs a key name");
            if (name.size() > static_cast<std::size_t>(InputAction::kMaxNameLength))
                return fail("key name '" + Shown(name) + "' is too long");
            for (std::size_t i = 0; i < name.size(); ++i) {
                char c = name[i];
                a.name[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            }
            // The length check above leaves room for this byte: 23 characters at most in an array
            // of 24.
            a.name[name.size()] = '\0';
            if (!KeyNames::Known(a.name))
                return fail("unknown key name '" + Shown(name) +
                            "' (key names are as the window reports them: a, space, escape, "
                            "left shift, f1)");
        }
        previousTime = t;
        out._actions.push_back(a);
    }
    error.clear();
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": the input script is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the input script: " + std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    // An empty file sets the fail bit on `all`, not on `in`, so it parses as a script with no
    // actions.
    all << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the input script";
        return false;
    }
    return Parse(all.str(), path, out, error);
}

void InputScript::WriteLine(std::FILE* file, const InputAction& a) {
    // Nine significant digits restore a float exactly, while times are rounded to the microsecond,
    // which the player allows for.
    if (a.IsPointer())
        std::fprintf(file, "%.6f %s %.9g %.9g\n", a.time, KindName(a.kind),
                     static_cast<double>(a.x), static_cast<double>(a.y));
    else
        std::fprintf(file, "%.6f %s %s\n", a.time, KindName(a.kind), a.name);
}

}  // namespace engine
