// Names of the mixer's exposed parameters and the levels the game sets them to, in decibels.
#pragma once

namespace game::Constants::Sound {

inline constexpr const char* WorldVolume = "WorldVolume";
inline constexpr const char* UIVolume = "UIVolume";
inline constexpr const char* MusicVolume = "MusicVolume";
inline constexpr const char* WorldLowpassCutoffFrequency = "WorldLowpassCutoffFrequency";
inline constexpr float MuteVolume = -80.0f;
inline constexpr float DefaultVolume = 0.0f;
inline constexpr float DefaultMusicVolume = -8.0f;
inline constexpr float FadedMusicVolume = -48.0f;

}  // namespace game::Constants::Sound
