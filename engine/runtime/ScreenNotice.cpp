/*
 * Holds one sentence and its remaining seconds, and while there is text and time left adds a band
 * and then the text over it.
 */
#include "engine/runtime/ScreenNotice.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/ui/Layout.h"

namespace ek {

namespace {
constexpr float kBandHeight = 96;
constexpr float kMargin = 24;
constexpr float kFadeSeconds = 0.5f;  // the last half second fades out
}  // namespace

void ScreenNotice::Show(std::string text, float seconds) {
  _text = std::move(text);
  _left = seconds;
  ++_shown;
}

// A negative frame length cannot prolong the notice, and the countdown stops at 0, where visible()
// turns false.
void ScreenNotice::Advance(float realSeconds) { _left = std::max(0.0f, _left - std::max(0.0f, realSeconds)); }

void ScreenNotice::AddTo(DrawList& out) const {
  if (!visible()) return;
  // Full strength until the last half second, then linear: 0.25 s left gives alpha 0.5 and a band
  // opacity of 0.425.
  const float alpha = std::min(1.0f, _left / kFadeSeconds);
  DrawCommand band;
  band.kind = DrawKind::Rect;
  band.x = 0, band.y = 0, band.w = kLogicalWidth, band.h = kBandHeight;
  band.color = {0.08f, 0.06f, 0.05f, 0.85f * alpha};
  out.commands.push_back(band);

  DrawCommand text;
  text.kind = DrawKind::Text;
  text.x = kMargin, text.y = 0, text.w = kLogicalWidth - 2 * kMargin, text.h = kBandHeight;
  text.color = {1, 0.93f, 0.75f, alpha};
  text.text = _text;
  text.fontSize = 26;
  text.align = TextAlign::Center;
  text.outline = true;
  out.commands.push_back(text);
}

}  // namespace ek
