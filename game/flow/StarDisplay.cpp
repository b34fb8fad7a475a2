/*
 * Keeps its own count of stars taken and, after each one, sets the lit sprite on the images from
 * the left of the list up to that count.
 */
#include "game/flow/StarDisplay.h"

#include <algorithm>

#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"

namespace ek {

void StarDisplay::Bind(ClassBuilder<StarDisplay>& b) {
  b.field("_star", &StarDisplay::_star);
  b.field("_starSprite", &StarDisplay::_starSprite);
  b.state("_starCount", &StarDisplay::_starCount);
  b.op("TakeStar", &StarDisplay::TakeStar);
}

void StarDisplay::Start() { Instance = this; }

void StarDisplay::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void StarDisplay::TakeStar() {
  ++_starCount;
  OpenStar();
}

void StarDisplay::OpenStar() {
  // With 3 images and a count of 5, min gives 3. The max keeps a negative count from turning into
  // a huge unsigned number.
  const std::size_t lit = std::min(_star.size(), static_cast<std::size_t>(std::max(_starCount, 0)));
  for (std::size_t i = 0; i < lit; ++i)
    if (_star[i]) _star[i]->SetSprite(_starSprite);
}

EK_REGISTER(StarDisplay)

}  // namespace ek
