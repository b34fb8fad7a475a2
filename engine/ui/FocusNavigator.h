#pragma once
// FocusNavigator: lets keys and pads work a screen of buttons. A ring marks the focused
// button; pushing the stick, the d-pad, the arrows or WASD moves the focus to the nearest
// button that way, one in line with it (in the same row or column) before any off to the
// side; Space, Enter or the pad's A press it; Escape presses the screen's back button (named
// "BackButton", or "CloseButton" on a screen that closes). A press is taken, so it does
// nothing else in that frame, and a press made before the screen's buttons were there (the
// jump that ends a level) presses none of them. Only buttons the player could touch count: interactable, on screen and not
// covered by a panel in front of them; and where `_within` lists panels (a level's pause,
// win and defeat panels), only the buttons on those, so in play the keys stay the knight's.
// Touch and mouse keep pressing buttons directly.
#include <vector>

#include "engine/scene/GameObject.h"

namespace ek {

class Button;
class Image;

class FocusNavigator : public Component {
  EK_COMPONENT(FocusNavigator)
 public:
  static void Bind(ClassBuilder<FocusNavigator>& b);

  static constexpr float StickThreshold = 0.5f;  // how far the stick goes before it moves the focus
  static constexpr const char* BackButtonName = "BackButton";
  static constexpr const char* CloseButtonName = "CloseButton";

  void LateUpdate() override;

  Button* focused() const { return _focused.get(); }
  // The buttons the focus can go to now, in reading order.
  std::vector<Button*> Focusable() const;
  // Moves the focus one step along `direction` (y up); stays when nothing lies that way.
  void Move(Vec2 direction);
  void Submit();
  void Back();

 private:
  bool IsWithin(const Button& button) const;  // on a panel of `_within`, or `_within` is empty
  Vec2 HeldDirection() const;
  Vec2 TappedDirection() const;
  void AnswerKeys();
  void PlaceRing();

  Image* _ring = nullptr;  // drawn around the focused button; hidden with none (keep it off this object)
  std::vector<GameObject*> _within;  // empty: every button of the scene
  float _padding = 8;      // logical pixels between the button and the ring
  Weak<Button> _focused;
  Vec2 _lastHeld{};
  bool _chosen = false;  // the player has moved the focus since it last had to be placed
  bool _hadFocus = false;  // a button had the focus at the end of the last frame
};

}  // namespace ek
