#pragma once
// AdvertCard: the full-screen card the advert service shows over the game. It covers the
// whole screen and takes every touch; its "CloseButton" closes the advert.
#include "engine/scene/GameObject.h"
#include "engine/services/Adverts.h"

namespace ek {

class Scene;

// Builds the card, live, on top of everything in `scene`; its root is named kAdvertCardName.
GameObject& BuildAdvertCard(Scene& scene, Adverts& adverts);
constexpr const char* kAdvertCardName = "AdvertCard";
// The text identifiers the card shows in the player's language: its first message and its
// button (the game may name another message: Adverts::SetMessage).
constexpr const char* kAdvertCardTextIds[] = {kAdvertMessageId, "CloseID"};

}  // namespace ek
