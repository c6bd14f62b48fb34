#include "game/framework/Events.h"

namespace game::Events {

namespace {
struct Entry {
    int id;
    const char* name;
};
constexpr Entry kCatalogue[] = {
    {Game::Localize, "Game.Localize"},
    {Game::Start, "Game.Start"},
    {Game::Retry, "Game.Retry"},
    {Game::Spawned, "Game.Spawned"},
    {Game::Defeat, "Game.Defeat"},
    {Game::GameOver, "Game.GameOver"},
    {Game::Cleanup, "Game.Cleanup"},
    {World::StartMilestone, "World.StartMilestone"},
    {World::EndMilestone, "World.EndMilestone"},
    {World::ApproachMilestone, "World.ApproachMilestone"},
    {World::SpawnMilestone, "World.SpawnMilestone"},
    {Collidable::Collided, "Collidable.Collided"},
    {Collidable::CloseCall, "Collidable.CloseCall"},
    {Collidable::Avoided, "Collidable.Avoided"},
    {Collidable::Collected, "Collidable.Collected"},
    {UI::AspectRatio, "UI.AspectRatio"},
    {UI::Interact, "UI.Interact"},
    {UI::CommandChange, "UI.CommandChange"},
    {UI::ShowOptions, "UI.ShowOptions"},
    {UI::HideOptions, "UI.HideOptions"},
    {UI::ShowGameOver, "UI.ShowGameOver"},
    {UI::AcceptReview, "UI.AcceptReview"},
    {UI::DeclineReview, "UI.DeclineReview"},
    {Gestures::TouchStart, "Gestures.TouchStart"},
    {Gestures::TouchEnd, "Gestures.TouchEnd"},
    {Gestures::TouchMove, "Gestures.TouchMove"},
    {Gestures::Swipe, "Gestures.Swipe"},
    {Gestures::Tap, "Gestures.Tap"},
    {Gestures::SecondaryTap, "Gestures.SecondaryTap"},
    {Gestures::TapHold, "Gestures.TapHold"},
    {Gestures::Zoom, "Gestures.Zoom"},
    {Keys::Up, "Keys.Up"},
    {Keys::Down, "Keys.Down"},
    {Keys::Left, "Keys.Left"},
    {Keys::Right, "Keys.Right"},
    {Keys::Menu, "Keys.Menu"},
    {Keys::Pause, "Keys.Pause"},
    {Keys::Submit, "Keys.Submit"},
    {Keys::SaveScreenshot, "Keys.SaveScreenshot"},
    {Keys::Resolution, "Keys.Resolution"},
    {Keys::Level, "Keys.Level"},
    {Keys::Theme, "Keys.Theme"},
    {Keys::Back, "Keys.Back"},
    {Ads::Show, "Ads.Show"},
    {Ads::Finished, "Ads.Finished"},
    {Ads::IncentivisedFinished, "Ads.IncentivisedFinished"},
    {Social::Authenticated, "Social.Authenticated"},
    {Character::Action, "Character.Action"},
    {Character::QuestAction, "Character.QuestAction"},
    {Character::QuestComplete, "Character.QuestComplete"},
    {Character::MasterGlide, "Character.MasterGlide"},
    {Character::MasterDive, "Character.MasterDive"},
};
}  // namespace

const char* Name(int id) {
    for (const Entry& e : kCatalogue)
        if (e.id == id) return e.name;
    return nullptr;
}

}  // namespace game::Events
