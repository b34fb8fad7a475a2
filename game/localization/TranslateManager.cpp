/*
 * Steps the engine's language and rewrites the menu's texts to match. Both step operations move
 * the localization service first, then refresh the widgets, then set the language again through
 * SaveLanguage. Start only refreshes, so opening the menu leaves the choice as it was.
 */
#include "game/localization/TranslateManager.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/localization/TaskTranslate.h"
#include "game/localization/TextId.h"

namespace ek {

void TranslateManager::Bind(ClassBuilder<TranslateManager>& b) {
  b.field("_tasks", &TranslateManager::_tasks);
  b.field("_languageText", &TranslateManager::_languageText);
  b.field("_start", &TranslateManager::_start);
  b.field("_settings", &TranslateManager::_settings);
  b.field("_developers", &TranslateManager::_developers);
  b.field("_proggramer", &TranslateManager::_proggramer);
  b.field("_illustrator", &TranslateManager::_illustrator);
  b.field("_level", &TranslateManager::_level);
  b.op("NextLanguage", &TranslateManager::NextLanguage);
  b.op("PreviusLanguage", &TranslateManager::PreviusLanguage);
}

void TranslateManager::Start() { RefreshLanguage(); }

void TranslateManager::NextLanguage() {
  // Must come before the refresh, which reads the language current at that moment; the other way
  // round, the menu would lag one step behind.
  services().localization().NextLanguage();
  RefreshLanguage();
  SaveLanguage();
}

void TranslateManager::PreviusLanguage() {
  services().localization().PreviousLanguage();
  RefreshLanguage();
  SaveLanguage();
}

void TranslateManager::RefreshLanguage() {
  Localization& localization = services().localization();
  if (_languageText) _languageText->SetText(Localization::NameOf(localization.CurrentLanguage()));
  BindText(*this, _start, TextId::StartID);
  BindText(*this, _settings, TextId::SettingsID);
  BindText(*this, _developers, TextId::DeveloperID);
  BindText(*this, _proggramer, TextId::ProgramistID);
  BindText(*this, _illustrator, TextId::IllustratorID);
  BindText(*this, _level, TextId::LevelID);
  // TaskTranslate binds its titles by itself only at its Start, so this call makes them follow a
  // switch.
  if (_tasks) _tasks->Refresh();
  // The menu's other labels (Back, Music, the level names ...) name their identifiers.
  LocalizeTexts(scene());
}

void TranslateManager::SaveLanguage() {
  Localization& localization = services().localization();
  localization.SetLanguage(localization.CurrentLanguage());
}

EK_REGISTER(TranslateManager)

}  // namespace ek
