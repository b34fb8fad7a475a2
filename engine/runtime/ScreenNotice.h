#pragma once
// ScreenNotice: a sentence the engine itself has to tell the player (that progress will not be
// kept, that the disk is full), drawn over the whole game, whatever scene runs, for a few
// seconds of real time. Not a component: no level places it, and a scene change keeps it.
#include <string>

namespace ek {

struct DrawList;

class ScreenNotice {
 public:
  static constexpr float kSeconds = 6;  // long enough to read two lines

  // Shows `text` from now on for `seconds`; a newer notice replaces the one shown.
  void Show(std::string text, float seconds = kSeconds);
  // Real time passes (a frame's length, unscaled: a paused game still lets it fade).
  void Advance(float realSeconds);

  bool visible() const { return _left > 0 && !_text.empty(); }
  const std::string& text() const { return _text; }
  // How many notices were shown since the start: tests see that one was shown only once.
  int shownCount() const { return _shown; }

  // A dark band across the top of the screen with the text, on top of everything drawn so far.
  void AddTo(DrawList& out) const;

 private:
  std::string _text;
  float _left = 0;
  int _shown = 0;
};

}  // namespace ek
