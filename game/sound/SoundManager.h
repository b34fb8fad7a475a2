#pragma once
// SoundManager: one volume control of the settings screen, a value in steps 0..10 saved under
// its own key, shown as a row of lit sections (and, where the screen has one, the step as a
// number). What the step is heard on is the subclass's: EffectManager sets the effects volume
// (every sound but music) as it is created and at every change; MusicManager leaves that to
// the music players that follow it, so turning the effects down never quietens the music.
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace ek {

class Image;
class Text;

class SoundManager : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "SoundManager"; }
  static void Bind(ClassBuilder<SoundManager>& b);

  static constexpr int MaxValue = 10;
  static constexpr int DefaultValue = 5;
  // The listener volume for a step: 5 is half, 10 full.
  static float VolumeFor(int step) { return static_cast<float>(step) / MaxValue; }

  void Awake() override;
  void UpVolum();
  void DownVolum();
  int currentValue() const { return _currentValue; }

  Event<> ChangeSoundValue;  // after every change made with the buttons

 protected:
  SoundManager() = default;
  // The step as it is to be heard (0..1), at creation and after every change.
  virtual void Hear(float /*volume*/) {}

 private:
  void SaveMusicValue();
  void ChangeSection();
  void Changed();

  std::vector<Image*> _sections;
  std::string _nameSaveKey;
  Text* _valueText = nullptr;  // optional: the step as a number
  int _currentValue = 0;
};

}  // namespace ek
