/*
 * Builds an ActionSettings from the one record in the ActionManager data file, giving each number
 * the range it must lie in. The fields are read in sequence into a local copy that is returned
 * only once all have been accepted, so a failed read never yields half-filled settings.
 */
#include "game/player/ActionSettings.h"

#include "engine/data/DataFile.h"

namespace game {

ActionSettings LoadActionSettings(const std::filesystem::path& folder) {
    constexpr float kFar = 1000.0f;
    return engine::DataFile::Read(folder, "ActionManager", [&](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        ActionSettings s;
        s.Log = r.Bool("Log");
        // At most 0, so a sink always needs the raft below the wave's surface.
        s.SinkDepth = r.Float("SinkDepth", -kFar, 0.0f);
        s.SinkOffsetHeight = r.Float("SinkOffsetHeight", 0.0f, kFar);
        // Must be read before DiveEndDepth, whose lower limit it is: a value of -2 allows end
        // depths from -2 to 0.
        s.DiveDepth = r.Float("DiveDepth", -kFar, 0.0f);
        // A dive ends above its end depth: an end depth below the start depth would end every dive
        // in the step it starts.
        s.DiveEndDepth = r.Float("DiveEndDepth", s.DiveDepth, 0.0f);
        s.MinDiveDuration = r.Float("MinDiveDuration", 0.0f, 60.0f);
        s.MinGlideDuration = r.Float("MinGlideDuration", 0.0f, 60.0f);
        s.DiveDistanceFactor = r.Float("DiveDistanceFactor", 0.0f, kFar);
        s.DiveDepthFactor = r.Float("DiveDepthFactor", 0.0f, kFar);
        s.GlideDistanceFactor = r.Float("GlideDistanceFactor", 0.0f, kFar);
        s.GlideDurationFactor = r.Float("GlideDurationFactor", 0.0f, kFar);
        s.JumpDistanceFactor = r.Float("JumpDistanceFactor", 0.0f, kFar);
        s.JumpHeightFactor = r.Float("JumpHeightFactor", 0.0f, kFar);
        s.JumpClearanceFactor = r.Float("JumpClearanceFactor", 0.0f, kFar);
        // Kept above 0, since with no interval a chain would already be over at the next expiry
        // test.
        s.MaxChainInterval = r.Float("MaxChainInterval", 0.1f, 60.0f);
        s.GlideLinkWaveInterval = r.Float("GlideLinkWaveInterval", 0.0f, 60.0f);
        // Compared with an absolute difference of angles, so a negative limit could never be met.
        s.GlideLinkWaveAngle = r.Float("GlideLinkWaveAngle", 0.0f, 180.0f);
        s.DropLinkWaveInterval = r.Float("DropLinkWaveInterval", 0.0f, 60.0f);
        s.DropLinkWaveAngle = r.Float("DropLinkWaveAngle", 0.0f, 180.0f);
        s.DiveLinkWaveInterval = r.Float("DiveLinkWaveInterval", 0.0f, 60.0f);
        s.DiveLinkWaveAngle = r.Float("DiveLinkWaveAngle", 0.0f, 180.0f);
        s.MinHeightWaveLink = r.Float("MinHeightWaveLink", 0.0f, kFar);
        return s;
    });
}

}  // namespace game
