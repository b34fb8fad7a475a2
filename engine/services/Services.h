#pragma once
// Services: what the components of a running game ask of it: the clock, input, random numbers,
// the log, adverts, the sound device and its volumes, full screen, saved values and texts.
// The Engine (engine/runtime) is built on one; every scene is made with it, and components
// reach it through Component::services(). There is no global instance.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/services/Adverts.h"
#include "engine/services/FullScreen.h"
#include "engine/services/Input.h"
#include "engine/services/Localization.h"

namespace ek {

class AudioBackend;
class PreferenceStore;

class Services {
 public:
  Services();
  virtual ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  Time time;
  Input input;
  Random random;
  Log log;
  // The interstitial advert service. While its card is up no game frame runs (the game
  // is paused under it, as a phone pauses an app under an advert) and every sound is muted.
  Adverts adverts;
  std::string dataDir = "data";  // the data folder: scenes, prefabs, sprites, sounds, texts
  // Sound: the global listener volume and the effects volume (0..1 each, see AudioListener)
  // and the device it plays on (null: nothing is heard, AudioSource still keeps its record).
  float listenerVolume = 1;
  float effectsVolume = 1;
  AudioBackend* audio = nullptr;
  // Whether the game fills the screen, where the platform has a choice (none headless).
  FullScreen fullScreen;
  // Told of every button press as it happens, before the button's calls, with the path of the
  // pressed button's object, when set (a recording of the session).
  std::function<void(const std::string& buttonPath)> buttonPressed;

  // The preference store; an in-memory one until a real one is given. What the store has to
  // tell the player while the game runs (a full disk) is told through Tell.
  PreferenceStore& prefs();
  void SetPrefs(std::unique_ptr<PreferenceStore> store);

  // The texts in the player's language, read from the data folder's texts/ with the language
  // kept in the preference store.
  Localization& localization();

 protected:
  // Shows a line to the player over the game; the running game draws it (nothing here).
  virtual void Tell(const std::string& text);
  // The store when one was given or opened, else null.
  PreferenceStore* openStore() const { return _prefs.get(); }

 private:
  std::unique_ptr<PreferenceStore> _prefs;
  Localization _localization;
};

}  // namespace ek
