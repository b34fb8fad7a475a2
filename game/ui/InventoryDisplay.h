#pragma once
// InventoryDisplay: a counter of what the player carries, "3/20" against a maximum the level
// sets. Subclasses only choose the inventory event they follow.
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/GameObject.h"

namespace ek {

class PlayerInventory;
class Text;

class InventoryDisplay : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "InventoryDisplay"; }
  static void Bind(ClassBuilder<InventoryDisplay>& b);
  static std::string Format(int value, int maximum);  // no clamping: 21/20 shows as it is

  void ChangeInventoryValue(int value);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  InventoryDisplay() = default;
  // The event of the inventory this counter follows.
  virtual Event<int>& SourceOf(PlayerInventory& inventory) const = 0;

  Text* _textDisplay = nullptr;
  int _maxValue = 0;
  PlayerInventory* _inventory = nullptr;

 private:
  Weak<PlayerInventory> _subscribed;
};

}  // namespace ek
