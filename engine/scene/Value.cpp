/*
 * Converts a Value to a number or to readable text, according to the type it holds at the time.
 * ToString visits the held alternative, and a list calls it again for each element, so nested
 * lists print too. References to objects print as paths, or null when unset.
 */
#include "engine/scene/Value.h"

#include <sstream>

#include "engine/scene/GameObject.h"

namespace ek {

// True gives 1 and false 0; anything but a bool, int or float gives nullopt, even a string of
// digits.
std::optional<double> Value::AsNumber() const {
  if (auto b = get<bool>()) return *b ? 1.0 : 0.0;
  if (auto i = get<int>()) return *i;
  if (auto f = get<float>()) return *f;
  return std::nullopt;
}

std::string Value::ToString() const {
  std::ostringstream o;
  struct Visitor {
    std::ostringstream& o;
    void operator()(std::monostate) const { o << "null"; }
    void operator()(bool b) const { o << (b ? "true" : "false"); }
    void operator()(int i) const { o << i; }
    // The stream's default precision keeps six significant digits: 0.1234567 prints as 0.123457.
    void operator()(float f) const { o << f; }
    void operator()(const std::string& s) const { o << '"' << s << '"'; }
    void operator()(Vec2 v) const { o << '[' << v.x << ", " << v.y << ']'; }
    void operator()(Vec3 v) const { o << '[' << v.x << ", " << v.y << ", " << v.z << ']'; }
    void operator()(Color c) const { o << '[' << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ']'; }
    void operator()(GameObject* g) const { o << (g ? "@" + g->Path() : std::string("null")); }
    void operator()(Transform* t) const { o << (t ? "@" + t->gameObject().Path() : std::string("null")); }
    // The type name follows a #, since the path alone names only the object.
    void operator()(Component* c) const {
      o << (c ? "@" + c->gameObject().Path() + "#" + c->TypeName() : std::string("null"));
    }
    void operator()(LayerMask m) const { o << "mask:" << m.bits; }
    void operator()(const Prefab& p) const { o << '"' << p.path.str() << '"'; }
    void operator()(const Calls& calls) const {
      o << '[';
      for (std::size_t i = 0; i < calls.size(); ++i) {
        if (i) o << ", ";
        o << calls[i].operation;
        // An operation without an argument prints without parentheses.
        if (calls[i].arg) o << '(' << *calls[i].arg << ')';
      }
      o << ']';
    }
    void operator()(const ValueList& list) const {
      o << '[';
      for (std::size_t i = 0; i < list.size(); ++i) o << (i ? ", " : "") << list[i].ToString();
      o << ']';
    }
  };
  std::visit(Visitor{o}, v);
  return o.str();
}

}  // namespace ek
