#pragma once
// InvisObgect: a platform that fades out when the player touches it, lets the player drop
// through for 3 s, then fades back in and is solid again. The touch is its own trigger
// collider; the player stands on the box collider of its first child. Every touch starts a run
// of its own, also while another runs, and each run switches the collider on its own schedule.
#include "engine/scene/Component.h"

namespace ek {

class Animator;

class InvisObgect : public Component {
  EK_COMPONENT(InvisObgect)
 public:
  static void Bind(ClassBuilder<InvisObgect>& b);

  static constexpr const char* InvisOnn = "Invis_Onn";
  static constexpr const char* InvisOff = "Invis_Off";
  static constexpr float OpenSeconds = 3.0f;

  void OnTriggerEnter(Collider2D& other) override;

 private:
  Routine PlatformController();
  void SetStandingColliderEnabled(bool enabled);

  Animator* _animator = nullptr;
  float _timeBeatwinInvis = 0.5f;
};

}  // namespace ek
