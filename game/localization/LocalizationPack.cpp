/*
 * Reads the language records from the data file and checks them while loading, so the game can use
 * the texts without checks of its own. Each record's name is matched to a known language, its
 * texts are read through the Localization::Texts table, and a last pass makes sure that no
 * language is missing.
 */
#include "game/localization/LocalizationPack.h"

#include <string>

#include "engine/core/OutputPath.h"
#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/localization/TextFormat.h"

namespace game {

namespace {

bool Blank(const std::string& text) {
    // An empty text has no such character either, so it counts as blank.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

Localization ReadLocalization(const engine::RecordReader& r, Enums::Languages id) {
    Localization l;
    l.LocalizationId = id;
    // Driven by the table, so a text added to the macro list is required and checked here without
    // further code.
    for (const Localization::TextField& field : Localization::Texts) {
        std::string text = r.String(field.Name);
        if (Blank(text)) r.Fail(field.Name, "must not be empty");
        // For CollectQuest, which takes 2, a text with only {0} gives "lacks {1}: the game fills
        // in {0} to {1}, each of them once or more".
        if (std::string problem = PlaceholderProblem(text, field.Placeholders); !problem.empty())
            r.Fail(field.Name, problem + ": the game fills in " +
                                   (field.Placeholders == 0
                                        ? std::string("no placeholder")
                                        : "{0} to {" + std::to_string(field.Placeholders - 1) +
                                              "}, each of them once or more"));
        l.*field.Member = std::move(text);
    }
    return l;
}

}  // namespace

const Localization* LocalizationPack::GetByLocalizationId(Enums::Languages id) const {
    for (const Localization& l : Localizations)
        if (l.LocalizationId == id) return &l;
    return nullptr;
}

LocalizationPack LoadLocalizationPack(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "Localization", [](engine::DataFile& f) {
        LocalizationPack pack;
        for (const engine::RecordReader& r : f.Records()) {
            const Enums::Languages* id = nullptr;
            // Iterates by reference so that id points into the static list and stays valid after
            // the loop; the address of a loop copy would not.
            for (const Enums::Languages& language : Localization::AllLanguages())
                if (r.RecordName() == Name(language)) id = &language;
            if (!id)
                throw engine::DataError(f.Label() + ": " +
                                        engine::OutputPath::Shown(r.RecordName(), 40) +
                                        ": not a language the game has");
            // Records keep the order of f.Records(), which is the order Next and Previous step
            // through.
            pack.Localizations.push_back(ReadLocalization(r, *id));
        }
        // The file cannot hold a language twice (a key written twice is refused), so a count
        // short of the list means a language is missing.
        for (Enums::Languages language : Localization::AllLanguages())
            if (!pack.GetByLocalizationId(language))
                throw engine::DataError(f.Label() + ": no record for " + Name(language));
        return pack;
    });
}

}  // namespace game
