/*
 * Flips one flag per call and shows exactly one of two objects by it.
 */
#include "game/level/state/ChangeFrame.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace ek {

void ChangeFrame::Bind(ClassBuilder<ChangeFrame>& b) {
  b.field("_levelDecor", &ChangeFrame::_levelDecor);
  b.field("_hom", &ChangeFrame::_hom);
  b.state("isOpen", &ChangeFrame::isOpen);
  b.op("FrameChange", &ChangeFrame::FrameChange);
}

void ChangeFrame::FrameChange() {
  // The decoration is always switched first, the home second.
  isOpen = !isOpen;
  // Either object may be unset; the flag has flipped anyway, so the other still alternates.
  if (_levelDecor) _levelDecor->SetActive(isOpen);
  if (_hom) _hom->SetActive(!isOpen);
}

EK_REGISTER(ChangeFrame)

}  // namespace ek
