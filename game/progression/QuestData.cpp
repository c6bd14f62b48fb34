/*
 * Loads the quest manager's settings from one file and the levels' quests from another, and joins
 * them in one QuestSettings. EmptyQuests is not read and keeps its default, an asset without
 * quests.
 */
#include "game/progression/QuestData.h"

#include <set>

#include "engine/data/DataFile.h"

namespace game {

namespace {

// Built from the quest type list itself, so a type added there can be read here without another
// edit.
constexpr QuestType kQuestTypes[] = {
#define SWELLBOUND_QUEST_TYPE_VALUE(name, value) QuestType::name,
    SWELLBOUND_QUEST_TYPE(SWELLBOUND_QUEST_TYPE_VALUE)
#undef SWELLBOUND_QUEST_TYPE_VALUE
};

// Finds the type whose name matches exactly, including case. Fail throws, so no value is returned
// for an unknown name.
QuestType ReadType(const engine::RecordReader& r) {
    const std::string name = r.String("Type");
    for (QuestType t : kQuestTypes)
        if (name == Name(t)) return t;
    r.Fail("Type", "'" + name + "' is not a quest type (SailDistance, GlideDistance, ...)");
}

}  // namespace

QuestSettings LoadQuestSettings(const std::filesystem::path& folder) {
    QuestSettings s = engine::DataFile::Read(folder, "QuestManager", [](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        QuestSettings q;
        q.Vowels = r.StringArray("Vowels");
        q.Log = r.Bool("Log");
        q.ResetLevel = r.Bool("ResetLevel");
        return q;
    });
    s.LevelQuests = engine::DataFile::Read(folder, "QuestAsset", [](engine::DataFile& f) {
        std::vector<QuestAsset> levels;
        std::set<int> seen;
        for (const engine::RecordReader& r : f.Records()) {
            QuestAsset asset;
            asset.Level = r.Int("Level", 1, 100000);
            // insert reports false for a level already seen: with levels 1, 2, 2 the third record
            // fails. Gaps are allowed, and a level without a record gets EmptyQuests.
            if (!seen.insert(asset.Level).second) r.Fail("Level", "is listed twice");
            const std::vector<engine::RecordReader> quests = r.Array("Quests");
            // Each quest needs its own progress slot and saved best, and there are three.
            if (quests.size() > 3) r.Fail("Quests", "a level has at most three quests");
            for (const engine::RecordReader& q : quests)
                asset.Quests.push_back(Quest{ReadType(q), q.Float("Amount", 0.0f, 1.0e9f),
                                             q.Bool("SingleRun"), q.Bool("Chained")});
            levels.push_back(std::move(asset));
        }
        return levels;
    });
    return s;
}

}  // namespace game
