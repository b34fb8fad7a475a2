#include "game/core/StartParamets.h"

#include "engine/scene/Registry.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"

namespace ek {

void StartParamets::Start() {
  PreferenceStore& prefs = services().prefs();
  if (prefs.HasKey("NewGame")) return;
  // The defaults overwrite whatever these keys held; the order is the order of first writes.
  prefs.SetInt(Health, 100);
  prefs.SetInt(Coins, 0);
  prefs.SetInt(CountArrow, 0);
  prefs.SetInt(MaxArrow, 5);
  prefs.SetInt(SwordDamage, 1);
  prefs.SetInt(SwordPriceUpgrade, 100);
  prefs.SetInt(SpearDamage, 5);
  prefs.SetInt(SpearPriceUpgrade, 450);
  prefs.SetInt(ArrowDamage, 3);
  prefs.SetInt(PriceSpear, 400);
  prefs.SetInt(PriceBow, 200);
  prefs.SetInt(BowPriceUpgrade, 200);
  prefs.SetInt(SoundValue, 1);
  prefs.SetInt(Arrow, 0);
  prefs.SetInt(PriceArrow, 10);
  prefs.SetInt(RedElixir, 0);
  prefs.SetInt(PriceRedElixir, 40);
  prefs.SetInt(GreenElixir, 0);
  prefs.SetInt(PriceGrrenElixir, 50);
  prefs.SetInt(BlueElexir, 0);
  prefs.SetInt(PriceBlueElexir, 30);
  prefs.SetInt(YellowElexir, 0);
  prefs.SetInt(PriceYellowElexir, 40);
  prefs.SetInt(RestartCount, 0);
  prefs.SetInt("NewGame", 1);  // last: a run cut short before it seeds again next time
}

EK_REGISTER(StartParamets)

}  // namespace ek
