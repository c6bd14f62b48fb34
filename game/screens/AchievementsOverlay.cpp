/*
 * Fills a fixed set of rows from the social manager's achievement list and rewrites them when that
 * list changes size while the panel is up. The builder makes the panel, the rows and the
 * empty-list text first; Refresh then only changes texts, colours and which icon is active.
 * Refresh also keeps the words it was given, so OnUpdate can call it again without the panel's
 * help.
 */
#include "game/screens/AchievementsOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/services/GamesService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/screens/SocialScreenTexts.h"
#include "game/social/SocialManager.h"

namespace game {

namespace Style = SocialPanelStyle;

// Clears the pointer only if it is still this overlay's, so destroying an older one leaves a newer
// one registered.
AchievementsOverlay::~AchievementsOverlay() {
    if (Instance == this) Instance = nullptr;
}

void AchievementsOverlay::OnCreate() {
    Instance = this;
    SocialPanel::OnCreate();
}

void AchievementsOverlay::OnUpdate() {
    SocialPanel::OnUpdate();
    // The overlay's own source wins over the global one; with neither, nothing is refreshed here.
    const SocialManager* social = Social ? Social : SocialManager::Instance;
    // Comparing counts keeps the rows from being rewritten every frame. Until a first Refresh has
    // set _words there is nothing to write with.
    if (IsShown() && _words && social && social->Achievements.size() != _shownCount)
        Refresh(*_words, nullptr);
}

void AchievementsOverlay::Refresh(const SocialScreenText& words, const Localization*) {
    // Only the address is kept, so the words must outlive their use in OnUpdate.
    _words = &words;
    if (Title) Title->SetText(words.Achievements);
    const SocialManager* social = Social ? Social : SocialManager::Instance;
    // Lets the list be bound by reference without a copy, even when there is no social manager.
    static const std::vector<engine::GamesAchievement> none;
    const std::vector<engine::GamesAchievement>& list = social ? social->Achievements : none;
    _shownCount = list.size();
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        Row& row = Entries[i];
        // Null marks a row past the end of the list: with 4 achievements, rows 4 and 5 get empty
        // texts and neither icon. Achievements beyond the last row are not shown.
        const engine::GamesAchievement* a = i < list.size() ? &list[i] : nullptr;
        if (row.Title) {
            row.Title->SetText(a ? a->Title : std::string());
            row.Title->color = a && a->Unlocked ? Style::Gold : Style::Ink;
        }
        if (row.Description) row.Description->SetText(a ? a->Description : std::string());
        if (row.Tick) row.Tick->gameObject().SetActive(a && a->Unlocked);
        if (row.Locked) row.Locked->gameObject().SetActive(a && !a->Unlocked);
    }
    if (Empty) Empty->SetText(list.empty() ? words.NoAchievements : std::string());
}

AchievementsOverlay& CreateAchievementsOverlay(engine::Scene& scene,
                                               const SocialScreenTexts& texts) {
    SocialPanelParts parts = BuildSocialPanel(scene, "Achievements");
    AchievementsOverlay& overlay = parts.Root->AddComponent<AchievementsOverlay>();
    AttachSocialPanel(overlay, parts, texts);
    engine::GameObject& card = *parts.Card;
    for (int i = 0; i < AchievementsOverlay::Rows; ++i) {
        // Rows go downwards from 270 in steps of 106, so bands 96 high leave gaps of 10; the sixth
        // sits at -260.
        const float y = 270.0f - 106.0f * static_cast<float>(i);
        AchievementsOverlay::Row& row = overlay.Entries[static_cast<std::size_t>(i)];
        engine::UIImage& band = engine::UIFactory::CreateImage(
            card, "Entry", engine::ImageShape::RoundedRectangle, {0, y}, {1360, 96}, Style::Panel);
        band.CornerRadius = 22;
        band.RaycastTarget = false;
        engine::GameObject& b = band.gameObject();
        row.Title = &SocialLabel(b, "Title", 38, -40, 18, 1180, 48, Style::Ink, true);
        row.Description = &SocialLabel(b, "Description", 28, -40, -24, 1180, 40, Style::Soft, true);
        // Tick and Locked share one spot at the band's right, as Refresh activates at most one of
        // them.
        row.Tick = &engine::UIFactory::CreateImage(b, "Tick", engine::ImageShape::Tick, {620, 0},
                                                   {56, 56}, engine::Color::Hex(0x7BE07B));
        row.Tick->RaycastTarget = false;
        row.Locked = &engine::UIFactory::CreateImage(b, "Locked", engine::ImageShape::Circle,
                                                     {620, 0}, {40, 40}, Style::Soft);
        row.Locked->RaycastTarget = false;
    }
    overlay.Empty =
        &engine::UIFactory::CreateText(card, "Empty", "", 36, {0, 0}, {1200, 60}, Style::Soft);
    overlay.Empty->RaycastTarget = false;
    return overlay;
}

}  // namespace game
