/*
 * Validates an address, then hands it to the xdg-open found on the PATH in a detached process.
 * OpenURL ties the steps together: IsWebAddress filters, RunOpener looks up the opener and
 * launches it, and a failed launch ends in a log line. RunOpener itself does not check its
 * argument, which lets the share sheet pass a folder.
 */
#include "engine/platform/UrlLauncher.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Only text is folded to lower case, so prefix must already be lower case; the folding is ASCII
// only and ignores the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool UrlLauncher::IsWebAddress(std::string_view address) {
    std::size_t rest = 0;
    if (StartsWithNoCase(address, "https://"))
        rest = 8;
    else if (StartsWithNoCase(address, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (rest >= address.size() || address[rest] == '/' || address[rest] == '?' ||
        address[rest] == '#')
        return false;
    for (char c : address) {
        // Without the unsigned cast, UTF-8 bytes above 0x7F could be negative where char is
        // signed, and would be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string UrlLauncher::FindOpener() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string all = path;
    std::size_t start = 0;
    // For "/a:/b" the passes start at 0 and 3, then start becomes 6, past the size of 5, and the
    // loop ends.
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        // Empty and relative entries are skipped, so the opener is never picked up from the
        // current directory.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/xdg-open";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool UrlLauncher::RunOpener(const std::string& argument) {
    const std::string opener = FindOpener();
    const char* display = std::getenv("DISPLAY");
    if (opener.empty() || !display || !*display) return false;
    // Fork twice so the opener is adopted by init and never lingers as a zombie of the game.
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The middle process exits at once, its code telling the parent whether the second fork
        // worked. Both use _exit so that the game's exit handlers and buffered output do not run
        // again in a copy.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            char* const argv[] = {const_cast<char*>(opener.c_str()),
                                  const_cast<char*>(argument.c_str()), nullptr};
            ::execv(opener.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // True means the second process was forked; how xdg-open itself fared is not known here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {
bool logOnly = false;
}

void UrlLauncher::SetLogOnly(bool value) {
    logOnly = value;
}

UrlLauncher::Result UrlLauncher::OpenURL(const std::string& address) {
    if (!IsWebAddress(address)) {
        // Not echoed: it may hold anything, control characters included.
        Log::Warning("an address that is not http or https was not opened");
        return Result::Refused;
    }
    if (logOnly || !RunOpener(address)) {
        Log::Info("open in a browser: %s", address.c_str());
        return Result::Logged;
    }
    Log::Info("opened %s", address.c_str());
    return Result::Opened;
}

}  // namespace engine
