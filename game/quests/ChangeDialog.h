#pragma once
// ChangeDialog: the dialog window. Its direct children are its panels, shown one at a time
// from the first; each press of continue (the button, Enter, Space or the pad's A) steps on,
// and stepping past the last panel hides them all and raises FinishDialog once.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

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

  void Start() override;
  void Update() override;

 private:
  void ChangePanel();

  std::vector<GameObject*> _panel;  // only its length is used: the children are the panels
  int _currentNumber = 0;
};

}  // namespace ek
