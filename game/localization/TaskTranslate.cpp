/*
 * Binds five task widgets through Refresh, which both Start and TranslateManager::RefreshLanguage
 * call, so the first showing and a language switch cannot drift apart.
 */
#include "game/localization/TaskTranslate.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void TaskTranslate::Bind(ClassBuilder<TaskTranslate>& b) {
  b.field("_task", &TaskTranslate::_task);
  b.field("_campFire", &TaskTranslate::_campFire);
  b.field("_sheet", &TaskTranslate::_sheet);
  b.field("_chest", &TaskTranslate::_chest);
  b.field("_tools", &TaskTranslate::_tools);
  b.op("Refresh", &TaskTranslate::Refresh);
}

void TaskTranslate::Start() { Refresh(); }

// Can run any number of times: it reads the current language anew and skips absent widgets.
void TaskTranslate::Refresh() {
  BindText(*this, _task, TextId::TaskID);
  BindText(*this, _campFire, TextId::TaskCampFireID);
  BindText(*this, _sheet, TextId::TaskFindSheetID);
  BindText(*this, _chest, TextId::TaskOpenChestID);
  BindText(*this, _tools, TextId::TaskToolsID);
}

EK_REGISTER(TaskTranslate)

}  // namespace ek
