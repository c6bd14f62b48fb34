// The catalogue of event ids; the leading digits name the group (11xxx game flow, 12xxx world,
// ...).
#pragma once

namespace game::Events {

namespace Game {
inline constexpr int Localize = 11001;
inline constexpr int Start = 11002;
inline constexpr int Retry = 11003;
inline constexpr int Spawned = 11004;
inline constexpr int Defeat = 11005;
inline constexpr int GameOver = 11006;
inline constexpr int Cleanup = 11007;
}  // namespace Game

namespace World {
inline constexpr int StartMilestone = 12001;
inline constexpr int EndMilestone = 12002;
inline constexpr int ApproachMilestone = 12003;
inline constexpr int SpawnMilestone = 12004;
}  // namespace World

namespace Collidable {
inline constexpr int Collided = 20001;
inline constexpr int CloseCall = 20002;
inline constexpr int Avoided = 20003;
inline constexpr int Collected = 20004;
}  // namespace Collidable

namespace UI {
inline constexpr int AspectRatio = 30001;
inline constexpr int Interact = 30002;
inline constexpr int CommandChange = 30003;
inline constexpr int ShowOptions = 30004;
inline constexpr int HideOptions = 30005;
inline constexpr int ShowGameOver = 30006;
inline constexpr int AcceptReview = 30007;
inline constexpr int DeclineReview = 30008;
}  // namespace UI

namespace Gestures {
inline constexpr int TouchStart = 50001;
inline constexpr int TouchEnd = 50002;
inline constexpr int TouchMove = 50003;
inline constexpr int Swipe = 50004;
inline constexpr int Tap = 50005;
inline constexpr int SecondaryTap = 50006;
inline constexpr int TapHold = 50007;
inline constexpr int Zoom = 50008;
}  // namespace Gestures

namespace Keys {
inline constexpr int Up = 51001;
inline constexpr int Down = 51002;
inline constexpr int Left = 51003;
inline constexpr int Right = 51004;
inline constexpr int Menu = 51005;
inline constexpr int Pause = 51006;
inline constexpr int Submit = 51007;
inline constexpr int SaveScreenshot = 51008;
inline constexpr int Resolution = 51009;
inline constexpr int Level = 51010;
inline constexpr int Theme = 51011;
inline constexpr int Back = 51012;
}  // namespace Keys

namespace Ads {
inline constexpr int Show = 60001;
inline constexpr int Finished = 60002;
inline constexpr int IncentivisedFinished = 60003;
}  // namespace Ads

namespace Social {
inline constexpr int Authenticated = 62001;
}  // namespace Social

namespace Character {
inline constexpr int Action = 63001;
inline constexpr int QuestAction = 63002;
inline constexpr int QuestComplete = 63003;
inline constexpr int MasterGlide = 63004;
inline constexpr int MasterDive = 63005;
}  // namespace Character

// "Game.Start" for 11002; nullptr for an id outside the catalogue.
const char* Name(int id);

}  // namespace game::Events
