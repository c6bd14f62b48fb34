/*
 * Expands the QuestType entry list again, through SWELLBOUND_ENUM_NAME.
 */
#include "game/framework/QuestType.h"

namespace game {

SWELLBOUND_ENUM_NAME(QuestType, SWELLBOUND_QUEST_TYPE)

}  // namespace game
