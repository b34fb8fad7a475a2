#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Widget.h"

namespace ek {

namespace {

bool TakesTouches(const Widget& w) {
  return w.raycastTarget() || dynamic_cast<const Button*>(&w) || dynamic_cast<const Joystick*>(&w);
}

// The Button or Joystick that a touch on `w` belongs to: itself, or the nearest one above it.
Widget* HandlerOf(Widget& w) {
  for (Transform* t = &w.transform(); t; t = t->parent()) {
    for (Widget* candidate : t->gameObject().GetComponents<Widget>()) {
      // A disabled button or stick is passed over, and the search goes on to the objects above it.
      if (!candidate->isActiveAndEnabled()) continue;
      if (dynamic_cast<Button*>(candidate) || dynamic_cast<Joystick*>(candidate)) return candidate;
    }
  }
  return nullptr;
}

bool Alive(const Widget* w) { return w && w->isActiveAndEnabled(); }

// Stick offsets count y up, the screen counts y down.
Vec2 StickOffset(const Joystick& stick, Vec2 point) {
  return {point.x - stick.center().x, stick.center().y - point.y};
}

}  // namespace

// The pointer leads into `_fingers`, so it is good only until a finger is added or erased.
PointerRouter::Finger* PointerRouter::Find(FingerId id) {
  auto it = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
  return it == _fingers.end() ? nullptr : &*it;
}

Widget* PointerRouter::Target(FingerId id) const {
  auto it = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
  return it == _fingers.end() ? nullptr : it->target.get();
}

Widget* PointerRouter::TargetAt(Vec2 point) const {
  const std::vector<Widget*> order = WidgetsInDrawOrder(_scene);
  for (std::size_t i = order.size(); i-- > 0;) {
    Widget& w = *order[i];
    if (!TakesTouches(w) || !HitTest(w, point, view)) continue;
    Widget* handler = HandlerOf(w);
    return handler && BehindAskingPanel(order, i) ? nullptr : handler;
  }
  return nullptr;
}

// A panel that asks the player (a question, a settings screen: see FocusNavigator) covers
// every button drawn behind it for touches as it does for keys, not only those under its
// frame: a tap beside the question presses nothing behind it.
bool PointerRouter::BehindAskingPanel(const std::vector<Widget*>& order, std::size_t index) const {
  const auto* focus = _scene.FindObjectOfType<FocusNavigator>();
  const GameObject* panel = focus ? focus->AskingPanel() : nullptr;
  if (!panel) return false;
  for (const Transform* t = &order[index]->transform(); t; t = t->parent())
    if (&t->gameObject() == panel) return false;
  const auto drawn = std::find_if(order.begin(), order.end(), [panel](const Widget* w) { return &w->gameObject() == panel; });
  return drawn != order.end() && static_cast<std::size_t>(drawn - order.begin()) > index;
}

void PointerRouter::FingerDown(FingerId id, Vec2 point) {
  // A finger that lands again without having lifted lost its lift somewhere: let it go.
  if (Finger* stale = Find(id)) Release(*stale, false);

  Widget* target = TargetAt(point);
  if (auto* stick = dynamic_cast<Joystick*>(target)) {
    const bool owned = std::any_of(_fingers.begin(), _fingers.end(), [stick](const Finger& f) { return f.target.get() == stick; });
    if (owned) {
      target = nullptr;  // the stick follows its first finger only
    } else {
      // The centre must be set before Touch, because StickOffset measures from it. A floating
      // stick therefore starts at offset zero.
      stick->SetCenter(stick->floating() ? point : WidgetRect(*stick, view).center());
      stick->Touch(StickOffset(*stick, point));
    }
  }
  // A finger that hit nothing is recorded too, with a null target, so sliding onto a button later
  // does not press it. It is stored before Press, which may run level code that calls back here.
  _fingers.push_back({id, Weak<Widget>(target), point});
  if (auto* button = dynamic_cast<Button*>(target); button && button->pressOn() == ButtonPressOn::Down) button->Press();
  UpdateHeld();
}

void PointerRouter::FingerMove(FingerId id, Vec2 point) {
  Finger* finger = Find(id);
  if (!finger) return;
  finger->point = point;
  if (auto* stick = dynamic_cast<Joystick*>(finger->target.get())) stick->Touch(StickOffset(*stick, point));
  UpdateHeld();
}

void PointerRouter::FingerUp(FingerId id, Vec2 point) {
  Finger* finger = Find(id);
  if (!finger) return;
  finger->point = point;
  // Release erases the entry, so `finger` must not be used after this.
  Release(*finger, true);
  UpdateHeld();
}

void PointerRouter::CancelAll() {
  while (!_fingers.empty()) Release(_fingers.front(), false);
  // Each Release above erases the front finger, which is what ends the loop; buttons are let go
  // without being pressed.
  UpdateHeld();
}

void PointerRouter::Release(Finger& finger, bool allowPress) {
  // Copy out first: a press may run level code that reaches this router again.
  Widget* target = finger.target.get();
  const Vec2 point = finger.point;
  const FingerId id = finger.id;
  // Erased by id, as the position may have changed. From here on `finger` no longer refers to this
  // entry, hence the copies.
  std::erase_if(_fingers, [id](const Finger& f) { return f.id == id; });

  if (auto* stick = dynamic_cast<Joystick*>(target)) stick->Release();
  auto* button = dynamic_cast<Button*>(target);
  // The lift point decides: a finger that slid off the button and its padding presses nothing, and
  // one that slid back does.
  if (allowPress && button && button->pressOn() == ButtonPressOn::Release && HitTest(*button, point, view)) button->Press();
}

void PointerRouter::UpdateHeld() {
  std::vector<Weak<Button>> nowHeld;
  for (const Finger& f : _fingers) {
    auto* button = dynamic_cast<Button*>(f.target.get());
    if (button && button->interactable() && HitTest(*button, f.point, view)) nowHeld.emplace_back(button);
  }
  // Old marks are cleared before new ones are set, so a button in both lists stays held, as does
  // one that still has a second finger on it.
  for (const Weak<Button>& was : _held)
    if (Button* b = was.get()) b->held = false;
  for (const Weak<Button>& now : nowHeld) now.get()->held = true;
  _held = std::move(nowHeld);
}

void PointerRouter::LateFrame() {
  for (Finger& f : _fingers) {
    Widget* target = f.target.get();
    if (!target || Alive(target)) continue;
    if (auto* stick = dynamic_cast<Joystick*>(target)) stick->Release();
    // Only the target is dropped. The finger stays listed until it lifts, and a widget switched on
    // again under it does not get it back.
    f.target.Reset(nullptr);
  }
  UpdateHeld();
}

}  // namespace ek
