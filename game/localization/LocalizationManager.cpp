/*
 * Keeps one current record of the pack and its index in step. The first request looks the record
 * up by the stored language; stepping moves the index, stores the language and fires Localize with
 * a pointer to the record. Use is the one place that changes the pair, and it also updates the
 * font preference.
 */
#include "game/localization/LocalizationManager.h"

#include "engine/ui/FontLibrary.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/LocalDataHelper.h"

namespace game {

LocalizationManager::~LocalizationManager() {
    if (Instance == this) Instance = nullptr;
}

void LocalizationManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    LocalDataHelper::SetSystemLanguageDefault(Localization::DefaultLanguage());
}

void LocalizationManager::OnFirstFrame() {
    const Localization& current = CurrentLocalization();
    if (current.LocalizationId != Enums::Languages::English)
        EventManager::Global()->Fire(Events::Game::Localize, Payload(&current));
}

const Localization* LocalizationManager::TextsFor(const Localization* own) {
    if (own) return own;
    return Instance ? &Instance->CurrentLocalization() : nullptr;
}

const Localization& LocalizationManager::CurrentLocalization() {
    if (_current) return *_current;
    const auto& records = Localizations.Localizations;
    if (records.empty()) {
        // Only a pack that was never filled in: the game's reader refuses an empty one.
        static const Localization kNone;
        return kNone;
    }
    // Stays 0, the first record, when the pack has neither the stored language nor English.
    int index = 0;
    for (Enums::Languages wanted : {LocalDataHelper::Localization(), Enums::Languages::English}) {
        const Localization* found = Localizations.GetByLocalizationId(wanted);
        if (found) {
            index = static_cast<int>(found - records.data());
            break;
        }
    }
    Use(index);
    return *_current;
}

void LocalizationManager::Next() {
    Step(1);
}

void LocalizationManager::Previous() {
    Step(-1);
}

void LocalizationManager::Step(int delta) {
    const int count = static_cast<int>(Localizations.Localizations.size());
    if (count == 0) return;
    // Makes sure _index is a real position; it starts at -1 until the first lookup.
    CurrentLocalization();
    // Adding count keeps the left side from going negative: with 11 records, Previous at 0 gives
    // (0 - 1 + 11) % 11 = 10.
    Use((_index + delta + count) % count);
    // Stored before the event, so listeners that read the setting find the new language.
    LocalDataHelper::SetLocalization(_current->LocalizationId);
    EventManager::Global()->Fire(Events::Game::Localize, Payload(_current));
}

void LocalizationManager::Use(int index) {
    _index = index;
    // Points into the vector, so the pack must not grow or be replaced once a record is in use.
    _current = &Localizations.Localizations[static_cast<std::size_t>(index)];
    // Text with Han characters and no kana or hangul takes this language's glyph forms.
    engine::FontLibrary::Shared().SetHanPreference(HanRegionFor(_current->LocalizationId));
}

}  // namespace game
