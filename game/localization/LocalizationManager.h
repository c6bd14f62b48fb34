// The interface language: picks the record for the stored or the system language, steps through
// the languages for the options screen, stores the choice and announces every change.
#pragma once

#include "game/framework/BaseComponent.h"
#include "game/localization/LocalizationPack.h"

namespace game {

class LocalizationManager : public BaseComponent {
public:
    static inline LocalizationManager* Instance = nullptr;

    LocalizationPack Localizations;

    ~LocalizationManager() override;

    // The record of the stored language (the system's until one is stored), looked up on first
    // use and kept. A stored language the pack lacks (a damaged store) reads as English.
    const Localization& CurrentLocalization();
    // The texts a component writes in: its own record when it has one (tests, tools), else the
    // manager's current one, else none.
    static const Localization* TextsFor(const Localization* own);
    // Step to the next or previous record of the pack, wrapping around; store it and announce it
    // with Game.Localize.
    void Next();
    void Previous();

    // Takes the system language as the default of the stored one.
    void OnCreate() override;
    // Screens hold English texts until told otherwise: any other language is announced once.
    void OnFirstFrame() override;

private:
    void Use(int index);
    void Step(int delta);

    const Localization* _current = nullptr;
    int _index = -1;
};

}  // namespace game
