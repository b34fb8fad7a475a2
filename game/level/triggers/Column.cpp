/*
 * The lever's event drives an animation and a sound, both found on this object in Start. The
 * subscription lasts from OnEnable to OnDisable, and a column without a lever simply never reacts.
 */
#include "game/level/triggers/Column.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "game/level/triggers/Lever.h"

namespace ek {

void Column::Bind(ClassBuilder<Column>& b) {
  b.field("_lever", &Column::_lever);
  b.field("_clip", &Column::_clip);
  b.state("_animator", &Column::_animator);
  b.state("_source", &Column::_source);
  b.op("ActionColumn", &Column::ActionColumn);
}

void Column::OnEnable() {
  if (!_lever) return;
  _lever->ActionLever.Subscribe(this, &Column::ActionColumn);
  _subscribed = _lever;
}

void Column::OnDisable() {
  if (Lever* lever = _subscribed.get()) lever->ActionLever.Unsubscribe(this, &Column::ActionColumn);
  _subscribed.Reset(nullptr);
}

void Column::Start() {
  _animator = GetComponent<Animator>();
  _source = GetComponent<AudioSource>();
}

void Column::ActionColumn() {
  // The name comes from Lever, so changing that constant also changes which animation is asked for
  // here.
  if (_animator) _animator->Play(Lever::Action);  // the animation carries the movement
  if (_source) _source->PlayOneShot(_clip);
}

EK_REGISTER(Column)

}  // namespace ek
