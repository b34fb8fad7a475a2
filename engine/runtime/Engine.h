#pragma once
// Engine: one running game. It is the services its components reach (Services), the scene
// manager, the notice drawn over the game, the advert card, and the frame that runs them all.
// The platform (engine/sdl, the headless runs) makes one and drives its frames; there is no
// global engine.
#include <string>

#include "engine/runtime/ScreenNotice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"

namespace ek {

class Scene;

class Engine : public Services {
 public:
  Engine();
  ~Engine() override;

  // What the engine tells the player over the game (the store's troubles); drawn last.
  ScreenNotice notice;

  SceneManager& scenes() { return _scenes; }
  Scene* activeScene() const { return _scenes.active(); }

  // One frame of `realSeconds` (nothing but the advert service while an advert is up) (headless runs pass exactly 1/60):
  // fixed steps as the accumulated game time asks (FixedUpdate, then physics and triggers),
  // Update, due routines and delayed calls, LateUpdate, the destruction sweep, and last a
  // pending scene switch. Input went-down states are cleared after it.
  void Frame(float realSeconds);

 protected:
  void Tell(const std::string& text) override { notice.Show(text); }

 private:
  void ShowAdvertCard();
  void CloseAdvertCard();
  void RetryUnsavedValues(float realSeconds);

  SceneManager _scenes;
  double _accumulator = 0;
  AliveWatch _advertCardAlive;
  GameObject* _advertCard = nullptr;
  float _sinceSaveRetry = 0;  // real seconds since values the disk refused were last tried again
};

}  // namespace ek
