#pragma once
// Task: one line of the task panel. Its progress is a saved count under a key the level data
// names, shown against the task's maximum (never past it), with the done mark from the
// maximum on. Whatever counts into a task shows it again at once, so the board counts up
// while the level is played. Subclasses only name the task.
#include <string>

#include "engine/scene/Component.h"

namespace ek {

class Image;
class Text;

class Task : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "Task"; }
  static void Bind(ClassBuilder<Task>& b);

  void Start() override;

  // Reads the saved count again and shows it.
  void ShowProgress();
  // Every task line of the scene, shown or hidden, reads its count again.
  static void ShowAllProgress(const Scene& scene);

 protected:
  Task() = default;

 private:
  void TaskDisplay();
  void TaskCompleted();

  std::string _nameTask;
  Text* _text = nullptr;
  int _maxTaskElement = 0;
  Image* _completedSprite = nullptr;
  int _currentCountElement = 0;
};

}  // namespace ek
