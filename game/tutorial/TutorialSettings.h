// The designer record of the first runs' lessons (data/TutorialOverlay.json): where the lessons
// look, what completes them, what the spawners read, and the look of the wave trail.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Color.h"

namespace game {

struct TutorialSettings {
    // Forget every lesson learned when the scene starts (a development switch).
    bool ForceTutorial = false;
    // World units ahead of the raft at which the lessons watch the sea.
    float TapLookahead = 22.0f;
    float HintLookahead = 14.0f;
    float DiveLookahead = 6.0f;
    // World x band in which fish must swim for the dive lesson.
    float DiveFishMinX = 0.0f;
    float DiveFishMaxX = 30.0f;
    // Height relative to the wave surface below which the raft counts as submerged.
    float DiveDepth = -2.0f;
    // Seconds of glide that complete the glide lesson.
    float PassGlideDuration = 1.0f;
    // Character velocity and number of hinted taps that complete the tap lesson.
    float TapCompleteVelocity = 9.0f;
    int TapCompleteCount = 3;
    int JumpCompleteCount = 2;
    // Read by the wave spawner: above this velocity the launch waves of the lesson come.
    float JumpVelocity = 8.0f;
    // Seconds between the practice bombs.
    float BombInterval = 6.0f;
    int MaxRiseTutorials = 2;
    // Least height of a wave a tap lesson is given on, world units.
    float MinLessonWaveHeight = 3.0f;
    // How far beyond the watched point a crest may be for the slide lesson, world units.
    float SlideWaveDistance = 12.0f;
    // Deepest the raft may be below the surface for the jump lesson, world units.
    float JumpMaxDepth = 4.0f;
    // Screen pixels the held finger must move down to dive.
    float SwipeDistance = 30.0f;
    // Pool key of one dot of the wave trail, horizontal step between dots (world units), fade-in
    // of each dot and fade-out of the trail (seconds of real time).
    std::string WaveIndicatorKey = "WaveIndicator";
    float WaveIndicatorSize = 1.5f;
    float WaveIndicatorDuration = 0.04f;
    float WaveIndicatorFadeDuration = 0.3f;
    // Dots made and parked before the first run: the longest trail the lessons draw.
    int WaveIndicatorPrewarm = 48;
    // Diameter of a dot, world units, and its colour.
    float WaveIndicatorDiameter = 0.45f;
    engine::Color WaveIndicatorColor = engine::Color::White();
    // Seconds of real time an instruction stays before the player's action is awaited.
    float TutorialTextDuration = 1.2f;
};

// Reads data/TutorialOverlay.json from `folder`; throws engine::DataError with one line naming the
// field on a missing, unknown or mistyped field or a value out of range.
TutorialSettings LoadTutorialSettings(const std::filesystem::path& folder);

}  // namespace game
