/*
 * Turns the GamesService data file into a config in a single pass, friends first and then
 * achievements, both kept in file order. Fields are checked as they are read: NonEmpty covers the
 * texts that must be there, CheckUnique the ids, and the number reads carry their own range.
 * Faults are reported against the field concerned.
 */
#include "engine/services/GamesServiceConfig.h"

#include <limits>
#include <set>

#include "engine/data/DataFile.h"

namespace engine {

namespace {

std::string NonEmpty(const RecordReader& r, const char* name) {
    std::string value = r.String(name);
    if (value.empty()) r.Fail(name, "must not be empty");
    return value;
}

void CheckUnique(const RecordReader& r, std::set<std::string>& seen, const std::string& id) {
    // insert reports false when the id is already in the set.
    if (!seen.insert(id).second) r.Fail("Id", "'" + id + "' is used twice");
}

}  // namespace

GamesServiceConfig GamesServiceConfig::Read(const std::filesystem::path& dir) {
    return DataFile::Read(dir, "GamesService", [](DataFile& file) {
        RecordReader root = file.Record();
        GamesServiceConfig config;
        constexpr int MaxValue = std::numeric_limits<int>::max();
        std::set<std::string> ids;
        for (const RecordReader& r : root.Array("Friends")) {
            Friend f;
            f.Id = NonEmpty(r, "Id");
            CheckUnique(r, ids, f.Id);
            f.UserName = NonEmpty(r, "UserName");
            RecordReader scores = r.Object("Scores");
            // Board ids are the field names themselves, so {"b1": 40} gives the pair ("b1", 40).
            for (const std::string& board : scores.FieldNames())
                f.Scores.emplace_back(board, scores.Int(board, 0, MaxValue));
            config.Friends.push_back(std::move(f));
        }
        // Ids need to be unique within each list only; a friend and an achievement may share one.
        ids.clear();
        for (const RecordReader& r : root.Array("Achievements")) {
            Achievement a;
            a.Id = NonEmpty(r, "Id");
            CheckUnique(r, ids, a.Id);
            a.Title = NonEmpty(r, "Title");
            // Read without NonEmpty, so an empty description is accepted.
            a.Description = r.String("Description");
            a.Board = NonEmpty(r, "Board");
            a.Goal = r.Int("Goal", 0, MaxValue);
            config.Achievements.push_back(std::move(a));
        }
        return config;
    });
}

}  // namespace engine
