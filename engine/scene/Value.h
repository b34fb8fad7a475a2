#pragma once
// Value: what a registered field holds, as the registry, scene files, scripts and dumps see it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Math.h"
#include "engine/compat/InternedName.h"

namespace ek {

class GameObject;
class Transform;
class Component;
struct ObjectDef;

// A set of layers, by index into the scene's layer names.
struct LayerMask {
  std::uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  bool operator==(const LayerMask&) const = default;
};

// A template from which copies are spawned: a prefab file, parsed and checked once.
struct Prefab {
  // Relative to the data folder, "prefabs/arrow.json"; kept once: thousands of copies of a
  // template may name the same few files.
  InternedName path;
  std::shared_ptr<const ObjectDef> def;  // null when unset
  bool valid() const { return def != nullptr; }
  bool operator==(const Prefab& o) const { return path == o.path; }
};

// One bound call, as buttons and level events hold them: target.operation(arg).
struct CallBinding {
  Component* target = nullptr;
  std::string operation;
  std::optional<int> arg;
  bool operator==(const CallBinding&) const = default;
};

struct Value;
using ValueList = std::vector<Value>;
using Calls = std::vector<CallBinding>;

struct Value {
  std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, GameObject*, Transform*,
               Component*, LayerMask, Prefab, Calls, ValueList>
      v;
  Value() = default;
  template <class X>
  Value(X x) : v(std::move(x)) {}  // NOLINT: values convert freely
  Value(const char* s) : v(std::string(s)) {}
  Value(double d) : v(static_cast<float>(d)) {}
  Value(std::int64_t i) : v(static_cast<int>(i)) {}

  template <class X> bool is() const { return std::holds_alternative<X>(v); }
  template <class X> const X* get() const { return std::get_if<X>(&v); }
  bool empty() const { return is<std::monostate>(); }
  // A number as a double (bool 0/1, int, float); nullopt otherwise.
  std::optional<double> AsNumber() const;
  // A short readable form for messages and dumps.
  std::string ToString() const;
};

}  // namespace ek
