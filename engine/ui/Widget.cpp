/*
 * Describes a widget's data fields to the registry. The four layout values sit inside one
 * RectLayout, so each gets a FieldInfo built by hand, with accessors that go through rect() and
 * SetRect; the other two are bound as plain members.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/Registry.h"

namespace ek {

namespace {
template <Vec2 RectLayout::*Member>
Value GetRect(const Component& c) { return Value(static_cast<const Widget&>(c).rect().*Member); }
template <Vec2 RectLayout::*Member>
void SetRect(Component& c, const Value& v) {
  auto& w = static_cast<Widget&>(c);
  RectLayout r = w.rect();
  // A value that holds no Vec2 changes nothing: the layout is written back as it was read.
  if (auto p = v.get<Vec2>()) r.*Member = *p;
  w.SetRect(r);
}
template <Vec2 RectLayout::*Member>
FieldInfo RectField(const char* name) {
  return {name, {FieldKind::Vec2}, true, &GetRect<Member>, &SetRect<Member>};
}
}  // namespace

void Widget::Bind(ClassBuilder<Widget>& b) {
  // Layout in logical pixels: "anchor" and "pivot" as 0..1 fractions, "offset" and "size" in pixels.
  b.info().fields.push_back(RectField<&RectLayout::anchor>("anchor"));
  b.info().fields.push_back(RectField<&RectLayout::pivot>("pivot"));
  b.info().fields.push_back(RectField<&RectLayout::offset>("offset"));
  b.info().fields.push_back(RectField<&RectLayout::size>("size"));
  b.field("color", &Widget::_color);
  b.field("raycastTarget", &Widget::_raycastTarget);
}

EK_REGISTER(Widget)

}  // namespace ek
