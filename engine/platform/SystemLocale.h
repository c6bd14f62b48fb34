// The desktop's locale name for messages, as the system language the game starts in.
#pragma once

#include <string>

namespace engine {

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty (e.g. "pt_BR.UTF-8"); empty
// when none is.
std::string SystemLocale();

}  // namespace engine
