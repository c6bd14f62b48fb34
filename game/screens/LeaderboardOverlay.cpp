/*
 * Shows two leaderboards side by side, one for distance and one for score.
 * CreateLeaderboardOverlay builds the panel and both columns and stores pointers to their texts in
 * the overlay. Refresh then picks the boards and the words, and Fill writes one board into one
 * column. A column has a fixed set of texts that are rewritten on each refresh, so rows without an
 * entry are blanked and not removed.
 */
#include "game/screens/LeaderboardOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/services/GamesService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/localization/Localization.h"
#include "game/screens/SocialScreenTexts.h"
#include "game/social/SocialManager.h"

namespace game {

namespace Style = SocialPanelStyle;

LeaderboardOverlay::~LeaderboardOverlay() {
    // Only the current instance clears the pointer, so destroying an older overlay does not
    // unregister a newer one.
    if (Instance == this) Instance = nullptr;
}

void LeaderboardOverlay::OnCreate() {
    Instance = this;
    SocialPanel::OnCreate();
}

void LeaderboardOverlay::Refresh(const SocialScreenText& words, const Localization* texts) {
    if (Title) Title->SetText(words.Leaderboards);
    SocialManager* social = Social ? Social : SocialManager::Instance;
    // Stands in for missing texts. It must outlive both Fill calls, because metre may refer to it.
    const std::string none;
    const std::string& metre = texts ? texts->Metre : none;
    Fill(Distance, social ? &social->DistanceLeaderboard() : nullptr,
         texts ? texts->DistanceSailed : none, words.NoScores, metre);
    Fill(Score, social ? &social->ScoreLeaderboard() : nullptr, texts ? texts->Score : none,
         words.NoScores, none);
}

void LeaderboardOverlay::Fill(Column& column, const engine::Leaderboard* board,
                              const std::string& heading, const std::string& empty,
                              const std::string& suffix) {
    SocialManager* social = Social ? Social : SocialManager::Instance;
    if (column.Heading) column.Heading->SetText(heading);
    // A board that is missing and one whose scores are not there both give null here, which Fill
    // treats like an empty list.
    const std::vector<engine::LeaderboardEntry>* entries =
        board && board->Scores ? &*board->Scores : nullptr;
    const std::string myId = social ? social->PlayerId() : std::string();
    bool mineListed = false;
    for (int i = 0; i < Rows; ++i) {
        engine::Text* name = column.Names[static_cast<std::size_t>(i)];
        engine::Text* value = column.Values[static_cast<std::size_t>(i)];
        if (!name || !value) continue;
        if (!entries || i >= static_cast<int>(entries->size())) {
            name->SetText({});
            value->SetText({});
            continue;
        }
        const engine::LeaderboardEntry& e = (*entries)[static_cast<std::size_t>(i)];
        const std::string* player = social ? social->GetPlayerName(e.PlayerId) : nullptr;
        // Without the check for an empty id, an entry with an empty id would count as the player's
        // own when nobody is known.
        const bool mine = !myId.empty() && e.PlayerId == myId;
        mineListed = mineListed || mine;
        // The rank is the position in the list plus one, so the first line reads "1.  " and the
        // name. The raw id takes its place while no name is known.
        _line = std::to_string(i + 1) + ".  " + (player ? *player : e.PlayerId);
        name->SetText(_line);
        value->SetText(std::to_string(e.Value) + suffix);
        // Colours are set on each fill because a row may have held the player's entry last time
        // and someone else's now.
        name->color = mine ? Style::Gold : Style::Ink;
        value->color = mine ? Style::Gold : Style::Soft;
    }
    // The player's own entry when it is not among the rows shown.
    const bool showMine = board && board->LocalUserScore && !mineListed;
    if (column.MineName) {
        const std::string* me = social && showMine ? social->GetPlayerName(myId) : nullptr;
        column.MineName->SetText(showMine ? (me ? *me : myId) : std::string());
    }
    if (column.MineValue)
        column.MineValue->SetText(showMine ? std::to_string(board->LocalUserScore->Value) + suffix
                                           : std::string());
    if (column.Empty) column.Empty->SetText(entries && !entries->empty() ? std::string() : empty);
}

LeaderboardOverlay& CreateLeaderboardOverlay(engine::Scene& scene, const SocialScreenTexts& texts) {
    SocialPanelParts parts = BuildSocialPanel(scene, "Leaderboard");
    LeaderboardOverlay& overlay = parts.Root->AddComponent<LeaderboardOverlay>();
    AttachSocialPanel(overlay, parts, texts);
    // The columns are 690 wide and centred at -370 and 370, so they run from -715 to -25 and from
    // 25 to 715, with 50 units between them.
    auto column = [&](LeaderboardOverlay::Column& c, const char* name, float x) {
        engine::UIImage& panel =
            engine::UIFactory::CreateImage(*parts.Card, name, engine::ImageShape::RoundedRectangle,
                                           {x, 0}, {690, 680}, Style::Panel);
        panel.CornerRadius = 28;
        panel.RaycastTarget = false;
        engine::GameObject& p = panel.gameObject();
        c.Heading = &SocialLabel(p, "Heading", 44, 0, 290, 620, 64, Style::Gold, true);
        for (int i = 0; i < LeaderboardOverlay::Rows; ++i) {
            // Eight rows go from 210 down to 210 - 7 * 60 = -210. The player's own line at -290 is
            // 80 below the last, a wider step that sets it apart.
            const float y = 210.0f - 60.0f * static_cast<float>(i);
            c.Names[static_cast<std::size_t>(i)] =
                &SocialLabel(p, "Name", 36, -80, y, 500, 56, Style::Ink, true);
            c.Values[static_cast<std::size_t>(i)] =
                &SocialLabel(p, "Value", 36, 235, y, 170, 56, Style::Soft, false);
        }
        c.MineName = &SocialLabel(p, "MineName", 36, -80, -290, 500, 56, Style::Gold, true);
        c.MineValue = &SocialLabel(p, "MineValue", 36, 235, -290, 170, 56, Style::Gold, false);
        c.Empty =
            &engine::UIFactory::CreateText(p, "Empty", "", 34, {0, 0}, {600, 60}, Style::Soft);
        c.Empty->RaycastTarget = false;
    };
    column(overlay.Distance, "DistanceBoard", -370);
    column(overlay.Score, "ScoreBoard", 370);
    return overlay;
}

}  // namespace game
