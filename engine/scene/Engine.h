#pragma once
// Engine: the clocks, the services and the scene manager of one running game, and the frame.
// Components reach it through Component::engine(); there is no global engine.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/services/Adverts.h"
#include "engine/services/FullScreen.h"
#include "engine/services/Input.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/ScreenNotice.h"

namespace ek {

class AudioBackend;
class Button;
class GameObject;
class PreferenceStore;
class Scene;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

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
  // What the engine tells the player over the game (the store's troubles); drawn last.
  ScreenNotice notice;
  // Told of every button press as it happens, before the button's calls, when set (a
  // recording of the session).
  std::function<void(const Button&)> buttonPressed;

  // The preference store; an in-memory one until a real one is given. What the store has to
  // tell the player while the game runs (a full disk) goes to `notice`.
  PreferenceStore& prefs();
  void SetPrefs(std::unique_ptr<PreferenceStore> store);

  // The texts in the player's language, read from the data folder's texts/ with the language
  // kept in the preference store.
  Localization& localization();

  SceneManager& scenes() { return _scenes; }
  Scene* activeScene() const { return _scenes.active(); }

  // One frame of `realSeconds` (nothing but the advert service while an advert is up) (headless runs pass exactly 1/60):
  // fixed steps as the accumulated game time asks (FixedUpdate, then physics and triggers),
  // Update, due routines and delayed calls, LateUpdate, the destruction sweep, and last a
  // pending scene switch. Input went-down states are cleared after it.
  void Frame(float realSeconds);

 private:
  void ShowAdvertCard();
  void CloseAdvertCard();
  void RetryUnsavedValues(float realSeconds);

  std::unique_ptr<PreferenceStore> _prefs;
  Localization _localization;
  SceneManager _scenes;
  double _accumulator = 0;
  AliveWatch _advertCardAlive;
  GameObject* _advertCard = nullptr;
  float _sinceSaveRetry = 0;  // real seconds since values the disk refused were last tried again
};

}  // namespace ek
