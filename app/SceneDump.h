#pragma once
// The JSON picture of a running scene that `dump` prints: every object with its place, and
// every component with every registered field.
#include <nlohmann/json.hpp>

#include "engine/scene/Value.h"

namespace ek {

class Scene;
class PreferenceStore;

nlohmann::json ValueToJson(const Value& v);
nlohmann::json DumpScene(const Scene& scene);
nlohmann::json DumpPrefs(const PreferenceStore& prefs);

}  // namespace ek
