/*
 * Defines the text lookup for quest types through the enum-name macro.
 */
#include "game/progression/QuestType.h"

namespace game {

SWELLBOUND_ENUM_NAME(QuestType, SWELLBOUND_QUEST_TYPE)

}  // namespace game
