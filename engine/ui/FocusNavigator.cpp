#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetRoster.h"

namespace ek {

namespace {

// An object counts as inside itself, so a panel that is itself a button passes the `_within` test.
bool IsInside(const Transform* t, const GameObject& ancestor) {
  for (; t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

bool Contains(const std::vector<Button*>& buttons, const Button* b) {
  return std::find(buttons.begin(), buttons.end(), b) != buttons.end();
}

bool OnScreen(Vec2 p) { return p.x >= 0 && p.x <= kLogicalWidth && p.y >= 0 && p.y <= kLogicalHeight; }

// Whether `to` overlaps `from` across the way (`way` is a unit axis in screen points): the
// button beside it in its row, or above and below it in its column.
bool InLine(const ScreenRect& from, const ScreenRect& to, Vec2 way) {
  if (way.x != 0) return to.y < from.y + from.h && from.y < to.y + to.h;
  return to.x < from.x + from.w && from.x < to.x + to.w;
}

// Whether a widget drawn after the button (so in front of it) takes a touch at its centre.
bool Covered(const std::vector<Widget*>& drawOrder, std::size_t index, Vec2 center) {
  const GameObject& button = drawOrder[index]->gameObject();
  for (std::size_t i = index + 1; i < drawOrder.size(); ++i) {
    const Widget& w = *drawOrder[i];
    const bool takesTouch = w.raycastTarget() || dynamic_cast<const Button*>(&w);
    // The button's own children are left out, or a picture laid over its middle would make it
    // unreachable. HitTest includes touch padding, so a later button whose padding reaches this
    // centre covers it too.
    if (takesTouch && !IsInside(&w.transform(), button) && HitTest(w, center)) return true;
  }
  return false;
}

}  // namespace

void FocusNavigator::Bind(ClassBuilder<FocusNavigator>& b) {
  b.field("_ring", &FocusNavigator::_ring);
  b.field("_padding", &FocusNavigator::_padding);
  b.field("_within", &FocusNavigator::_within);
  b.op("Submit", &FocusNavigator::Submit);
  b.op("Back", &FocusNavigator::Back);
}

std::vector<Button*> FocusNavigator::Focusable() const { return Gather().focusable; }

// The panel a button sits on: the outermost widget that holds it and takes touches (a shop's
// window, not the row in it).
static const GameObject* PanelOf(const std::vector<Widget*>& drawOrder, std::size_t index, std::size_t* panelIndex) {
  const Transform& button = drawOrder[index]->transform();
  const GameObject* panel = nullptr;
  for (std::size_t i = index; i-- > 0;) {
    const Widget& w = *drawOrder[i];
    if (w.raycastTarget() && !dynamic_cast<const Button*>(&w) && IsInside(&button, w.gameObject()))
      panel = &w.gameObject(), *panelIndex = i;
  }
  return panel;
}

FocusNavigator::Gathered FocusNavigator::Gather() const {
  // The enabled buttons are few and known; the screen's draw order, which tells what covers
  // what, is only gathered when one of them could take the focus (in play, with the panels
  // `_within` names hidden, none can).
  struct Placed {
    Button* button;
    Vec2 center;
    std::size_t drawIndex = 0;
  };
  std::vector<Placed> open;
  Gathered out;
  if (const WidgetRoster* roster = WidgetRoster::Of(scene()))
    for (Button* button : roster->buttons()) {
      if (!button->interactable() || !IsWithin(*button)) continue;
      const Vec2 center = WidgetRect(*button).center();
      if (OnScreen(center)) open.push_back({button, center});
    }
  if (open.empty()) return out;
  for (const Placed& p : open) out.open.push_back(p.button);

  const std::vector<Widget*> drawOrder = WidgetsInDrawOrder(scene());
  std::vector<Placed> shown;  // in draw order: ties of the reading order keep it
  std::size_t frontIndex = 0;
  for (std::size_t i = 0; i < drawOrder.size(); ++i) {
    const auto it = std::find_if(open.begin(), open.end(), [&](const Placed& p) { return p.button == drawOrder[i]; });
    if (it == open.end() || Covered(drawOrder, i, it->center)) continue;
    shown.push_back({it->button, it->center, i});
    std::size_t panelIndex = 0;
    if (const GameObject* panel = PanelOf(drawOrder, i, &panelIndex); panel && (!out.front || panelIndex > frontIndex))
      out.front = panel, frontIndex = panelIndex;
  }
  // A panel open with buttons of its own (a question, a settings screen) asks the player: it
  // covers every button drawn behind it for the keys, not only those under its frame.
  if (out.front)
    std::erase_if(shown, [&](const Placed& p) {
      return p.drawIndex < frontIndex && !IsInside(&p.button->transform(), *out.front);
    });
  std::stable_sort(shown.begin(), shown.end(), [](const Placed& a, const Placed& b) {
    if (std::fabs(a.center.y - b.center.y) > 1) return a.center.y < b.center.y;
    return a.center.x < b.center.x;
  });
  out.focusable.reserve(shown.size());
  for (const Placed& p : shown) out.focusable.push_back(p.button);
  return out;
}

bool FocusNavigator::IsWithin(const Button& button) const {
  return _within.empty() || std::any_of(_within.begin(), _within.end(), [&](const GameObject* panel) {
           return panel && IsInside(&button.transform(), *panel);
         });
}

void FocusNavigator::Move(Vec2 direction) {
  const std::vector<Button*> candidates = Focusable();
  Button* from = _focused.get();
  _chosen = true;
  if (!from || std::find(candidates.begin(), candidates.end(), from) == candidates.end()) {
    _focused = candidates.empty() ? nullptr : candidates.front();
    return;
  }
  // Screen points grow downward; the direction is given y up.
  const Vec2 way{direction.x, -direction.y};
  const ScreenRect fromRect = WidgetRect(*from);
  const Vec2 here = fromRect.center();
  Button* best = nullptr;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : candidates) {
    if (b == from) continue;
    const ScreenRect rect = WidgetRect(*b);
    const Vec2 d = rect.center() - here;
    const float along = d.x * way.x + d.y * way.y;
    if (along <= 1) continue;
    // In line beats off to the side (the language's ">" before the Back button under it);
    // then straight ahead beats nearer but off to the side.
    const bool inLine = InLine(fromRect, rect, way);
    const float across = std::fabs(d.x * way.y - d.y * way.x);
    const float score = along + 2 * across;
    if (bestInLine && !inLine) continue;
    if ((inLine && !bestInLine) || score < bestScore) bestScore = score, best = b, bestInLine = inLine;
  }
  if (best) _focused = best;
}

void FocusNavigator::GiveBackTheFocus(const Gathered& now) {
  while (!_openers.empty() && !_openers.back().button.get()) _openers.pop_back();  // destroyed meanwhile
  if (_openers.empty()) return;
  const Opener& top = _openers.back();
  Button* opener = top.button.get();
  if ((top.panel && now.front == top.panel) || !Contains(now.focusable, opener)) return;
  _focused = opener;
  _chosen = true;
  _openers.pop_back();
}

void FocusNavigator::Submit() {
  if (Button* b = _focused.get()) b->Press();
}

void FocusNavigator::Back() {
  for (Button* b : Focusable())
    if (b->gameObject().name() == BackButtonName || b->gameObject().name() == CloseButtonName) {
      b->Press();
      return;
    }
}

Vec2 FocusNavigator::HeldDirection() const {
  const Input& input = services().input;
  const Vec2 axes = input.scriptedAxes ? *input.scriptedAxes : input.deviceAxes;
  auto step = [](float v) { return v > StickThreshold ? 1.0f : v < -StickThreshold ? -1.0f : 0.0f; };
  Vec2 held{step(axes.x), step(axes.y)};
  if (held.x != 0 && held.y != 0) held.y = 0;  // a diagonal moves sideways
  return held;
}

Vec2 FocusNavigator::TappedDirection() const {
  const Input& input = services().input;
  if (input.GetKeyDown(Key::Left)) return {-1, 0};
  if (input.GetKeyDown(Key::Right)) return {1, 0};
  if (input.GetKeyDown(Key::Up)) return {0, 1};
  if (input.GetKeyDown(Key::Down)) return {0, -1};
  return {};
}

void FocusNavigator::LateUpdate() {
  const Vec2 held = HeldDirection();
  // One step per push: the stick must come back before it moves the focus again. An arrow
  // tapped and let go between two frames is a push too.
  const Vec2 tapped = TappedDirection();
  if ((held.x != 0 || held.y != 0) && (held.x != _lastHeld.x || held.y != _lastHeld.y)) Move(held);
  else if (tapped.x != 0 || tapped.y != 0) Move(tapped);
  _lastHeld = held;

  // Until the player moves it, the focus rests on the screen's first button; a panel still
  // sliding in shows its lower buttons first, so the choice is made again every frame.
  const Gathered now = Gather();
  const std::vector<Button*>& candidates = now.focusable;
  Button* current = _focused.get();
  const bool lost = !current || !Contains(candidates, current);
  if (lost) {
    _chosen = false;
    // Covered by a panel that asks, not gone: the focus comes back to it when the panel closes.
    const bool covered = current && Contains(now.open, current);
    if (covered && (_openers.empty() || _openers.back().panel != now.front)) _openers.push_back({_focused, now.front});
  }
  if (!_chosen) _focused = candidates.empty() ? nullptr : candidates.front();
  GiveBackTheFocus(now);

  AnswerKeys();
  PlaceRing();
}

// Only a screen whose buttons were there the frame before answers: the press that opened it
// (or that the knight jumped into the finish with) is not also a choice on it.
void FocusNavigator::AnswerKeys() {
  const bool wasOpen = _hadFocus;
  _hadFocus = _focused.get() != nullptr;
  if (!_hadFocus || !wasOpen) return;
  Input& input = services().input;
  const bool space = input.TakeKeyDown(Key::Space);
  const bool submit = input.TakeKeyDown(Key::Submit);
  if (space || submit) Submit();
  if (input.TakeKeyDown(Key::Escape)) Back();
}

void FocusNavigator::PlaceRing() {
  if (!_ring) return;
  Button* b = _focused.get();
  _ring->gameObject().SetActive(b != nullptr);
  if (!b) return;
  const ScreenRect r = WidgetRect(*b);
  RectLayout ring;
  ring.anchor = {0, 0};
  ring.pivot = {0.5f, 0.5f};
  // Flips back to y up: a button centred at (640, 500) gives the offset (640, 220). This fits only
  // if the ring's parent rectangle is the whole screen at scale 1. A ring drawn after its button
  // must not take touches, or Covered would rule out the button it marks.
  ring.offset = {r.center().x, kLogicalHeight - r.center().y};
  ring.size = {r.w + 2 * _padding, r.h + 2 * _padding};
  _ring->SetRect(ring);
}

EK_REGISTER(FocusNavigator)

}  // namespace ek
