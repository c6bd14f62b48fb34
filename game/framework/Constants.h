// Constant groups shared by several subsystems.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/routine/IRoutine.h"

namespace game::Constants {

namespace Poolable {
// Where parked objects wait.
inline constexpr engine::Vector3 PooledPosition{0.0f, 0.0f, 5000.0f};
}  // namespace Poolable

namespace Tags {
// Interface elements with this tag keep touches from reaching the game.
inline constexpr const char* UIBlock = "UIBlock";
}  // namespace Tags

// Shared waits in scaled game time; they stretch and stop with the game speed.
namespace Wait {
inline constexpr engine::Yield Twentieth = engine::Yield::WaitSeconds(0.05f);
inline constexpr engine::Yield Tenth = engine::Yield::WaitSeconds(0.1f);
inline constexpr engine::Yield Fifth = engine::Yield::WaitSeconds(0.2f);
inline constexpr engine::Yield Half = engine::Yield::WaitSeconds(0.5f);
inline constexpr engine::Yield One = engine::Yield::WaitSeconds(1.0f);
inline constexpr engine::Yield Two = engine::Yield::WaitSeconds(2.0f);
inline constexpr engine::Yield EndOfFrame = engine::Yield::EndOfFrame();
inline constexpr engine::Yield NextFixedStep = engine::Yield::NextFixedStep();
}  // namespace Wait

}  // namespace game::Constants

namespace game {
// Routines mostly write the waits without their group.
namespace Wait = Constants::Wait;
}  // namespace game
