/*
 * Reads the SocialScreens records into one set of words per interface language and picks the set
 * for a language. The loader matches record names against the game's language names and rejects an
 * incomplete file, so a lookup on a loaded set finds its language.
 */
#include "game/screens/SocialScreenTexts.h"

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/localization/Localization.h"

namespace game {

const SocialScreenText& SocialScreenTexts::For(Enums::Languages language) const {
    for (const SocialScreenText& t : Texts)
        if (t.Language == language) return t;
    // front() needs at least one record, so a default-made SocialScreenTexts must not be asked.
    return Texts.front();
}

SocialScreenTexts LoadSocialScreenTexts(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "SocialScreens", [](engine::DataFile& f) {
        SocialScreenTexts texts;
        for (const engine::RecordReader& r : f.Records()) {
            const Enums::Languages* id = nullptr;
            for (const Enums::Languages& language : Localization::AllLanguages())
                if (r.RecordName() == Enums::Name(language)) id = &language;
            // Fail has to throw here, as id is dereferenced just below.
            if (!id) r.Fail("", "not a language the game has");
            SocialScreenText t;
            t.Language = *id;
            t.Leaderboards = r.String("Leaderboards");
            t.Achievements = r.String("Achievements");
            t.NoScores = r.String("NoScores");
            t.NoAchievements = r.String("NoAchievements");
            t.Close = r.String("Close");
            texts.Texts.push_back(std::move(t));
        }
        // A language cannot be written twice, so a short count means one is missing.
        if (texts.Texts.size() != Localization::AllLanguages().size())
            throw engine::DataError(f.Label() + ": every interface language needs a record");
        // Records keep the file's order, which decides the one For falls back to.
        return texts;
    });
}

}  // namespace game
