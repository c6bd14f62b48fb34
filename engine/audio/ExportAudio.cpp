/*
 * Prepares the folder, then checks and writes the clips one after another. The first bad name or
 * failed write ends the export, and files written before it stay on disk.
 */
#include "engine/audio/ExportAudio.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/WavFile.h"

namespace engine {

namespace {

// Clip names become file names: only plain characters, so a name can never reach outside `dir`.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

}  // namespace

bool ExportAudio(const AudioClipLibrary& clips, const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "--export-audio needs a folder name";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The short circuit preserves the error from create_directories for the message; a clear ec
    // means that the path exists but is no folder.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "cannot create folder " + dir + ": " + (ec ? ec.message() : "a file is in the way");
        return false;
    }
    for (const auto& clip : clips.Clips()) {
        // Names are refused, not altered: "step_01" passes, "step.01" fails on the dot.
        if (!SafeName(clip->Name())) {
            error = "clip name not usable as a file name: " + clip->Name();
            return false;
        }
        std::string path = (std::filesystem::path(dir) / (clip->Name() + ".wav")).string();
        if (!WavFile::Write(*clip, path, error)) return false;
    }
    return true;
}

}  // namespace engine
