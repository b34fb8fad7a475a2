#pragma once
// FullScreen: whether the game fills the whole screen, where the platform lets the player
// choose (the desktop's window, a browser's page). The backend that opens the window attaches
// its switch; a headless run has none, and a control that asks for it hides.
#include <functional>
#include <utility>

namespace ek {

class FullScreen {
 public:
  struct Switch {
    std::function<bool()> isOn;
    std::function<void(bool)> set;
  };

  void Attach(Switch on) { _switch = std::move(on); }
  void Detach() { _switch = {}; }

  bool available() const { return _switch.isOn && _switch.set; }
  bool on() const { return available() && _switch.isOn(); }
  void Toggle() {
    if (available()) _switch.set(!on());
  }

 private:
  Switch _switch;
};

}  // namespace ek
