/*
 * Turns the two raft record files into RaftData and looks up one raft's record in it. LoadRaftData
 * passes a reader function per kind to ReadKind, which opens the file, converts its records and
 * keys them by record name. The readers check each field's range and the pairs that depend on each
 * other, so a bad value stops the load instead of reaching play. The Find functions then work on
 * the loaded data alone and throw when a raft has no record.
 */
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/player/BodyRecordFields.h"
#include "game/player/RaftConfigs.h"

namespace game {

using engine::DataFile;
using engine::RecordReader;

namespace {

using namespace BodyRecordFields;

// Reads one raft's controls; a failed check names the field at fault.
FloatableControlConfig ReadControl(const RecordReader& r) {
    FloatableControlConfig c;
    c.MinTapInterval = Positive(r, "MinTapInterval");
    c.MaxTapInterval = Positive(r, "MaxTapInterval");
    // Written as a negated "above" so that equal values fail too: 0.2 and 0.2 is rejected, 0.1 and
    // 0.2 passes.
    if (!(c.MaxTapInterval > c.MinTapInterval))
        r.Fail("MaxTapInterval", "must be above MinTapInterval");
    c.MaxAnglePerTap = r.Float("MaxAnglePerTap", 0.0f, kAngle);
    c.MinAnglePerTap = r.Float("MinAnglePerTap", 0.0f, kAngle);
    c.MinManualRotationSpeed = Positive(r, "MinManualRotationSpeed");
    c.MaxManualRotationSpeed = Positive(r, "MaxManualRotationSpeed");
    // The floor of 0.0001 keeps the factor above zero, as it is the difference in degrees at which
    // the full speed is reached.
    c.ManualRotationSpeedFactor = r.Float("ManualRotationSpeedFactor", 1.0e-4f, kAngle);
    c.MaxFloatVelocity = Any(r, "MaxFloatVelocity");
    c.FloatHoldTime = Positive(r, "FloatHoldTime");
    c.FloatMinClearance = Any(r, "FloatMinClearance");
    c.FloatMinHeight = Any(r, "FloatMinHeight");
    c.FloatAngleScreenInch = AboveZero(r, "FloatAngleScreenInch");
    // A share of the screen height, so it stays above zero and at most 1.
    c.FloatAngleScreenFactor = r.Float("FloatAngleScreenFactor", 1.0e-4f, 1.0f);
    c.FloatRockSpeedMultiplier = Positive(r, "FloatRockSpeedMultiplier");
    c.FloatRockAngleMultiplier = Positive(r, "FloatRockAngleMultiplier");
    return c;
}

CharacterConfig ReadCharacter(const RecordReader& r) {
    CharacterConfig c;
    // The respawn ramp must make progress or it never reaches its target.
    c.RespawnAcceleration = AboveZero(r, "RespawnAcceleration");
    c.VulnerableVelocity = Positive(r, "VulnerableVelocity");
    c.VulnerableMinHeight = Any(r, "VulnerableMinHeight");
    c.VulnerableMaxHeight = Any(r, "VulnerableMaxHeight");
    // The vulnerable band must have some height: IsVulnerable tests strictly between the two
    // bounds, so equal bounds would match no raft.
    if (!(c.VulnerableMaxHeight > c.VulnerableMinHeight))
        r.Fail("VulnerableMaxHeight", "must be above VulnerableMinHeight");
    c.SpawnPosition = r.Vector3("SpawnPosition", -kBig, kBig);
    c.DestroyPosition = r.Vector3("DestroyPosition", -kBig, kBig);
    c.DestroyDuration = Positive(r, "DestroyDuration");
    c.DrownDepth = Any(r, "DrownDepth");
    c.DrownBuoyancy = Any(r, "DrownBuoyancy");
    return c;
}

// Reads a whole file of one record kind, with `read` turning each record into its struct. An empty
// file is an error here, before a lookup could miss.
template <class Record, class Read>
RecordsByName<Record> ReadKind(const std::filesystem::path& folder, std::string_view kind,
                               Read read) {
    return DataFile::Read(folder, kind, [&](DataFile& file) {
        RecordsByName<Record> records;
        for (const RecordReader& r : file.Records()) records.emplace(r.RecordName(), read(r));
        if (records.empty()) throw engine::DataError(file.Label() + ": holds no record");
        return records;
    });
}

// Returns a reference into `records`, so the RaftData must outlive the result.
template <class Record>
const Record& Find(const RecordsByName<Record>& records, std::string_view kind,
                   std::string_view raft) {
    auto it = records.find(raft);
    if (it == records.end())
        throw engine::DataError("data/" + std::string(kind) + ".json: no record for the raft " +
                                std::string(raft));
    return it->second;
}

}  // namespace

// The control file is read first, so when both files are bad the error names that one.
RaftData LoadRaftData(const std::filesystem::path& folder) {
    RaftData d;
    d.Control = ReadKind<FloatableControlConfig>(folder, "FloatableControlConfig", ReadControl);
    d.Character = ReadKind<CharacterConfig>(folder, "CharacterConfig", ReadCharacter);
    return d;
}

const FloatableControlConfig& FindControlConfig(const RaftData& data, std::string_view raft) {
    return Find(data.Control, "FloatableControlConfig", raft);
}

const CharacterConfig& FindCharacterConfig(const RaftData& data, std::string_view raft) {
    return Find(data.Character, "CharacterConfig", raft);
}

}  // namespace game
