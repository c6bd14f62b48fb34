/*
 * Reads the SocialManager record into SocialSettings, checking ranges and board ids on the way. A
 * bad value stops the load at its field, so the ghost search and the score reports can use the
 * settings without checking them again.
 */
#include "game/social/SocialSettings.h"

#include <string_view>

#include "engine/data/DataFile.h"

namespace game {

namespace {

constexpr int kMaxDelta = 1000000;

// Board ids name tables and keys in the backends: plain lower-case words only.
bool IsBoardId(std::string_view id) {
    // Also keeps out the empty id, which the loop below would accept.
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string BoardId(const engine::RecordReader& r, const char* field) {
    std::string id = r.String(field);
    if (!IsBoardId(id)) r.Fail(field, "must be 1 to 64 of a-z, 0-9 and _");
    return id;
}

}  // namespace

SocialSettings LoadSocialSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "SocialManager", [](engine::DataFile& file) {
        engine::RecordReader r = file.Record();
        SocialSettings s;
        // A window that starts at 0 would race a ghost the player is already level with.
        s.GhostMinScoreDelta = r.Int("GhostMinScoreDelta", 1, kMaxDelta);
        // GhostMinScoreDelta is the lower bound here and below, so it must be read first. With a
        // min of 20, a max of 19 is refused and 20 leaves a window of one distance.
        s.GhostMaxScoreDelta = r.Int("GhostMaxScoreDelta", s.GhostMinScoreDelta, kMaxDelta);
        s.GhostMaxBotScoreDelta = r.Int("GhostMaxBotScoreDelta", s.GhostMinScoreDelta, kMaxDelta);
        for (const engine::RecordReader& bot : r.Array("GhostData")) {
            game::GhostData g;
            g.PlayerName = bot.String("PlayerName");
            if (g.PlayerName.empty()) bot.Fail("PlayerName", "must not be empty");
            g.Score = bot.Int("Score", 1, 100000000);
            s.GhostData.push_back(std::move(g));
        }
        s.DistanceLeaderboardId = BoardId(r, "DistanceLeaderboardId");
        s.ScoreLeaderboardId = BoardId(r, "ScoreLeaderboardId");
        // With one id for both, distances and scores would be reported to the same board.
        if (s.DistanceLeaderboardId == s.ScoreLeaderboardId)
            r.Fail("ScoreLeaderboardId", "must differ from DistanceLeaderboardId");
        s.ServiceDebugLogging = r.Bool("ServiceDebugLogging");
        return s;
    });
}

}  // namespace game
