/*
 * Builds the advert's widgets under one screen-space canvas and wires the button's Clicked event
 * to the advert service. Each rectangle is relative to its parent, so the texts follow the panel,
 * while the button hangs on the root and is placed from the screen's centre.
 */
#include "engine/ui/AdvertCard.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/Adverts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ek {

namespace {
constexpr int kAboveEverything = 10000;

// The pivot keeps its default of one half, so the widget's centre lands on anchor plus offset.
void Place(Widget& widget, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
  RectLayout rect;
  rect.anchor = anchor;
  rect.offset = offset;
  rect.size = size;
  widget.SetRect(rect);
}

Text& AddText(Scene& scene, GameObject& parent, const char* name, int fontSize, Vec2 anchor, Vec2 size) {
  GameObject& g = scene.CreateObject(name, &parent.transform());
  Text& t = g.AddComponent<Text>();
  Registry::SetField(t, "fontSize", Value(fontSize));
  Place(t, anchor, size);
  return t;
}
}  // namespace

GameObject& BuildAdvertCard(Scene& scene, Adverts& adverts) {
  GameObject& root = scene.CreateObject(kAdvertCardName);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SetSortingOrder(kAboveEverything);

  GameObject& backdrop = scene.CreateObject("Backdrop", &root.transform());
  Image& shade = backdrop.AddComponent<Image>();  // a raycast target: nothing behind it is touched
  Place(shade, {0.5f, 0.5f}, {1280, 720});
  shade.SetColor({0.05f, 0.04f, 0.09f, 0.94f});

  GameObject& card = scene.CreateObject("Card", &root.transform());
  Image& panel = card.AddComponent<Image>();
  panel.SetSprite("ui_panel");
  Place(panel, {0.5f, 0.5f}, {760, 440});
  // Texts keep clear of the panel's frame (48 pixels drawn) and wrap inside their boxes.
  constexpr float kTextWidth = 760 - 2 * (48 + 22);
  // With the card 440 high, the title is centred at 0.75 * 440 = 330 and spans 285 to 375; the
  // body below spans 138 to 258.
  AddText(scene, card, "Title", 56, {0.5f, 0.75f}, {kTextWidth, 90}).SetText("Emberknight");
  AddText(scene, card, "Body", 26, {0.5f, 0.45f}, {kTextWidth, 120}).SetTextId(adverts.message());

  GameObject& close = scene.CreateObject("CloseButton", &root.transform());
  Button& button = close.AddComponent<Button>();
  Registry::SetField(button, "sprite", Value(std::string("ui_button_normal")));
  Registry::SetField(button, "pressedSprite", Value(std::string("ui_button_pressed")));
  // The centre lies at 360 - 140 = 220 on the screen, 80 above the card's bottom edge, so the
  // button's top at 116 stays under the body text.
  Place(button, {0.5f, 0.5f}, {220, 72}, {0, -140});
  AddText(scene, close, "Label", 30, {0.5f, 0.5f}, {220, 72}).SetTextId(kAdvertCardTextIds[1]);
  // The handler holds a reference, so the service must outlive this button.
  button.Clicked.Subscribe([&adverts] { adverts.Close(); });

  scene.GoLive(root);
  return root;
}

}  // namespace ek
