// The records of every interface language, read from data/Localization.json.
#pragma once

#include <filesystem>
#include <vector>

#include "game/localization/Localization.h"

namespace game {

struct LocalizationPack {
    // One record per language, in the order the options screen steps through them.
    std::vector<Localization> Localizations;

    // The first record with that id, or nullptr.
    const Localization* GetByLocalizationId(Enums::Languages id) const;
};

// Reads the pack: an object with one record per language, keyed by the language's name. Throws
// engine::DataError naming the file, record and field on a missing or unknown language or text, a
// blank text, or a format whose placeholders are not the ones the game fills in.
LocalizationPack LoadLocalizationPack(const std::filesystem::path& folder);

}  // namespace game
