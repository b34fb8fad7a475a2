/*
 * Awake initialises the advert service, then creates an interstitial and starts its load, so a
 * later show request has one prepared. RefreshAd can be called again to swap in a newly created
 * advert. The text that goes with the advert is picked only at show time, from the preference
 * store.
 */
#include "game/flow/AdManager.h"

#include "engine/scene/Registry.h"
#include "engine/services/Adverts.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"
#include "game/localization/TextId.h"

#ifndef EK_ADVERT_UNIT_ID
#error "EK_ADVERT_UNIT_ID names the advert unit: set it in the build (CMake cache variable EK_ADVERT_UNIT_ID)"
#endif

namespace ek {

void AdManager::Bind(ClassBuilder<AdManager>& b) {
  b.getter("IsAdvertLoaded", &AdManager::IsAdvertLoaded);
  b.op("RefreshAd", &AdManager::RefreshAd);
  b.op("ShowInterstitaAD", &AdManager::ShowInterstitaAD);
}

const char* AdManager::AdvertUnitId() { return EK_ADVERT_UNIT_ID; }

void AdManager::Awake() {
  Instance = this;
  services().adverts.Initialize(&AdManager::OnInitialized);
  RefreshAd();
}

void AdManager::OnDestroy() {
  // Another component may already have put itself in Instance, so only our own pointer is cleared.
  if (Instance == this) Instance = nullptr;
}

void AdManager::OnInitialized(const AdInitStatus& /*status*/) {}

void AdManager::RefreshAd() {
  _advert = services().adverts.CreateInterstitial(AdvertUnitId());
  _advert->Load(AdRequest{});
}

void AdManager::ShowInterstitaAD() {
  if (!_advert) return;
  // Once the Warden's last words are heard there are no new levels to promise: the card
  // thanks the player for the story instead.
  const bool storyClosed = services().prefs().HasKey(StoryClosedKey);
  // The key's presence alone picks the text, whatever value it holds, and the message is set
  // before Show.
  services().adverts.SetMessage(NameOf(storyClosed ? TextId::AdvertAfterEndID : TextId::AdvertID));
  _advert->Show();
}

bool AdManager::IsAdvertLoaded() const { return _advert && _advert->IsLoaded(); }

EK_REGISTER(AdManager)

}  // namespace ek
