#pragma once
// ChangeDialog: the dialog window. Its direct children are its panels, shown one at a time
// from the first; each press of continue (the button, Enter, Space or the pad's A) steps on,
// and stepping past the last panel hides them all and raises FinishDialog once. A key press
// that steps the dialog is taken, so it never also makes the knight jump; a press made in the
// frame the dialog opened (the jump that carried the knight into its area) steps nothing.
// A screen of choices (the shop, the forge) sets `_stepByKeys` false: there the keys move the
// focus over its buttons and press them, and only its Close button (or Escape) ends it.
#include <cstdint>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ek {

class GameObject;

class ChangeDialog : public Component {
  EK_COMPONENT(ChangeDialog)
 public:
  static void Bind(ClassBuilder<ChangeDialog>& b);

  static constexpr const char* FinishLogLine = "FinishDialog";

  void ShowNextPanel();
  bool IsRunning() const;  // a panel is showing

  Event<> FinishDialog;

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void ChangePanel();

  std::vector<GameObject*> _panel;  // only its length is used: the children are the panels
  int _currentNumber = 0;
  bool _stepByKeys = true;
  std::int64_t _openedOnFrame = -1;
};

}  // namespace ek
