// Writes every clip of a library into a folder as 16-bit 48 kHz WAV files named after the clips.
#pragma once

#include <string>

namespace engine {

class AudioClipLibrary;

// Creates `dir` when missing. False with `error` set (one line) on the first failure.
bool ExportAudio(const AudioClipLibrary& clips, const std::string& dir, std::string& error);

}  // namespace engine
