/*
 * Reads one level's saved star count once, at Start, and gives that many images the lit sprite.
 * The key comes from StarCount::KeyFor, so the reading and writing sides cannot drift apart.
 */
#include "game/flow/StarsDisplay.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "game/flow/StarCount.h"

namespace ek {

void StarsDisplay::Bind(ClassBuilder<StarsDisplay>& b) {
  b.field("stars", &StarsDisplay::stars);
  b.field("_starSprite", &StarsDisplay::_starSprite);
  b.field("levelCount", &StarsDisplay::levelCount);
}

void StarsDisplay::Start() {
  PreferenceStore& prefs = services().prefs();
  const std::string key = StarCount::KeyFor(levelCount);
  if (!prefs.HasKey(key)) return;
  // A saved 2 with 3 objects lights the first two; the bounds keep the loop inside the list.
  const std::size_t lit = std::min(stars.size(), static_cast<std::size_t>(std::max(prefs.GetInt(key), 0)));
  for (std::size_t i = 0; i < lit; ++i)
    if (stars[i])
      if (auto* image = stars[i]->GetComponent<Image>()) image->SetSprite(_starSprite);
}

EK_REGISTER(StarsDisplay)

}  // namespace ek
