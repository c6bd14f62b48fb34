// Checks on files the program writes, so that nothing it should not touch is ever replaced.
#pragma once

#include <string>

namespace engine {

class OutputPath {
public:
    // Why `path` cannot take a file written whole and renamed over it (a folder that is missing
    // or not writable, or a target that is a folder, device or FIFO); empty when it can.
    static std::string ReplaceProblem(const std::string& path);
    // Why `path` cannot be opened for streamed writing (missing or read-only folder, a folder
    // in its place); empty when it can. Devices such as /dev/null are allowed.
    static std::string StreamProblem(const std::string& path);
    // Renames the finished `temporary` over `target` unless the target is not a regular file;
    // the temporary is removed on failure. False with `error` set to one line.
    static bool Replace(const std::string& temporary, const std::string& target,
                        std::string& error);
    // True when both name the same file, through links or different spellings.
    static bool Same(const std::string& a, const std::string& b);
    // `text` fit for a one-line message: control bytes escaped, cut after `maxLength` bytes.
    static std::string Shown(const std::string& text, std::size_t maxLength = 80);
};

}  // namespace engine
