#pragma once
// Column: a column that a lever sets moving; its "Action" animation carries the movement.
#include <string>

#include "engine/scene/GameObject.h"

namespace ek {

class Animator;
class AudioSource;
class Lever;

class Column : public Component {
  EK_COMPONENT(Column)
 public:
  static void Bind(ClassBuilder<Column>& b);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void ActionColumn();

  Lever* _lever = nullptr;
  std::string _clip;
  Animator* _animator = nullptr;
  AudioSource* _source = nullptr;
  Weak<Lever> _subscribed;  // where our handlers are, so OnDisable removes them there
};

}  // namespace ek
