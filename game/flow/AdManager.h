#pragma once
// AdManager: the scene's one link to the advert service. On creation it initialises the
// service and prepares one interstitial for the build's advert unit; callers that count their
// own cadence (loads, deaths) ask it to show that advert. It keeps no count of its own.
#include <memory>

#include "engine/scene/Component.h"

namespace ek {

class Interstitial;
struct AdInitStatus;

class AdManager : public Component {
  EK_COMPONENT(AdManager)
 public:
  static void Bind(ClassBuilder<AdManager>& b);
  static inline AdManager* Instance = nullptr;  // the scene's advert component; set on creation

  // The saved key the tower's level data writes when the story closes (the Warden's talk ends).
  static constexpr const char* StoryClosedKey = "DialogTowerBoss";

  // The advert unit this build shows interstitials for (a build setting).
  static const char* AdvertUnitId();

  void Awake() override;
  void OnDestroy() override;

  void RefreshAd();         // prepares a new interstitial, replacing the last
  void ShowInterstitaAD();  // shows the prepared one; nothing when it has not loaded
  Interstitial* advert() const { return _advert.get(); }

 private:
  bool IsAdvertLoaded() const;
  // The service's completion handler, one for every initialisation; it ignores the status.
  static void OnInitialized(const AdInitStatus& status);

  std::shared_ptr<Interstitial> _advert;
};

}  // namespace ek
