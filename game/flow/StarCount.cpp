/*
 * Counts the stars taken in this run of the level and redraws the counter after each one. The
 * count lives only in memory until SaveStars compares it with the stored best for the scene's
 * build index, so stars taken in a level that is left unfinished are not written from here.
 */
#include "game/flow/StarCount.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"

namespace ek {

void StarCount::Bind(ClassBuilder<StarCount>& b) {
  b.field("_text", &StarCount::_text);
  b.field("_animator", &StarCount::_animator);
  b.getter("CollectedStars", &StarCount::CollectedStars);
  b.op("TakeStar", &StarCount::TakeStar);
  b.op("SaveStars", &StarCount::SaveStars);
}

std::string StarCount::KeyFor(int buildIndex) { return "Star Count Level " + std::to_string(buildIndex); }

void StarCount::Start() {
  Instance = this;
  // An animator set in the level data wins; this lookup only fills an empty field.
  if (!_animator) _animator = GetComponent<Animator>();  // the pop: the star icon's, or the counter's own
  ChangeStarValue();
}

void StarCount::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void StarCount::TakeStar() {
  ++collectedStars;
  if (_animator) _animator->Play(Play);
  ChangeStarValue();
}

void StarCount::SaveStars() {
  PreferenceStore& prefs = services().prefs();
  const std::string key = KeyFor(scene().buildIndex());
  // With 2 stored, a run with 1 or 2 stars writes nothing and a run with 3 replaces it. A first
  // finish with no stars still stores 0.
  if (prefs.HasKey(key) && prefs.GetInt(key) >= collectedStars) return;
  prefs.SetInt(key, collectedStars);
}

void StarCount::ChangeStarValue() {
  if (_text) _text->SetText(std::to_string(collectedStars) + " / " + std::to_string(StarsPerLevel));
}

EK_REGISTER(StarCount)

}  // namespace ek
