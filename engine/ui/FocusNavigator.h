#pragma once
// FocusNavigator: lets keys and pads work a screen of buttons. A ring marks the focused
// button; pushing the stick, the d-pad, the arrows or WASD moves the focus to the nearest
// button that way, one in line with it (in the same row or column) before any off to the
// side; Space, Enter or the pad's A press it; Escape presses the screen's back button (named
// "BackButton", or "CloseButton" on a screen that closes). A press is taken, so it does
// nothing else in that frame, and a press made before the screen's buttons were there (the
// jump that ends a level) presses none of them. A panel that asks (one with buttons of its own,
// drawn in front of others) takes the focus to its first button, keeps it on its own buttons
// while open, and gives it back to the button that had it when it closes. Only buttons the player could touch count: interactable, on screen and not
// covered by a panel in front of them; and where `_within` lists panels (a level's pause,
// win and defeat panels), only the buttons on those, so in play the keys stay the knight's.
// Touch and mouse press buttons directly, and a panel that asks covers the buttons behind it for
// them too (PointerRouter).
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
  // The panel that asks the player now: the frontmost one with a button of its own the focus
  // can go to (null for none). It covers every button drawn behind it, for keys and touches.
  const GameObject* AskingPanel() const { return Gather().front; }
  // Moves the focus one step along `direction` (y up); stays when nothing lies that way.
  void Move(Vec2 direction);
  void Submit();
  void Back();

 private:
  struct Gathered {
    std::vector<Button*> focusable;  // in reading order
    std::vector<Button*> open;       // interactable, on screen and within, covered or not
    const GameObject* front = nullptr;  // the frontmost panel with a focusable button on it
  };
  // A button whose focus a panel took, and that panel (null: covered by other widgets).
  struct Opener {
    Weak<Button> button;
    const GameObject* panel = nullptr;
  };
  Gathered Gather() const;
  void GiveBackTheFocus(const Gathered& now);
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
  std::vector<Opener> _openers;  // innermost last: a question opened from a settings screen
};

}  // namespace ek
