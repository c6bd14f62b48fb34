/*
 * Reads the lessons' record field by field, giving each number the range it must lie in, and
 * returns the filled settings. The defaults in the struct do not stand in for fields left out of
 * the data, because a missing field is an error. A new setting therefore needs a member, a read
 * here and an entry in the data.
 */
#include "game/tutorial/TutorialSettings.h"

#include "engine/data/DataFile.h"

namespace game {

TutorialSettings LoadTutorialSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "TutorialOverlay", [](engine::DataFile& file) {
        engine::RecordReader r = file.Record();
        TutorialSettings s;
        s.ForceTutorial = r.Bool("ForceTutorial");
        s.TapLookahead = r.Float("TapLookahead", 0.0f, 200.0f);
        s.HintLookahead = r.Float("HintLookahead", 0.0f, 200.0f);
        s.DiveLookahead = r.Float("DiveLookahead", 0.0f, 200.0f);
        s.DiveFishMinX = r.Float("DiveFishMinX", -500.0f, 500.0f);
        s.DiveFishMaxX = r.Float("DiveFishMaxX", -500.0f, 500.0f);
        // Neither range can tell that the two are swapped, so they are compared once both are
        // read. Equal bounds pass and narrow the band to a single x; a minimum of 10 with a
        // maximum of 5 fails.
        if (s.DiveFishMaxX < s.DiveFishMinX)
            r.Fail("DiveFishMaxX", "must not be below DiveFishMinX");
        // A signed height, so below the surface is negative: -2 means two units under it.
        // JumpMaxDepth further down is a distance instead and cannot be negative.
        s.DiveDepth = r.Float("DiveDepth", -100.0f, 100.0f);
        s.PassGlideDuration = r.Float("PassGlideDuration", 0.0f, 60.0f);
        s.TapCompleteVelocity = r.Float("TapCompleteVelocity", 0.0f, 1000.0f);
        s.TapCompleteCount = r.Int("TapCompleteCount", 0, 100);
        s.JumpCompleteCount = r.Int("JumpCompleteCount", 1, 100);
        s.JumpVelocity = r.Float("JumpVelocity", 0.0f, 1000.0f);
        // The bomb schedule waits this long between practice bombs.
        s.BombInterval = r.Float("BombInterval", 0.1f, 600.0f);
        s.MaxRiseTutorials = r.Int("MaxRiseTutorials", 1, 100);
        s.MinLessonWaveHeight = r.Float("MinLessonWaveHeight", 0.0f, 100.0f);
        s.SlideWaveDistance = r.Float("SlideWaveDistance", 0.0f, 200.0f);
        s.JumpMaxDepth = r.Float("JumpMaxDepth", 0.0f, 100.0f);
        s.SwipeDistance = r.Float("SwipeDistance", 1.0f, 1000.0f);
        s.WaveIndicatorKey = r.String("WaveIndicatorKey");
        if (s.WaveIndicatorKey.empty()) r.Fail("WaveIndicatorKey", "must not be empty");
        // The trail steps by it: zero would never reach its end.
        s.WaveIndicatorSize = r.Float("WaveIndicatorSize", 0.1f, 50.0f);
        s.WaveIndicatorDuration = r.Float("WaveIndicatorDuration", 0.0f, 10.0f);
        s.WaveIndicatorFadeDuration = r.Float("WaveIndicatorFadeDuration", 0.0f, 10.0f);
        // Zero is allowed and means that no dots are made ahead of time.
        s.WaveIndicatorPrewarm = r.Int("WaveIndicatorPrewarm", 0, 512);
        s.WaveIndicatorDiameter = r.Float("WaveIndicatorDiameter", 0.01f, 10.0f);
        s.WaveIndicatorColor = r.Color("WaveIndicatorColor");
        s.TutorialTextDuration = r.Float("TutorialTextDuration", 0.0f, 60.0f);
        return s;
    });
}

}  // namespace game
