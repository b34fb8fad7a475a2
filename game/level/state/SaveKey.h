#pragma once
// SaveKey: reads one remembered fact as the scene starts. If the preference store has the key
// _nameKey, whatever its value (0 counts), _obgect takes the active state _isOpen; if the key
// is absent the object stays as the level placed it. Only the named subclasses are placed in
// levels; the name tells what is remembered (a weapon, a zone, a meeting place, any object).
#include <string>

#include "engine/scene/Component.h"

namespace ek {

class GameObject;

class SaveKey : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "SaveKey"; }
  static void Bind(ClassBuilder<SaveKey>& b);

  void Start() override;

 private:
  std::string _nameKey;
  GameObject* _obgect = nullptr;
  bool _isOpen = true;
};

}  // namespace ek
