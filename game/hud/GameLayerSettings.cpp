/*
 * Reads the GameLayer data file into a GameLayerSettings, field by field, each number with the
 * range it must lie in. Every field of the struct is read, so a loaded result never mixes values
 * from the file with the defaults in the header.
 */
#include "game/hud/GameLayerSettings.h"

#include "engine/data/DataFile.h"

namespace game {

namespace {

engine::Vector2 ReadVector2(const engine::RecordReader& r, const char* name) {
    const std::vector<float> v = r.FloatArray(name, -4000.0f, 4000.0f);
    // Must come before the indexing: Fail throws, and without that an array of one number would be
    // read past its end.
    if (v.size() != 2) r.Fail(name, "needs two numbers, x and y");
    return {v[0], v[1]};
}

}  // namespace

GameLayerSettings LoadGameLayerSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "GameLayer", [](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        GameLayerSettings s;
        s.ChainPosition = ReadVector2(r, "ChainPosition");
        s.ChainOffset = ReadVector2(r, "ChainOffset");
        s.AnimateInChainOffset = ReadVector2(r, "AnimateInChainOffset");
        s.MaxVisibleChains = r.Int("MaxVisibleChains", 1, 20);
        // Slide and fade times start at 0.01 rather than 0, so dividing elapsed time by one is
        // always defined; QuestDuration further down may be 0.
        s.ChainShowDuration = r.Float("ChainShowDuration", 0.01f, 10.0f);
        s.ChainHideDuration = r.Float("ChainHideDuration", 0.01f, 10.0f);
        s.PointsPerBird = r.Int("PointsPerBird", 0, 100000);
        s.PointsPerFish = r.Int("PointsPerFish", 0, 100000);
        s.BonusPerChain = r.Float("BonusPerChain", 0.0f, 10.0f);
        s.ShowMilestoneDuration = r.Float("ShowMilestoneDuration", 0.01f, 10.0f);
        s.ShowMilestoneNameDuration = r.Float("ShowMilestoneNameDuration", 0.01f, 10.0f);
        s.FadeStarAlpha = r.Float("FadeStarAlpha", 0.0f, 1.0f);
        // The banner is hidden at 0 and shown below the top edge.
        s.QuestShowY = r.Float("QuestShowY", -2000.0f, -1.0f);
        s.QuestSpacing = r.Float("QuestSpacing", 0.0f, 500.0f);
        s.QuestCrossFadeDuration = r.Float("QuestCrossFadeDuration", 0.01f, 10.0f);
        s.QuestDuration = r.Float("QuestDuration", 0.0f, 60.0f);
        s.UpdateDistanceTextInterval = r.Float("UpdateDistanceTextInterval", 0.0f, 10.0f);
        s.Debug = r.Bool("Debug");
        s.FadeDuration = r.Float("FadeDuration", 0.01f, 10.0f);
        return s;
    });
}

}  // namespace game
