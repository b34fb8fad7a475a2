/*
 * Four unrelated panel titles share this component, and each is tied to its own text id in a
 * single pass at Start.
 */
#include "game/localization/GameUiTranslate.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/localization/TextId.h"

namespace ek {

void GameUiTranslate::Bind(ClassBuilder<GameUiTranslate>& b) {
  b.field("_pause", &GameUiTranslate::_pause);
  b.field("_youWin", &GameUiTranslate::_youWin);
  b.field("_defeat", &GameUiTranslate::_defeat);
  b.field("_inventory", &GameUiTranslate::_inventory);
}

void GameUiTranslate::Start() {
  BindText(*this, _pause, TextId::PauseID);
  // Field and id names differ slightly here: _youWin takes WinID.
  BindText(*this, _youWin, TextId::WinID);
  BindText(*this, _defeat, TextId::DefeatID);
  BindText(*this, _inventory, TextId::InventoryID);
}

EK_REGISTER(GameUiTranslate)

}  // namespace ek
