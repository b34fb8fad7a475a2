#include "game/quests/ChangeDialog.h"

#include "engine/scene/Registry.h"
#include "engine/services/Services.h"

namespace ek {

namespace {
// A dialog that can never end holds the player for good: the level data must give panels.
void CheckPanels(const LevelDataFields& fields, std::vector<LevelDataProblem>& problems) {
  if (fields.Entries("_panel") == 0) problems.push_back({"_panel", "a dialog needs at least one panel"});
}
}  // namespace

void ChangeDialog::Bind(ClassBuilder<ChangeDialog>& b) {
  b.field("_stepByKeys", &ChangeDialog::_stepByKeys);
  b.field("_panel", &ChangeDialog::_panel);
  b.state("_currentNumber", &ChangeDialog::_currentNumber);
  b.getter("IsRunning", &ChangeDialog::IsRunning);
  b.op("ShowNextPanel", &ChangeDialog::ShowNextPanel);
  b.op("ChangePanel", &ChangeDialog::ChangePanel);
  b.check(CheckPanels);
}

void ChangeDialog::Start() {
  _currentNumber = 0;
  ChangePanel();
}

void ChangeDialog::OnEnable() { _openedOnFrame = time().frameCount; }

// Keys and the pad step the dialog as the continue button does, only while it runs.
void ChangeDialog::Update() {
  if (!_stepByKeys || !IsRunning() || time().frameCount == _openedOnFrame) return;
  Input& input = services().input;
  const bool submit = input.TakeKeyDown(Key::Submit);
  const bool space = input.TakeKeyDown(Key::Space);
  if (submit || space) ShowNextPanel();
}

bool ChangeDialog::IsRunning() const { return _currentNumber < static_cast<int>(_panel.size()); }

// Every child counts, panel or not: the one at the current index shows, the rest hide.
void ChangeDialog::ChangePanel() {
  const auto& children = transform().children();
  for (std::size_t i = 0; i < children.size(); ++i)
    children[i]->gameObject().SetActive(static_cast<int>(i) == _currentNumber);
}

void ChangeDialog::ShowNextPanel() {
  const int panels = static_cast<int>(_panel.size());
  if (_currentNumber <= panels) {
    ++_currentNumber;
    ChangePanel();
  }
  if (_currentNumber == panels) {
    FinishDialog.Raise();
    services().log.Debug(FinishLogLine);
  }
}

EK_REGISTER(ChangeDialog)

}  // namespace ek
