#pragma once
// TaskTranslate: the task panel's title and the four task titles in the current language.
// Bound before its first frame and again whenever the menu switches language.
#include "engine/scene/Component.h"

namespace ek {

class Text;

class TaskTranslate : public Component {
  EK_COMPONENT(TaskTranslate)
 public:
  static void Bind(ClassBuilder<TaskTranslate>& b);

  // Shows every title in the current language.
  void Refresh();

  void Start() override;

 private:
  Text* _task = nullptr;
  Text* _campFire = nullptr;
  Text* _sheet = nullptr;
  Text* _chest = nullptr;
  Text* _tools = nullptr;
};

}  // namespace ek
