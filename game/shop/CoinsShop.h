#pragma once
// CoinsShop: the shop's display of the saved coin total. It never holds the total: every
// showing reads "Coins" anew, so a purchase shows its effect at once.
#include <vector>

#include "engine/scene/Component.h"

namespace ek {

class Text;

class CoinsShop : public Component {
  EK_COMPONENT(CoinsShop)
 public:
  static void Bind(ClassBuilder<CoinsShop>& b);

  static constexpr const char* SaveCoins = "Coins";

  void ShowValue();

  void Start() override;

 private:
  std::vector<Text*> _text;
};

}  // namespace ek
