#pragma once
// TranslateManager: the menu's texts and its language control. The control's two arrows step
// to the next or previous language; the menu's labels and task titles follow at once, and the
// choice is kept for later runs. The language's own name shows untranslated ("Russian").
#include "engine/scene/Component.h"

namespace ek {

class TaskTranslate;
class Text;

class TranslateManager : public Component {
  EK_COMPONENT(TranslateManager)
 public:
  static void Bind(ClassBuilder<TranslateManager>& b);

  void NextLanguage();
  void PreviusLanguage();

  void Start() override;

 private:
  void RefreshLanguage();
  // Sets the current language again, which keeps it for later runs.
  void SaveLanguage();

  TaskTranslate* _tasks = nullptr;
  Text* _languageText = nullptr;
  Text* _start = nullptr;
  Text* _settings = nullptr;
  Text* _developers = nullptr;
  Text* _proggramer = nullptr;
  Text* _illustrator = nullptr;
  Text* _level = nullptr;
};

}  // namespace ek
