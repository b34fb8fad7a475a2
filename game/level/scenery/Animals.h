#pragma once
// Animals: a harmless animal walking its route point by point in every physics step; at each
// point it turns about, pauses _moveDelay seconds and heads for the next (after the last, the
// first again).
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class Animator;

class Animals : public Component {
  EK_COMPONENT(Animals)
 public:
  static void Bind(ClassBuilder<Animals>& b);

  static constexpr const char* Move = "Move";
  static constexpr float ArrivalSquared = 1e-10f;

  void Start() override;
  void FixedUpdate() override;

  bool IscanMove = true;  // false while it pauses at a point
  bool IsRight = true;    // flips at every turn

 private:
  void Mover();
  void Flip();
  Routine MoveDelay();

  std::vector<Transform*> _movePoint;
  float _speed = 1;
  float _moveDelay = 1;
  Animator* _animator = nullptr;
  int _numberPoints = 0;  // the point it heads for
};

}  // namespace ek
