/*
 * Turns the ghost raft's JSON record into a GhostSettings, checking each plain number against its
 * range as it is read. The record is filled in a local and returned whole, so a throw leaves the
 * caller without a half-filled one.
 */
#include "game/ghost/GhostSettings.h"

#include "engine/data/DataFile.h"

namespace game {

namespace {
constexpr float kPlace = 10000.0f;
}

GhostSettings LoadGhostSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "Ghost", [](engine::DataFile& file) {
        engine::RecordReader r = file.Record();
        GhostSettings s;
        s.Velocity = r.Float("Velocity", 0.0f, 1000.0f);
        // Signed, unlike Velocity: a negative value sends the ghost towards -x while the player is
        // down.
        s.PlayerDefeatVelocity = r.Float("PlayerDefeatVelocity", -1000.0f, 1000.0f);
        s.DeadPosition = r.Vector3("DeadPosition", -kPlace, kPlace);
        s.SpawnPosition = r.Vector3("SpawnPosition", -kPlace, kPlace);
        s.EndPosition = r.Float("EndPosition", -kPlace, kPlace);
        s.CrashDuration = r.Float("CrashDuration", 0.0f, 60.0f);
        s.TextKey = r.String("TextKey");
        // An empty string is still a string, so the reader's type check alone would let it
        // through.
        if (s.TextKey.empty()) r.Fail("TextKey", "must not be empty");
        s.Scale = r.Float("Scale", 0.01f, 100.0f);
        s.Opacity = r.Float("Opacity", 0.0f, 1.0f);
        s.Tint = r.Color("Tint");
        s.NameHeight = r.Float("NameHeight", -100.0f, 100.0f);
        s.ScoreHeight = r.Float("ScoreHeight", -100.0f, 100.0f);
        s.CharacterSize = r.Float("CharacterSize", 0.01f, 100.0f);
        s.FontSize = r.Int("FontSize", 8, 256);
        s.NameColor = r.Color("NameColor");
        s.ScoreColor = r.Color("ScoreColor");
        return s;
    });
}

}  // namespace game
