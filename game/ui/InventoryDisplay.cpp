/*
 * Shows one inventory count as text: while enabled, the event a subclass picks through SourceOf
 * drives ChangeInventoryValue, which rewrites the label as value over maximum.
 */
#include "game/ui/InventoryDisplay.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerInventory.h"

namespace ek {

void InventoryDisplay::Bind(ClassBuilder<InventoryDisplay>& b) {
  b.field("_textDisplay", &InventoryDisplay::_textDisplay);
  b.field("_maxValue", &InventoryDisplay::_maxValue);
  b.field("_inventory", &InventoryDisplay::_inventory);
  b.op("ChangeInventoryValue", &InventoryDisplay::ChangeInventoryValue);
}

std::string InventoryDisplay::Format(int value, int maximum) {
  return std::to_string(value) + "/" + std::to_string(maximum);
}

void InventoryDisplay::ChangeInventoryValue(int value) {
  if (_textDisplay) _textDisplay->SetText(Format(value, _maxValue));
}

void InventoryDisplay::OnEnable() {
  if (!_inventory) return;
  SourceOf(*_inventory).Subscribe(this, &InventoryDisplay::ChangeInventoryValue);
  // Kept apart from _inventory so that OnDisable unsubscribes from the inventory that was
  // subscribed to, even if the field points elsewhere by then.
  _subscribed = _inventory;
}

void InventoryDisplay::OnDisable() {
  if (PlayerInventory* inventory = _subscribed.get())
    SourceOf(*inventory).Unsubscribe(this, &InventoryDisplay::ChangeInventoryValue);
  _subscribed.Reset(nullptr);
}

EK_REGISTER(InventoryDisplay)

}  // namespace ek
