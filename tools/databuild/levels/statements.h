// The statements of a level source, by their keyword: each reads its arguments and options into
// the level being compiled, recording what is wrong with them in the diagnostics.
#pragma once

#include "levels/model.h"
#include "levels/source.h"

#include <functional>
#include <map>
#include <string>

namespace databuild::level {

using Handler = std::function<void(Level&, const Statement&, Diagnostics&)>;

// The first pass (settings.cpp): the level's settings, landscape and picture list.
const std::map<std::string, Handler>& SettingWords();
// Hills wait for the limits (their default x range), so they run after the other settings.
const std::map<std::string, Handler>& LateSettingWords();
// The second pass (placement.cpp): everything placed on the landscape.
const std::map<std::string, Handler>& PlacementWords();

} // namespace databuild::level
