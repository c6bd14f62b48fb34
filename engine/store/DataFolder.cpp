/*
 * Works out the data folder afresh on each request and creates it before handing it back. An
 * override wins if one is set, then an absolute XDG data home, then the user's home folder. The
 * override is the only state kept here and has no lock, so it must be set before other threads ask
 * for a path.
 */
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path& Override() {
    static fs::path path;
    return path;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a bare service environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, and 16384 bytes are used then.
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with `found` null.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return fs::current_path();
}

fs::path DefaultFolder() {
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "swellbound";
    }
    return HomeFolder() / ".local" / "share" / "swellbound";
}

}  // namespace

fs::path DataFolder::Path() {
    fs::path folder = Override().empty() ? DefaultFolder() : Override();
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

void DataFolder::SetOverride(const fs::path& path) {
    Override() = path;
}

fs::path DataFolder::DefaultStorePath() {
    return Path() / "settings.sqlite3";
}

}  // namespace engine
