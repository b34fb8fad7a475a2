#pragma once
// The component registry: every component type registers once, under its exact class name,
// with a factory, its fields and its public operations. Scene files, button bindings,
// animation events, delayed calls, the `check` command, scenario scripts and the inspector
// all resolve names through it.
//
//   class Player : public Component { EK_COMPONENT(Player) ...
//     static void Bind(ClassBuilder<Player>& b) {
//       b.field("_maxHealth", &Player::_maxHealth);       // level data: files may set it
//       b.state("IsDead", &Player::_isDead);               // runtime state: read-only
//       b.op("TakeDamage", &Player::TakeDamage);          // void() or void(int)
//     } };
//   EK_REGISTER(Player)                 // in Player.cpp
//   EK_REGISTER_DERIVED(HealthBar, Bar) // a subclass inherits Bar's fields and operations
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"

namespace ek {

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Object, Transform, Component, LayerMask,
                       Prefab, Enum, Calls, List };

struct FieldType {
  FieldType(FieldKind k = FieldKind::Int, std::string component = {}, std::vector<std::string> names = {},
            std::shared_ptr<const FieldType> elementType = {})
      : kind(k), componentType(std::move(component)), enumNames(std::move(names)), element(std::move(elementType)) {}
  FieldKind kind;
  std::string componentType;           // Component: the registry name the target must be (or derive from)
  std::vector<std::string> enumNames;  // Enum: the names, by value
  std::shared_ptr<const FieldType> element;  // List: the element type
  std::string Describe() const;        // "int", "list of Transform", "Enemy component"...
};

struct FieldInfo {
  std::string name;
  FieldType type;
  bool levelData = true;  // false: runtime state, read-only to files and scripts
  std::function<Value(const Component&)> get;
  std::function<void(Component&, const Value&)> set;  // null when read-only
};

// What a file gives one component, for the component's own check of its level data (what the
// loader cannot know by itself: a dialog with no panels). Entries counts the values that a
// list field is given, 1 for a plain field that is set, 0 for a field the file leaves out.
class LevelDataFields {
 public:
  virtual ~LevelDataFields() = default;
  virtual std::size_t Entries(std::string_view field) const = 0;
};
struct LevelDataProblem {
  std::string field;
  std::string problem;
};
using LevelDataCheck = void (*)(const LevelDataFields& fields, std::vector<LevelDataProblem>& problems);

struct OperationInfo {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, int)> call;
};

struct ClassInfo {
  std::string name;
  std::string baseName;  // "" for none
  std::function<std::unique_ptr<Component>()> create;  // null for abstract bases
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  LevelDataCheck check = nullptr;  // optional; run by the loader and `check`, bases' checks too
  // Fields that exist per instance (an animator's parameters): read and written by name.
  std::function<std::optional<Value>(const Component&, std::string_view)> dynamicGet;
  std::function<bool(Component&, std::string_view, const Value&)> dynamicSet;

  const ClassInfo* base() const;
  bool IsA(std::string_view className) const;
  bool IsA(const ClassInfo* other) const;  // this class, or one of its bases, is `other`
  // Own first, then the bases'.
  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view op) const;
  std::vector<const FieldInfo*> AllFields() const;  // bases first

 private:
  mutable const ClassInfo* _base = nullptr;  // found on first use: a level's build asks often
};

class Registry {
 public:
  static Registry& Get();

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Of(const Component& c) const;
  std::vector<const ClassInfo*> All() const;
  ClassInfo& Add(std::string name);

  // Reads a field (or `enabled`, or a per-instance field) by name; nullopt when none.
  static std::optional<Value> GetField(const Component& c, std::string_view field);
  // Sets a settable field by name; false with `error` set when unknown or of the wrong type.
  static bool SetField(Component& c, std::string_view field, const Value& v, std::string* error = nullptr);
  // Calls a registered operation; false when the component has none by that name.
  static bool Call(Component& c, std::string_view op, std::optional<int> arg = std::nullopt);

  template <class T, class Base = void>
  static bool Register();

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> _classes;  // by name, in order
  // The same by hash: a level's build looks classes up for every field and reference.
  std::unordered_map<std::string_view, const ClassInfo*> _byName;
  // By the address of a class's own name (what TypeName() returns), learnt on first use:
  // a component's class is then one pointer lookup away.
  mutable std::unordered_map<const char*, const ClassInfo*> _byTypeName;
};

// ---- Field type deduction ---------------------------------------------------------------

namespace detail {
template <class X> struct IsVector : std::false_type {};
template <class X> struct IsVector<std::vector<X>> : std::true_type { using element = X; };

template <class M>
FieldType TypeOf() {
  using X = std::remove_cvref_t<M>;
  if constexpr (std::is_same_v<X, bool>) return {FieldKind::Bool};
  else if constexpr (std::is_enum_v<X>) return {FieldKind::Enum};
  else if constexpr (std::is_integral_v<X>) return {FieldKind::Int};
  else if constexpr (std::is_floating_point_v<X>) return {FieldKind::Float};
  else if constexpr (std::is_same_v<X, std::string>) return {FieldKind::String};
  else if constexpr (std::is_same_v<X, Vec2>) return {FieldKind::Vec2};
  else if constexpr (std::is_same_v<X, Vec3>) return {FieldKind::Vec3};
  else if constexpr (std::is_same_v<X, Color>) return {FieldKind::Color};
  else if constexpr (std::is_same_v<X, GameObject*>) return {FieldKind::Object};
  else if constexpr (std::is_same_v<X, Transform*>) return {FieldKind::Transform};
  else if constexpr (std::is_same_v<X, LayerMask>) return {FieldKind::LayerMask};
  else if constexpr (std::is_same_v<X, Prefab>) return {FieldKind::Prefab};
  else if constexpr (std::is_same_v<X, Calls>) return {FieldKind::Calls};
  else if constexpr (std::is_pointer_v<X> && std::is_base_of_v<Component, std::remove_pointer_t<X>>)
    return {FieldKind::Component, std::remove_pointer_t<X>::StaticTypeName()};
  else if constexpr (IsVector<X>::value)
    return {FieldKind::List, {}, {}, std::make_shared<FieldType>(TypeOf<typename IsVector<X>::element>())};
  else static_assert(sizeof(X) == 0, "this field type cannot be registered");
}

template <class M>
Value ToValue(const M& m) {
  using X = std::remove_cvref_t<M>;
  if constexpr (std::is_same_v<X, bool>) return Value(m);
  else if constexpr (std::is_enum_v<X>) return Value(static_cast<int>(m));
  else if constexpr (std::is_integral_v<X>) return Value(static_cast<int>(m));
  else if constexpr (std::is_floating_point_v<X>) return Value(static_cast<float>(m));
  else if constexpr (std::is_pointer_v<X> && std::is_base_of_v<Component, std::remove_pointer_t<X>>)
    return Value(static_cast<Component*>(m));
  else if constexpr (IsVector<X>::value && !std::is_same_v<X, Calls>) {
    ValueList list;
    for (const auto& e : m) list.push_back(ToValue(e));
    return Value(std::move(list));
  } else return Value(m);
}

// Converts a value into the member's type; false when it does not fit.
template <class M>
bool FromValue(const Value& v, M& out) {
  using X = std::remove_cvref_t<M>;
  if constexpr (std::is_same_v<X, bool>) {
    if (auto b = v.get<bool>()) { out = *b; return true; }
    return false;
  } else if constexpr (std::is_enum_v<X> || std::is_integral_v<X>) {
    if (auto i = v.get<int>()) { out = static_cast<X>(*i); return true; }
    return false;
  } else if constexpr (std::is_floating_point_v<X>) {
    if (auto n = v.AsNumber(); n && !v.is<bool>()) { out = static_cast<X>(*n); return true; }
    return false;
  } else if constexpr (std::is_pointer_v<X> && std::is_base_of_v<Component, std::remove_pointer_t<X>>) {
    if (v.empty()) { out = nullptr; return true; }
    auto c = v.get<Component*>();
    if (!c) return false;
    if (!*c) { out = nullptr; return true; }
    auto* t = dynamic_cast<X>(*c);
    if (!t) return false;
    out = t;
    return true;
  } else if constexpr (std::is_pointer_v<X>) {
    if (v.empty()) { out = nullptr; return true; }
    if (auto p = v.get<X>()) { out = *p; return true; }
    return false;
  } else if constexpr (IsVector<X>::value && !std::is_same_v<X, Calls>) {
    auto list = v.get<ValueList>();
    if (!list) return false;
    X result;
    for (const auto& e : *list) {
      typename IsVector<X>::element item{};
      if (!FromValue(e, item)) return false;
      result.push_back(std::move(item));
    }
    out = std::move(result);
    return true;
  } else {
    if (auto p = v.get<X>()) { out = *p; return true; }
    return false;
  }
}
}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : _info(info) {}

  // A level-data field: scene files and scripts may set it.
  template <class M>
  ClassBuilder& field(std::string name, M T::*member) {
    _info.fields.push_back({std::move(name), detail::TypeOf<M>(), true, Getter(member), Setter(member)});
    return *this;
  }
  // An enumeration field written in files by name.
  template <class M>
  ClassBuilder& enumField(std::string name, M T::*member, std::vector<std::string> names) {
    FieldType t{FieldKind::Enum, {}, std::move(names), {}};
    _info.fields.push_back({std::move(name), std::move(t), true, Getter(member), Setter(member)});
    return *this;
  }
  // Runtime state: readable by name, never set from files.
  template <class M>
  ClassBuilder& state(std::string name, M T::*member) {
    _info.fields.push_back({std::move(name), detail::TypeOf<M>(), false, Getter(member), nullptr});
    return *this;
  }
  // Computed read-only state.
  template <class R>
  ClassBuilder& getter(std::string name, R (T::*get)() const) {
    _info.fields.push_back({std::move(name), detail::TypeOf<R>(), false,
                            [get](const Component& c) { return detail::ToValue((static_cast<const T&>(c).*get)()); },
                            nullptr});
    return *this;
  }
  // A settable property through accessor functions.
  template <class R, class A>
  ClassBuilder& property(std::string name, R (T::*get)() const, void (T::*set)(A)) {
    using M = std::remove_cvref_t<A>;
    _info.fields.push_back({std::move(name), detail::TypeOf<M>(), true,
                            [get](const Component& c) { return detail::ToValue((static_cast<const T&>(c).*get)()); },
                            [set](Component& c, const Value& v) {
                              // Names (sprites, controllers) go to the setter as they stand:
                              // it keeps its own copy, so none is made on the way.
                              if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, Prefab>)
                                if (const M* held = v.get<M>()) return (static_cast<T&>(c).*set)(*held);
                              M m{};
                              if (detail::FromValue(v, m)) (static_cast<T&>(c).*set)(m);
                            }});
    return *this;
  }
  ClassBuilder& op(std::string name, void (T::*method)()) {
    _info.operations.push_back({std::move(name), false, [method](Component& c, int) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  ClassBuilder& op(std::string name, void (T::*method)(int)) {
    _info.operations.push_back({std::move(name), true, [method](Component& c, int a) { (static_cast<T&>(c).*method)(a); }});
    return *this;
  }
  // The component's own check of its level data (see LevelDataFields).
  ClassBuilder& check(LevelDataCheck levelDataCheck) {
    _info.check = levelDataCheck;
    return *this;
  }
  ClassInfo& info() { return _info; }

 private:
  template <class M>
  static std::function<Value(const Component&)> Getter(M T::*member) {
    return [member](const Component& c) { return detail::ToValue(static_cast<const T&>(c).*member); };
  }
  template <class M>
  static std::function<void(Component&, const Value&)> Setter(M T::*member) {
    return [member](Component& c, const Value& v) { detail::FromValue(v, static_cast<T&>(c).*member); };
  }
  ClassInfo& _info;
};

template <class T, class Base>
bool Registry::Register() {
  ClassInfo& info = Get().Add(T::StaticTypeName());
  if constexpr (!std::is_void_v<Base>) info.baseName = Base::StaticTypeName();
  if constexpr (!std::is_abstract_v<T>)
    info.create = [] {
      auto c = std::unique_ptr<Component>(new T());
      Component::StampClass<T>(*c);
      return c;
    };
  ClassBuilder<T> builder(info);
  if constexpr (requires { T::Bind(builder); }) T::Bind(builder);
  return true;
}

#define EK_REGISTER(Class) \
  [[maybe_unused]] static const bool ek_registered_##Class = ::ek::Registry::Register<Class>();
#define EK_REGISTER_DERIVED(Class, Base) \
  [[maybe_unused]] static const bool ek_registered_##Class = ::ek::Registry::Register<Class, Base>();

}  // namespace ek
