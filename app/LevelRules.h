#pragma once
// What `check` asks of the game's scenes beyond well-formed data: the slips that leave a
// level loading fine and playing wrong. A level (a scene of the build order after the menu
// where the knight, a `Player`, plays) needs a finish zone, three stars, `StartParamets`, and a next level the build order
// has; a `Text` writing words shows them in one language only; a trigger or a lever that no
// component listens to does nothing when the knight reaches it; a walker without a route
// stands still. Each message names the scene,
// the object and the file whose line wrote what is wrong.
#include <string>
#include <vector>

#include "engine/data/LevelDefs.h"

namespace ek {

// The problems of scene `def`, at `buildIndex` of a build order of `sceneCount` scenes (-1
// for a scene outside the build order), appended to `errors`.
void CheckLevelRules(const SceneDef& def, int buildIndex, int sceneCount, const std::string& shownDir,
                     std::vector<std::string>& errors);

}  // namespace ek
