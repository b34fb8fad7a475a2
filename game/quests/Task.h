#pragma once
// Task: one line of the task panel. Its progress is a saved count under a key the level data
// names, read once when the line starts and shown against the task's maximum, with the done
// mark from the maximum on. Progress counted while the line is shown appears at the next load.
// Subclasses only name the task.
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
