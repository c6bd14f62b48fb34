/*
 * Tells whether an output file name can be used and puts a finished file in place. The problem
 * checks return a reason as text, empty when no obstacle was found. Replace expects the output in
 * a temporary file and renames it over the target, while StreamProblem suits output written
 * straight to the named path, so the two look at different permissions.
 */
#include "engine/core/OutputPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string FolderProblem(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as out.wav has no parent part and means the current folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status)) return "its folder " + folder.string() + " does not exist";
    if (!fs::is_directory(status)) return folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0)
        return "its folder " + folder.string() + " cannot be written (" + std::strerror(errno) +
               ")";
    return {};
}

const char* KindOf(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

}  // namespace

// The target's own write permission is not looked at, since renaming over a file depends on its
// folder.
std::string OutputPath::ReplaceProblem(const std::string& path) {
    if (path.empty()) return "the file name is empty";
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "it is " + std::string(KindOf(status)) + ", not a regular file";
    return FolderProblem(path);
}

// Accepts an existing FIFO or device, unlike ReplaceProblem. An existing regular file must itself
// be writable; a missing one needs a writable folder.
std::string OutputPath::StreamProblem(const std::string& path) {
    if (path.empty()) return "the file name is empty";
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) return "it is a folder";
    if (fs::exists(status)) {
        if (fs::is_regular_file(status) && ::access(path.c_str(), W_OK) != 0)
            return std::strerror(errno);
        return {};
    }
    return FolderProblem(path);
}

bool OutputPath::Replace(const std::string& temporary, const std::string& target,
                         std::string& error) {
    // Checked again at the last moment: the target may have changed since the run started.
    std::string problem = ReplaceProblem(target);
    // The rename swaps the file in one step, so a reader sees the old or the new one; both paths
    // must be on one file system.
    if (problem.empty() && std::rename(temporary.c_str(), target.c_str()) != 0)
        problem = std::strerror(errno);
    if (problem.empty()) return true;
    // On failure the temporary file is deleted, so the caller cannot retry with it.
    std::remove(temporary.c_str());
    error = "cannot write " + target + ": " + problem;
    return false;
}

bool OutputPath::Same(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // Also true for one file reached by two names, such as a link.
    if (fs::equivalent(a, b, ec)) return true;
    // Files not made yet are compared by where they would be made.
    std::error_code ea, eb;
    // Resolves the part that exists and tidies the rest, so new.wav and ./new.wav match.
    fs::path ca = fs::weakly_canonical(fs::absolute(a, ea), ea).lexically_normal();
    fs::path cb = fs::weakly_canonical(fs::absolute(b, eb), eb).lexically_normal();
    return !ea && !eb && ca == cb;
}

// Makes control characters visible and shortens the text. The length is tested before each byte is
// added, so with maxLength 3 abcd gives abc..., and a last escape may go past the limit.
std::string OutputPath::Shown(const std::string& text, std::size_t maxLength) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (shown.size() >= maxLength) {
            shown += "...";
            break;
        }
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            shown += buf;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

}  // namespace engine
